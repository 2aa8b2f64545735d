/*
 * Finds out where the user is, shows it on a map with an address above a round button, and posts
 * that address when the button is tapped. Fixes arrive from the shared location manager; each one
 * moves the map and starts an address lookup, which ends in showAddress or addressNotFound.
 * locationDictionary_ links the two halves: it is set only with a found address, and startSignIn
 * does nothing without it. The header and the cell reach the screen through weak delegates, for
 * refresh and sign-in. Views are made in viewDidLoad, so the methods that use them must run after
 * it.
 */
#include "workbench/signin/LumoWorkbenchSignInClockViewController.h"

#include "workbench/LumoWorkbenchRequest.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "foundations/form/LumoMixTaskReverseGeocoding.h"
#include "shell/LumoLocationManager.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewAutoResize.h"

#include "platform/devices/location/Geocoder.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/kit/Animation.h"
#include "platform/kit/Layer.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controls/ActivityIndicator.h"

#include <cstdio>
#include <numbers>

namespace {

// Runs the registration while statics are initialised; the comma expression drops its result and
// stores true.
const bool lumoWorkbenchClockRegistered = (foundation::registerClasses<LumoWorkbenchSignInClockViewController>(), true);

// The location error code for refused permission, the one failure that gets its own message.
constexpr long kDeniedErrorCode = 1;

double clockScreenWidth() { return kit::Screen::main().size().width; }

} // namespace

// --- Header -------------------------------------------------------------------------------------

LumoWorkbenchSignInClockHeaderView::LumoWorkbenchSignInClockHeaderView(const kit::Rect& frame) : kit::View(frame)
{
    setBackgroundColor(graphics::Color::clear());
    locationLabel_ = std::make_shared<kit::Label>();
    locationLabel_->setFont(graphics::Font::system(13));
    locationLabel_->setNumberOfLines(0);
    locationLabel_->setText(kLocatingText);
    addSubview(locationLabel_);
    locationButton_ = std::make_shared<kit::Button>();
    const auto refresh = LumoBundleImage::named("work_icon_refresh");
    locationButton_->setImage(refresh, kit::ControlStates::Normal);
    locationButton_->setImage(refresh, kit::ControlStates::Highlighted);
    // In a header 375 points wide the button spans 310 to 360, which leaves 15 points at the
    // right; the flexible left margin keeps that gap when the width changes.
    locationButton_->setFrame({frame.width() - 15 - 50, (kHeight - 50) / 2, 50, 50});
    locationButton_->setAutoresizingMask(kit::Autoresizing::FlexibleLeftMargin);
    // The button lives in the header, so its action never outlives it.
    locationButton_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control& control) {
        if (auto delegate = delegate_.lock())
            delegate->didSelectButton(static_cast<kit::Button&>(control));
    });
    addSubview(locationButton_);
    sizeLabel();
}

void LumoWorkbenchSignInClockHeaderView::sizeLabel()
{
    // The text wraps at five sixths of the screen width, 312.5 points on a 375-point screen. The
    // label is centred in the height the header has now, so a later change of that height needs a
    // new centring.
    const kit::Size size = UILabelResize::measuredSize(locationLabel_->text(), clockScreenWidth() * 5 / 6, locationLabel_->font());
    locationLabel_->setFrame({15, (frame().height() - size.height) / 2, size.width, size.height});
}

void LumoWorkbenchSignInClockHeaderView::setLocation(const std::string& location)
{
    location_ = location;
    locationLabel_->setText(location);
    sizeLabel();
    // The new text shows at once, while the spinning ends only after the stop delay.
    stopAnimationByCompletion({});
}

void LumoWorkbenchSignInClockHeaderView::locationFailure()
{
    // Changes the text only; the caller stops the spinning, as addressNotFound does.
    locationLabel_->setText(kFailureText);
    sizeLabel();
}

void LumoWorkbenchSignInClockHeaderView::startAnimation()
{
    kit::LayerAnimation turn;
    turn.keyPath = "transform.rotation.z";
    turn.fromValue = 0;
    turn.toValue = 2 * std::numbers::pi;
    turn.duration = duration();
    turn.cumulative = true;
    // Practically endless: the turn from 0 to 2π repeats until the animation is removed by its
    // key.
    turn.repeatCount = 1e30f;
    locationButton_->layer().addAnimation(turn, kRotationKey);
}

bool LumoWorkbenchSignInClockHeaderView::isSpinning() const
{
    // Stays true during the stop delay, since the animation is removed only when that has passed.
    return locationButton_->layer().animationForKey(kRotationKey) != nullptr;
}

void LumoWorkbenchSignInClockHeaderView::stopAnimationByCompletion(std::function<void()> completion)
{
    // Needs a header owned by a shared_ptr; otherwise the weak pointer is empty and nothing is
    // stopped. If the header goes away during the delay, `completion` is not called.
    std::weak_ptr<kit::View> weak = weak_from_this();
    foundation::RunLoop::main().postAfter(kStopDelay, [weak, completion = std::move(completion)] {
        auto header = std::static_pointer_cast<LumoWorkbenchSignInClockHeaderView>(weak.lock());
        if (!header)
            return;
        header->locationButton_->layer().removeAnimation(kRotationKey);
        if (completion)
            completion();
    });
}

void LumoWorkbenchSignInClockHeaderView::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::View::drawRect(context, rect);
    // Half of the line width of 0.3, so the line's lower edge lies exactly on the header's bottom
    // edge.
    const double y = bounds().height() - 0.15;
    UIViewAutoResize::drawLineWithLineWidth(context, 0.3, graphics::Color::rgb(229, 229, 229), {0, y}, {bounds().width(), y});
}

// --- Cell ---------------------------------------------------------------------------------------

std::shared_ptr<LumoWorkenchSignInClockCell> LumoWorkenchSignInClockCell::initWithInfo(
    const std::shared_ptr<TaskSignDefineVo>& defineVo)
{
    auto cell = std::make_shared<LumoWorkenchSignInClockCell>();
    // Has to be set before setup(), which reads the button title from it.
    cell->defineVo_ = defineVo;
    cell->setup();
    return cell;
}

void LumoWorkenchSignInClockCell::setup()
{
    const double width = clockScreenWidth();
    setFrame({0, 0, width, kHeight});
    contentView()->setFrame({0, 0, width, kHeight});
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    locationbutton_ = std::make_shared<kit::Button>();
    locationbutton_->setBackgroundImage(LumoBundleImage::named("work_icon_signin"), kit::ControlStates::Normal);
    locationbutton_->setBackgroundImage(LumoBundleImage::named("work_icon_signined"), kit::ControlStates::Highlighted);
    // The fallback title serves both a missing definition and one with an empty name.
    const std::string title = defineVo_ && !defineVo_->name.str().empty() ? defineVo_->name.str() : std::string("打卡");
    locationbutton_->setTitle(title, kit::ControlStates::Normal);
    locationbutton_->setTitle(title, kit::ControlStates::Highlighted);
    locationbutton_->setFrame({(width - kButtonSide) / 2, 33, kButtonSide, kButtonSide});
    // A radius of half the side makes the square button a circle, and clipping cuts the background
    // pictures to it.
    locationbutton_->layer().setCornerRadius(kButtonSide / 2);
    locationbutton_->setClipsToBounds(true);
    locationbutton_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) {
        if (auto delegate = delegate_.lock())
            delegate->startSignIn();
    });
    contentView()->addSubview(locationbutton_);
}

// --- Screen -------------------------------------------------------------------------------------

LumoWorkbenchSignInClockViewController::~LumoWorkbenchSignInClockViewController()
{
    // The location manager is a shared instance and outlives the screen, so the subscriptions are
    // ended here together with a lookup still running.
    for (auto& subscription : subscriptions_)
        subscription.dispose();
    lookup_.dispose();
}

LumoWorkbenchSignInClockViewController::AddressSignal
LumoWorkbenchSignInClockViewController::signal_reverseGeocodeLocationUserLocation(
    const outside::UserLocation& userLocation)
{
    const auto location = userLocation.location;
    // The lookup starts only when someone subscribes. The signal sends at most one address and
    // then completes; a missing location, a failed lookup and an empty name all show as completion
    // without a value, not as an error.
    return AddressSignal::create([location](const AddressSignal::SubscriberPtr& subscriber) {
        if (!location) {
            subscriber->sendCompleted();
            return;
        }
        devices::Geocoder().reverseGeocodeLocation(*location,
            [subscriber, location](const std::vector<devices::Placemark>& placemarks, const devices::Error&) {
                if (!placemarks.empty() && !placemarks.front().name.empty())
                    subscriber->sendNext(AddressedLocation{*location, placemarks.front().name});
                subscriber->sendCompleted();
            });
    });
}

void LumoWorkbenchSignInClockViewController::installFormGeocoding()
{
    // Lets form screens use the same lookup: the position is dropped and only the address text
    // passed on. "Nothing found" stays a completion without a value.
    LumoMixTaskReverseGeocoding::setGeocoding([](const outside::UserLocation& fix) {
        const auto addressed = signal_reverseGeocodeLocationUserLocation(fix);
        return LumoMixTaskReverseGeocoding::NameSignal::create(
            [addressed](const LumoMixTaskReverseGeocoding::NameSignal::SubscriberPtr& subscriber) {
                // Returning the inner subscription ties it to the outer one.
                return addressed.subscribe(
                    [subscriber](const AddressedLocation& found) { subscriber->sendNext(found.address); }, {},
                    [subscriber] { subscriber->sendCompleted(); });
            });
    });
}

void LumoWorkbenchSignInClockViewController::viewDidLoad()
{
    (void)lumoWorkbenchClockRegistered;
    // Set before the inherited viewDidLoad, so that it already holds while the base class sets
    // itself up.
    setShowsPullToRefresh(false);
    RefreshTableViewController::viewDidLoad();
    // The table ends 50 points above the page's foot; the page is white down to it.
    view()->setBackgroundColor(graphics::Color::white());
    const kit::Size screen = kit::Screen::main().size();
    mapView_ = std::make_shared<outside::MapView>(kit::Rect{0, 0, screen.width, kMapHeight});
    mapView_->setBackgroundColor(graphics::Color::white());
    mapView_->setMapType(outside::MapType::Standard);
    mapView_->setUserTrackingMode(outside::UserTrackingMode::None);
    outside::LocationViewDisplayParam param;
    param.locationViewImage = LumoBundleImage::named("work_icon_adress");
    param.isRotateAngleValid = true;
    param.isAccuracyCircleShow = false;
    mapView_->updateLocationViewWithParam(param);
    view()->addSubview(mapView_);
    headerView_ = std::make_shared<LumoWorkbenchSignInClockHeaderView>(
        kit::Rect{0, 0, screen.width, LumoWorkbenchSignInClockHeaderView::kHeight});
    auto self = std::static_pointer_cast<LumoWorkbenchSignInClockViewController>(shared_from_this());
    headerView_->setDelegate(self);
    tableView()->setTableHeaderView(headerView_);
    tableView()->setFrame({0, kMapHeight, screen.width, screen.height - 389});
    if (activityIndicatorView())
        activityIndicatorView()->stopAnimating();
    auto& manager = LumoLocationManager::shareInstance();
    const std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // The three handlers use `this` directly; bindWeak guards them, so they do not run for a
    // screen that is gone. A heading only turns the marker on the map, while a location also
    // starts the address lookup.
    subscriptions_.push_back(manager.signal_didUpdateUserHeading().subscribe(
        foundation::bindWeak(weak, [this](const outside::UserLocation& heading) { mapView_->updateLocationData(heading); })));
    subscriptions_.push_back(manager.signal_didUpdateUserLocation().subscribe(
        foundation::bindWeak(weak, [this](const outside::UserLocation& fix) { didUpdateUserLocation(fix); })));
    subscriptions_.push_back(manager.signal_didFailToLocateUserWithError().subscribe(
        foundation::bindWeak(weak, [this](const devices::Error& error) { didFailToLocateUserWithError(error); })));
}

void LumoWorkbenchSignInClockViewController::viewWillAppear(bool animated)
{
    RefreshTableViewController::viewWillAppear(animated);
    mapView_->viewWillAppear();
    startMapLocation();
}

void LumoWorkbenchSignInClockViewController::viewWillDisappear(bool animated)
{
    RefreshTableViewController::viewWillDisappear(animated);
    mapView_->viewWillDisappear();
    mapView_->clearDelegate();
}

void LumoWorkbenchSignInClockViewController::queryDataSourceIsLoadMore(bool)
{
    // There is a single definition and no further pages, so the load-more argument is ignored and
    // both handlers get false.
    transfers_.keep(LumoWorkbenchRequest::GetQueryTaskSignDefineVoBySuccess(pageSuccess(false), pageFailure(false)));
}

void LumoWorkbenchSignInClockViewController::parseResultWithJson(const foundation::Json& json, bool)
{
    // An answer that cannot be read leaves the earlier definition in place. The button shows a new
    // one when the next cell is built.
    if (const auto answer = LumoWorkbenchSignInTimeJSONModel::fromAnswer(json))
        defineVo_ = answer->getSignInDefineVo();
}

void LumoWorkbenchSignInClockViewController::startMapLocation()
{
    // Runs at each appearance and at each tap on refresh. The user's marker is hidden until a fix
    // arrives, and the header spins until an address is found or the attempt fails.
    LumoLocationManager::shareInstance().startLocation();
    mapView_->setShowsUserLocation(false);
    mapView_->setUserTrackingMode(outside::UserTrackingMode::None);
    headerView_->startAnimation();
}

void LumoWorkbenchSignInClockViewController::stopMapLocation()
{
    LumoLocationManager::shareInstance().stopLocation();
    mapView_->setShowsUserLocation(false);
}

void LumoWorkbenchSignInClockViewController::didUpdateUserLocation(const outside::UserLocation& fix)
{
    mapView_->updateLocationData(fix);
    if (fix.location)
        mapView_->setRegion({fix.location->coordinate, {kSpan, kSpan}});
    mapView_->setShowsUserLocation(true);
    mapView_->setZoomLevel(kZoomLevel);
    // A newer fix ends the lookup of the one before, so a late answer cannot replace the address
    // of the current position.
    lookup_.dispose();
    // Shared by both handlers to tell the two endings apart: a named place sets it and the
    // completion then does nothing; a completion with the flag still false means that no address
    // was found.
    auto found = std::make_shared<bool>(false);
    const std::weak_ptr<kit::ViewController> weak = weak_from_this();
    lookup_ = signal_reverseGeocodeLocationUserLocation(fix).deliverOnMain().subscribe(
        foundation::bindWeak(weak,
            [this, found](const AddressedLocation& address) {
                *found = true;
                showAddress(address);
            }),
        {},
        foundation::bindWeak(weak, [this, found] {
            if (!*found)
                addressNotFound();
        }));
}

void LumoWorkbenchSignInClockViewController::showAddress(const AddressedLocation& found)
{
    headerView_->setLocation(found.address);
    const double width = clockScreenWidth();
    // The 36 points are split evenly by the centring below: a text 16 high gives a header of 52,
    // with the label at 18 and the button at 1.
    const double height
        = UILabelResize::measuredSize(found.address, width * 5 / 6, headerView_->locationLabel()->font()).height + 36;
    tableView()->beginUpdates();
    headerView_->setFrame({0, 0, width, height});
    headerView_->locationButton()->setFrame({width - 15 - 50, (height - 50) / 2, 50, 50});
    // setLocation centred the label in the old header height, so only its vertical position is
    // corrected here.
    auto label = headerView_->locationLabel()->frame();
    headerView_->locationLabel()->setFrame({label.x(), (height - label.height()) / 2, label.width(), label.height()});
    // Setting the header again inside the update block makes the table take up its new height; the
    // row height depends on it too.
    tableView()->setTableHeaderView(headerView_);
    tableView()->endUpdates();
    // From here on a tap on the sign-in button sends this position and address.
    locationDictionary_ = found;
}

void LumoWorkbenchSignInClockViewController::addressNotFound()
{
    // An old position must never go out as the current one.
    locationDictionary_.reset();
    std::weak_ptr<kit::View> weak = headerView_;
    // The failure text waits for the end of the spinning. The header is captured weakly, so the
    // pending call does not keep it alive.
    headerView_->stopAnimationByCompletion([weak] {
        if (auto header = std::static_pointer_cast<LumoWorkbenchSignInClockHeaderView>(weak.lock()))
            header->locationFailure();
    });
}

void LumoWorkbenchSignInClockViewController::didFailToLocateUserWithError(const devices::Error& error)
{
    // Every failure clears the address and stops the service; only refused permission also shows a
    // message. A tap on refresh starts a new attempt.
    if (error.code == kDeniedErrorCode)
        LumoCommonMethod::alertDisappearMessage(kNoPermissionText);
    addressNotFound();
    stopMapLocation();
}

void LumoWorkbenchSignInClockViewController::startSignIn()
{
    // Without a found address the tap has no effect and no request is made.
    if (!locationDictionary_)
        return;
    signInRequestWithLocation(locationDictionary_->location, locationDictionary_->address);
}

void LumoWorkbenchSignInClockViewController::signInRequestWithLocation(
    const devices::Location& location, const std::string& address)
{
    char text[96];
    // Longitude comes first, each number with six decimals: 116.404 and 39.915 give
    // "116.404000,39.915000". Valid coordinates need at most 22 characters, well within the
    // buffer.
    std::snprintf(text, sizeof text, "%f,%f", location.coordinate.longitude, location.coordinate.latitude);
    // Has to come before the loading display, which only the answer handlers below close again.
    if (address.empty())
        return;
    UIViewControllerAlertMessage::hud_AlertLoading();
    const std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // The success handler uses nothing of the screen and so needs no weak binding. It shows the
    // service's own message; an unreadable answer or an empty message just closes the loading
    // display.
    transfers_.keep(LumoWorkbenchRequest::PostTaskUserTaskSignInByAddress(foundation::Value(address),
        foundation::Value(std::string(text)),
        [](const foundation::Json& answer) {
            UIViewControllerAlertMessage::hud_hide();
            const auto record = LumoWorkbenchSignInJSONModel::fromAnswer(answer);
            if (record && !record->msg.str().empty())
                UIViewControllerAlertMessage::hud_AlertMessage(record->msg.str());
        },
        foundation::bindWeak(weak, [this](const net::Error&, bool) {
            UIViewControllerAlertMessage::hud_hide();
            failureResultIsLoadMore(false);
        })));
}

void LumoWorkbenchSignInClockViewController::didSelectButton(kit::Button&) { startMapLocation(); }

std::optional<double> LumoWorkbenchSignInClockViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    // Grows with the header: a cell of 248 and a header of 52 would give (248 + 52) * 5 / 3 = 500
    // points.
    return (LumoWorkenchSignInClockCell::kHeight + headerView_->frame().height()) * 5 / 3;
}

std::shared_ptr<kit::TableViewCell> LumoWorkbenchSignInClockViewController::cellForRow(kit::TableView&, const kit::IndexPath&)
{
    return createCellByTableView();
}

std::shared_ptr<LumoWorkenchSignInClockCell> LumoWorkbenchSignInClockViewController::createCellByTableView()
{
    // Makes a new cell on every call instead of reusing one, which is how a definition loaded
    // later reaches the button title.
    auto cell = LumoWorkenchSignInClockCell::initWithInfo(defineVo_);
    cell->setDelegate(std::static_pointer_cast<LumoWorkbenchSignInClockViewController>(shared_from_this()));
    return cell;
}

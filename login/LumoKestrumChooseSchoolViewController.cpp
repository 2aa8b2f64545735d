/*
 * Turns the phone's position, or a province picked by hand, into a request for that province's
 * schools. Once the first load has started locating, a position goes through the geocoder to
 * setProvince, which sends the request; the picker's choice sends it directly. tipType_ and cache_
 * hold the state and text of the tip row in section 0 of the main table, and the other rows come
 * from the base class. Failures end in locationFailure, which makes the tip row's button usable
 * for a manual choice. The asynchronous callbacks hold the screen weakly and do nothing to it once
 * it is gone.
 */
#include "login/LumoKestrumChooseSchoolViewController.h"

#include "login/LumoKestrumChangeSchoolView.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/config/LumoConfig.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/common/LumoScreenMakers.h"
#include "shell/LumoConfigRequests.h"
#include "api/LumoSharedRequestForLogin.h"
#include "ui/screens/LumoBaseNavigationController.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/controls/NSObjectCreateControls.h"
#include "ui/views/UILabelResize.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/text/Strings.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controls/ActivityIndicator.h"

namespace {

// The comma expression runs registerClasses during static initialization and then yields true, so
// the constant exists only to trigger that call.
const bool lumoKestrumChooseSchoolViewControllerRegistered = (foundation::registerClasses<LumoKestrumChooseSchoolViewController>(), true);

const char* const kLocating = "正在定位当前省份...";
const char* const kLocatingFailed = "定位失败，请手动选择";
const char* const kFailureHint = "未检测到你的位置，去“选择”你的省份吧！";

// Asks the screen makers first and falls back to the class registered under the name. The
// arguments reach only the makers; a screen from the fallback is created without them. The result
// is null when the name is unknown or the class is not a view controller.
std::shared_ptr<kit::ViewController> makeScreenNamed(const char* name, const foundation::Json& arguments)
{
    if (auto screen = LumoScreenMakers::makeScreen(name, arguments))
        return screen;
    const auto* cls = foundation::Class::named(name);
    return cls ? std::dynamic_pointer_cast<kit::ViewController>(cls->create()) : nullptr;
}

} // namespace

LumoKestrumChooseSchoolViewController::~LumoKestrumChooseSchoolViewController()
{
    // The manager is created in viewDidLoad, so it is null if the view was never loaded.
    if (locationManager_)
        locationManager_->stopUpdatingLocation();
}

std::shared_ptr<LumoKestrumChooseSchoolViewController> LumoKestrumChooseSchoolViewController::kestrumSelf()
{
    // shared_from_this() needs a shared_ptr that already owns the screen, so this must not be
    // called from the constructor or the destructor.
    return std::dynamic_pointer_cast<LumoKestrumChooseSchoolViewController>(shared_from_this());
}

std::string LumoKestrumChooseSchoolViewController::provinceKey(const std::string& province)
{
    // Lengths count UTF-16 units, not bytes, so a Chinese character is not cut in the middle.
    // "广东省" gives "广东" and "黑龙江省" gives "黑龙"; a name of one unit or none comes back unchanged.
    return foundation::utf16Length(province) < 2 ? province : foundation::utf16Substring(province, 0, 2);
}

void LumoKestrumChooseSchoolViewController::viewDidLoad()
{
    LumoChooseSchoolViewController::viewDidLoad();
    tipType_ = SchoolCell::kTipLocating;
    cache_ = LumoLocalizedString::localized(kLocating);
    const auto& table = tableView();
    table->setBackgroundColor(graphics::Color::white());
    mySearchBar()->setPlaceholder(LumoLocalizedString::localized("输入学校名(如北京大学、bj)"));
    mySearchDisplayController()->searchResultsTableView()->setTableFooterView(std::make_shared<kit::View>());

    // The bar takes the lowest 50 pt of the table's height and the table shrinks by the same
    // amount. A table 600 pt high puts the bar at y = 550 and ends up 550 pt high itself. The
    // frame is read before either is placed, so both use the old height.
    const kit::Rect tableFrame = table->frame();
    const double width = kit::Screen::main().size().width;
    bottomView_ = std::make_shared<LumoKestrumChooseSchoolBottomView>(
        kit::Rect{0, tableFrame.height() - kBottomBarHeight, width, kBottomBarHeight});
    const auto self = kestrumSelf();
    bottomView_->setDelegate(self);
    view()->addSubview(bottomView_);
    table->setFrame({0, 0, width, tableFrame.height() - kBottomBarHeight});

    locationManager_ = NSObjectCreateControls::createLocationManagerForDeleaget(self, devices::LocationAccuracy::kKilometer, false);
}

// The first load (on the list base's queue) has just queued the start of the indicator; the
// locating is queued after it, so a quick failure always finds the indicator spinning.
void LumoKestrumChooseSchoolViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    LumoChooseSchoolViewController::queryDataSourceIsLoadMore(isLoadMore);
    // exchange sets the flag and returns its old value in one step, so only the first load goes
    // on, even if two loads arrive on different threads. Reloads and further pages do not restart
    // locating.
    if (locatingStarted_.exchange(true))
        return;
    std::weak_ptr<LumoKestrumChooseSchoolViewController> weak = kestrumSelf();
    // Work queued on the main queue waits for the current main-thread call to return. A load begun
    // inside the base viewDidLoad therefore still finds locationManager_ created.
    foundation::DispatchQueue::main().async([weak] {
        auto self = weak.lock();
        if (!self || !self->locationManager_)
            return;
        self->locationManager_->startUpdatingLocation();
    });
}

void LumoKestrumChooseSchoolViewController::viewWillDisappear(bool animated)
{
    LumoChooseSchoolViewController::viewWillDisappear(animated);
    using Op = LumoChooseSchoolViewControllerDelegate::Operation;
    if (auto d = delegate(); d && d->answers(Op::SendSignal))
        d->didSelectSendSignal();
}

void LumoKestrumChooseSchoolViewController::setProvince(std::string province)
{
    // The parameter is moved from here, so the lines below read province_. An empty name is stored
    // but requests nothing, and setting the same province again repeats the request.
    province_ = std::move(province);
    if (!province_.empty())
        getJoinCompanyWithSearchString({}, provinceKey(province_));
}

// --- Locating -------------------------------------------------------------------------------------

void LumoKestrumChooseSchoolViewController::didUpdateLocations(
    devices::LocationManager& manager, const std::vector<devices::Location>& locations)
{
    if (locations.empty())
        return;
    std::weak_ptr<LumoKestrumChooseSchoolViewController> weak = kestrumSelf();
    // Only the first location is used. The geocoder's error is not looked at: an empty placemark
    // list or an empty province name decides that locating failed.
    geocoder_.reverseGeocodeLocation(locations.front(), [weak](const std::vector<devices::Placemark>& placemarks, const devices::Error&) {
        auto self = weak.lock();
        if (!self)
            return;
        // A placemark without a province locates nothing either.
        if (placemarks.empty() || placemarks.front().administrativeArea.empty()) {
            self->locationFailure();
            self->resultsIsNil();
            return;
        }
        const std::string name = placemarks.front().administrativeArea;
        // The tip is set before setProvince, because a failed request writes cache_ and tipType_
        // again through locationFailure, and that later text has to win.
        self->cache_ = name;
        self->tipType_ = SchoolCell::kTipLocated;
        self->setProvince(name);
    });
    // One position is enough, so updates stop without waiting for the geocoder's answer.
    manager.stopUpdatingLocation();
}

void LumoKestrumChooseSchoolViewController::didFailWithError(devices::LocationManager& manager, const devices::Error& error)
{
    // The tip and the hint are put up for every error; the code below only chooses between an
    // alert and a short message.
    locationFailure();
    resultsIsNil();
    // Code 1 gets an alert with a button leading to the settings instead of the message. The tag
    // lets alertClickedButton recognise this alert.
    if (error.code == 1) {
        auto alert = kit::AlertController::alert(LumoLocalizedString::localized("定位服务未开启"),
            LumoLocalizedString::localized("请在系统定位服务中开启定位服务"), LumoLocalizedString::localized("暂不"),
            {LumoLocalizedString::localized("去设置")});
        alert->setTag(kLocationAlertTag);
        alert->setDelegate(kestrumSelf());
        alert->show();
        return;
    }
    UIViewControllerAlertMessage::hud_AlertMessage(LumoLocalizedString::localized(kFailureHint));
    manager.stopUpdatingLocation();
}

void LumoKestrumChooseSchoolViewController::alertClickedButton(kit::AlertController& alert, long index)
{
    // Index 1 is the "去设置" button; any other button, or an alert with another tag, is ignored.
    if (alert.tag() != kLocationAlertTag || index != 1)
        return;
    auto& application = kit::Application::shared();
    if (application.canOpenURL(kLocationSettings))
        application.openURL(kLocationSettings);
}

void LumoKestrumChooseSchoolViewController::locationFailure()
{
    if (const auto& indicator = activityIndicatorView())
        indicator->stopAnimating();
    cache_ = LumoLocalizedString::localized(kLocatingFailed);
    // A failure also counts as kTipLocated, since didSelectButtonPassTipType opens the picker for
    // that value only. Leaving kTipLocating here would block the manual choice and keep the
    // section headers hidden.
    tipType_ = SchoolCell::kTipLocated;
    // The reload makes the table ask for the tip row again, which is then built with the new text.
    tableView()->reloadData();
}

// An arrow towards the tip row's button and a line inviting the user to choose.
void LumoKestrumChooseSchoolViewController::resultsIsNil()
{
    // Clears an earlier hint first, so repeated failures do not stack arrows and labels. It also
    // turns scrolling on, so scrolling has to be turned off after this call.
    removeFailureUI();
    tableView()->setScrollEnabled(false);
    const auto& screenView = view();
    const double width = screenView->bounds().width();
    const auto image = LumoBundleImage::named("img_fair_arrow");
    failureImg_ = std::make_shared<kit::ImageView>();
    failureImg_->setImage(image);
    const kit::Size size = image.isNull() ? kit::Size{} : image.size();
    // The arrow's right edge lies 104 pt from the right: on a 375 pt wide view a 40 pt wide image
    // starts at 231 and ends at 271. A null image gets a zero size, and the label then sits at y =
    // 158.
    failureImg_->setFrame({width - 104 - size.width, 150, size.width, size.height});
    screenView->addSubview(failureImg_);

    failureLabel_ = UILabelResize::initResizeLabelWithText(LumoLocalizedString::localized(kFailureHint),
        kit::Screen::main().size().width - 20, graphics::Font::system(15), false);
    failureLabel_->setTextColor(graphics::Color::rgb(153, 153, 153));
    failureLabel_->setTextAlignment(kit::TextAlignment::Center);
    const kit::Size labelSize = failureLabel_->frame().size;
    // Uses the arrow's frame, so the arrow must be placed first. The label keeps its measured size
    // and is only centred and moved 8 pt below the arrow.
    failureLabel_->setFrame({(width - labelSize.width) / 2, failureImg_->frame().maxY() + 8, labelSize.width, labelSize.height});
    screenView->addSubview(failureLabel_);
}

void LumoKestrumChooseSchoolViewController::removeFailureUI()
{
    // Scrolling comes back even when no hint is showing, which undoes what resultsIsNil switched
    // off.
    tableView()->setScrollEnabled(true);
    if (failureImg_)
        failureImg_->removeFromSuperview();
    if (failureLabel_)
        failureLabel_->removeFromSuperview();
    failureImg_.reset();
    failureLabel_.reset();
}

// --- The province's schools -------------------------------------------------------------------------

void LumoKestrumChooseSchoolViewController::getJoinCompanyWithSearchString(const std::string&, const std::string& province)
{
    // An empty key returns before anything is sent and leaves locating running.
    if (province.empty())
        return;
    std::weak_ptr<LumoKestrumChooseSchoolViewController> weak = kestrumSelf();
    LumoSharedRequestForLogin::requestJoinCompanyWithSvcCode(kServiceCode, kOrgType, foundation::Text(), 1,
        kSearchPageSize, foundation::Text(province),
        [weak](const foundation::Json& answer) {
            auto self = weak.lock();
            if (!self)
                return;
            UIViewControllerAlertMessage::hud_hide();
            // The hint goes before the answer is processed, so the table scrolls again even when
            // the province turns out to have no schools.
            self->removeFailureUI();
            self->successResultWithJson(answer, false);
        },
        [weak](const net::Error&, bool) {
            auto self = weak.lock();
            if (!self)
                return;
            // Closes the loading display the picker opened. The tip then shows the failure text in
            // place of the province, but the arrow and hint of resultsIsNil are not added.
            UIViewControllerAlertMessage::hud_hide();
            self->locationFailure();
        });
    // A province is already known here, whether located or picked, so further positions are not
    // needed.
    if (locationManager_)
        locationManager_->stopUpdatingLocation();
}

void LumoKestrumChooseSchoolViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    LumoChooseSchoolViewController::parseResultWithJson(json, isLoadMore);
    // Checked after the base class has parsed the answer, so schoolInfos() is read with that
    // answer taken in.
    if (schoolInfos().empty())
        UIViewControllerAlertMessage::hud_AlertMessage(LumoLocalizedString::localized("该省份合作院校还在沟通中"));
}

// --- Table ------------------------------------------------------------------------------------------

std::shared_ptr<kit::TableViewCell> LumoKestrumChooseSchoolViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Section 0 of the main table is the tip row; the search results table and the other sections
    // are left to the base class.
    if (!isMainTable(table) || indexPath.section != 0)
        return LumoChooseSchoolViewController::cellForRow(table, indexPath);
    // A new cell is made on each request from the current tipType_ and cache_, so a change to them
    // shows once the table asks for this row again.
    auto cell = std::make_shared<SchoolCell>(tipType_, cache_);
    cell->setDelegate(kestrumSelf());
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return cell;
}

std::optional<double> LumoKestrumChooseSchoolViewController::heightForHeader(kit::TableView& table, long section)
{
    // While locating, every section of either table has a header height of 0, and viewForHeader
    // matches that with an empty view.
    if (tipType_ == SchoolCell::kTipLocating)
        return 0.0;
    // Without schools, section 1 would otherwise show a header with nothing under it.
    if (isMainTable(table) && section == 1 && schoolInfos().empty())
        return 0.0;
    return LumoChooseSchoolViewController::heightForHeader(table, section);
}

std::shared_ptr<kit::View> LumoKestrumChooseSchoolViewController::viewForHeader(kit::TableView& table, long section)
{
    if (tipType_ == SchoolCell::kTipLocating)
        return std::make_shared<kit::View>();
    return LumoChooseSchoolViewController::viewForHeader(table, section);
}

void LumoKestrumChooseSchoolViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // The tip row does not react as a row; its button reports through didSelectButtonPassTipType.
    if (isMainTable(table) && indexPath.section == 0)
        return;
    LumoChooseSchoolViewController::didSelectRow(table, indexPath);
}

// --- Search bar ---------------------------------------------------------------------------------------

void LumoKestrumChooseSchoolViewController::searchDisplayControllerWillBeginSearch(kit::SearchDisplayController& controller)
{
    mySearchBar()->setBarTintColor(LumoKitStyle::themeColor());
    mySearchBar()->setShowsCancelButton(true);
    // Fetched after the button has been switched on, and kept so that
    // searchDisplayControllerDidBeginSearch can style it. It may be null, which is why that method
    // checks.
    cancelButton_ = controller.cancelButton();
}

void LumoKestrumChooseSchoolViewController::searchDisplayControllerDidBeginSearch(kit::SearchDisplayController&)
{
    if (!cancelButton_)
        return;
    cancelButton_->setTitleColor(graphics::Color::white(), kit::ControlStates::Normal);
    cancelButton_->setTitleColor(graphics::Color::white(), kit::ControlStates::Highlighted);
    cancelButton_->titleLabel()->setFont(graphics::Font::system(15));
}

void LumoKestrumChooseSchoolViewController::searchDisplayControllerDidEndSearch(kit::SearchDisplayController&)
{
    // nullopt drops the theme colour set when the search began.
    mySearchBar()->setBarTintColor(std::nullopt);
}

// --- Province picker and trial ------------------------------------------------------------------------

void LumoKestrumChooseSchoolViewController::didSelectButtonPassTipType(unsigned long tipType)
{
    // While locating is still running the button has no effect.
    if (tipType != SchoolCell::kTipLocated)
        return;
    auto picker = LumoKestrumChangeSchoolView::create()->showChangeSchoolView();
    std::weak_ptr<LumoKestrumChooseSchoolViewController> weak = kestrumSelf();
    // The picker keeps this callback, so it captures the screen weakly and does not prolong its
    // life.
    picker->setDidSelectRow([weak](const std::string& province, const kit::IndexPath&) {
        auto self = weak.lock();
        if (!self)
            return;
        // Only the tip text takes the full name; the request gets the two-character key, such as
        // "广东" for "广东省". province_ is not touched by a manual choice.
        self->cache_ = province;
        UIViewControllerAlertMessage::hud_AlertLoading();
        self->getJoinCompanyWithSearchString({}, provinceKey(province));
    });
}

void LumoKestrumChooseSchoolViewController::didSelectButtonSiganl() { getFirstPage(); }

void LumoKestrumChooseSchoolViewController::getFirstPage()
{
    UIViewControllerAlertMessage::hud_AlertLoading();
    std::weak_ptr<LumoKestrumChooseSchoolViewController> weak = kestrumSelf();
    LumoConfigRequests::requestFirstPageConfigWithAppCode(
        kServiceCode,
        [weak] {
            // Hidden before the screen is checked, so the loading display goes away even if the
            // screen is already gone.
            UIViewControllerAlertMessage::hud_hide();
            auto self = weak.lock();
            if (!self)
                return;
            // Reached only when the configuration request succeeds; on failure the loading display
            // is hidden and no screen opens.
            auto trial = makeScreenNamed(kTrialScreenClass, foundation::Json{{"initKestrumTryEntrance", true}});
            if (!trial)
                return;
            self->presentViewController(std::make_shared<LumoBaseNavigationController>(trial), true);
        },
        [] { UIViewControllerAlertMessage::hud_hide(); });
}

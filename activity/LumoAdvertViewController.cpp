/*
 * Decides at launch whether an advert is due, fetches it and shows it as the window's root with a
 * countdown ring. autoShowAdvertWithComplete is the entry: without an advert to show it runs the
 * completion at once, otherwise the screen keeps it as showsAdvertCallBack. Countdown and ring tap
 * leave through closeAdvert, which clears the window; the detail button swaps in another root,
 * whose closing goes straight to runCallbackOnce. The closed_ flag is shared by all these routes,
 * so the completion runs once whichever comes first.
 */
#include "activity/LumoAdvertViewController.h"

#include "activity/LumoActivityDetailViewController.h"
#include "activity/LumoAdvertDetailsViewController.h"
#include "activity/internal/ActivityValues.h"
#include "foundations/activity/LumoActivityCodes.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"

#include "api/LumoSharedRequest.h"
#include "api/LumoSharedRequestForActivity.h"
#include "app/common/LumoShellHooks.h"
#include "app/helpers/LumoLocalizedString.h"
#include "storage/LumoUserDefaults.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/screens/LumoBaseNavigationController.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/time/TimeZone.h"
#include "platform/foundation/values/Class.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/Window.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using activityvalues::hasTakenPart;
using activityvalues::resultOf;
using activityvalues::valueOf;

const bool lumoAdvertRegistered = (foundation::registerClasses<LumoAdvertViewController>(), true);

constexpr double kAdvertButtonWidth = 170;
constexpr double kAdvertButtonHeight = 40;
constexpr double kAdvertButtonTopShare = 0.85;
constexpr double kAdvertButtonRadius = 5;



// Seconds to a 32-bit integer, truncated toward zero and held within its range.
std::int32_t toInt32(double seconds)
{
    const double truncated = std::trunc(seconds);
    // NaN and out-of-range values are sorted out before the cast, since converting such a double
    // to an integer is undefined in C++. Both limits are exact as doubles: 3e9 gives 2147483647,
    // -3e9 gives -2147483648 and -1.9 gives -1.
    if (std::isnan(truncated))
        return 0;
    if (truncated >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (truncated <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(truncated);
}

void setWindowRoot(std::shared_ptr<kit::ViewController> root)
{
    if (const auto window = LumoShellHooks::applicationWindow())
        window->setRootViewController(std::move(root));
}

} // namespace

LumoAdvertViewController::~LumoAdvertViewController()
{
    // The timer's callback holds the screen weakly and would go on ticking for nothing.
    if (timer_)
        timer_->invalidate();
    transfers_.cancelAll();
}

std::shared_ptr<LumoAdvertViewController> LumoAdvertViewController::initAdvertInfo(std::shared_ptr<LumoAdvertInfo> info)
{
    (void)lumoAdvertRegistered;
    auto screen = std::make_shared<LumoAdvertViewController>();
    // A null record becomes an empty one, because the later methods dereference advertInfo_
    // without a check.
    screen->advertInfo_ = info ? std::move(info) : std::make_shared<LumoAdvertInfo>();
    screen->showAdvertTime_ = kDefaultShowTime;
    screen->progress_ = 0;
    return screen;
}

std::shared_ptr<LumoAdvertViewController> LumoAdvertViewController::self()
{
    // Works only once a shared pointer owns the screen, so it must not be called from the
    // constructor or the destructor.
    return std::static_pointer_cast<LumoAdvertViewController>(shared_from_this());
}

// Keeps the duration positive, which progressSimulation relies on when it divides by it.
void LumoAdvertViewController::setShowAdvertTime(long seconds) { showAdvertTime_ = seconds <= 0 ? kDefaultShowTime : seconds; }

// --- Whether it is due --------------------------------------------------------------------------

bool LumoAdvertViewController::compareSystemDate(foundation::Date now, foundation::Date stored)
{
    // The stored date was moved forward by the zone offset when saved, so adding the offset here
    // cancels it. Saved at 1000 with offset 3600, the date reads 4600; at 1700 the sum is 3600 +
    // (1700 - 4600) = 700 seconds, the true gap. Changing only one of the two methods would shift
    // the interval by the whole offset.
    const double offset = foundation::TimeZone::device().secondsFromGMT(now);
    const std::int32_t elapsed = toInt32(offset + now.timeIntervalSince(stored));
    if (elapsed > 3599)
        return true;
    // Due from ten full minutes on: 599 seconds give 9 and wait, 600 give 10 and pass. An hour or
    // more has returned above, and a stored date in the future gives zero or less, so it is not
    // due.
    return (elapsed / 60) - (elapsed / 3600) * 60 > 9;
}

void LumoAdvertViewController::saveAdvertShowTime()
{
    const foundation::Date now = foundation::Date::now();
    LumoUserDefaults::setArchiveDate(
        now.adding(foundation::TimeZone::device().secondsFromGMT(now)), LumoUserDefaults::kAdvertShowTime);
}

void LumoAdvertViewController::autoShowAdvertWithComplete(std::function<void()> complete)
{
    auto finish = [complete] {
        if (complete)
            complete();
    };
    const auto stored = LumoUserDefaults::unArchiveDateForKey(LumoUserDefaults::kAdvertShowTime);
    // With no stored date the advert counts as due, so a first launch asks the service.
    if (stored && !compareSystemDate(foundation::Date::now(), *stored)) {
        finish();
        return;
    }
    LumoSharedRequest::GetFirstPageAdvertWithSuccess(
        [finish](const foundation::Json& answer) {
            const foundation::Json& result = resultOf(answer);
            if (!result.is_object()) {
                finish();
                return;
            }
            auto info = LumoAdvertInfo::initWithDictionary(result);
            // A null id reads 0 and shows; an absent one shows nothing.
            if (info->advertId.isNothing()) {
                finish();
                return;
            }
            auto screen = initAdvertInfo(info);
            setWindowRoot(screen);
            // Saved only when an advert is put up; a failed request or an answer without one
            // leaves the next launch free to ask again.
            saveAdvertShowTime();
            screen->showsAdvertCallBack = finish;
        },
        [finish](const net::Error&, bool) { finish(); });
}

// --- The screen ---------------------------------------------------------------------------------

void LumoAdvertViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    initSubView();
}

void LumoAdvertViewController::initSubView()
{
    const kit::Size screen = kit::Screen::main().size();
    imageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, screen.width, screen.height});
    // The ring and the button are subviews of the picture, so it has to accept touches for them to
    // receive any.
    imageView_->setUserInteractionEnabled(true);
    view()->addSubview(imageView_);

    loopProgressView_ = LumoLoopProgressView::progressView();
    loopProgressView_->setFrame({screen.width - kRingSide, kRingTop, kRingSide, kRingSide});
    loopProgressView_->setBackgroundColor(graphics::Color::clear());
    loopProgressView_->setLoopBorderWidth(5);
    loopProgressView_->setLoopProgressColor(graphics::Color::rgb(255, 0, 0));
    loopProgressView_->setLoopBackgroundColor(graphics::Color::rgb(10, 10, 10, 0.5));
    loopProgressView_->setProgress(0);
    imageView_->addSubview(loopProgressView_);
    // The screen owns these views and they own their handlers; a strong reference in a handler
    // would close the circle and keep the screen alive.
    std::weak_ptr<LumoAdvertViewController> weak = self();
    loopProgressView_->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak](kit::GestureRecognizer&) {
        if (auto advert = weak.lock())
            advert->tapGestureToClose();
    }));

    if (advertInfo_->hasTarget()) {
        detailButton_ = std::make_shared<kit::Button>(kit::Rect{0, 0, kAdvertButtonWidth, kAdvertButtonHeight});
        // The anchor is the middle of the top edge. On a 400 by 800 screen the button spans x 115
        // to 285 and y 680 to 720.
        UIViewFrame::setPosition(*detailButton_, {screen.width * 0.5, screen.height * kAdvertButtonTopShare}, {0.5, 0});
        detailButton_->setBackgroundColor(graphics::Color::black().withAlpha(0.5));
        detailButton_->setTitle(LumoLocalizedString::localized(kDetailTitle));
        detailButton_->layer().setCornerRadius(kAdvertButtonRadius);
        detailButton_->layer().setMasksToBounds(true);
        detailButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
            if (auto advert = weak.lock())
                advert->clickToAdvert();
        });
        imageView_->addSubview(detailButton_);
    }

    UIImageViewUrlString::setImageWithUrlString(
        *imageView_, advertInfo_->advertImageUrl, graphics::Image::filled(graphics::Color::white()));
    // The countdown does not wait for the picture.
    startTimer();
}

void LumoAdvertViewController::startTimer()
{
    // Ends an earlier countdown first; two timers would both advance progress_ and halve the
    // display time.
    stopTimer();
    std::weak_ptr<LumoAdvertViewController> weak = self();
    timer_ = foundation::Timer::scheduledInDefaultMode(kTick, true, [weak](foundation::Timer&) {
        if (auto advert = weak.lock())
            advert->progressSimulation();
    });
}

void LumoAdvertViewController::stopTimer()
{
    if (timer_)
        timer_->invalidate();
    timer_.reset();
}

void LumoAdvertViewController::progressSimulation()
{
    // Counts in seconds against the chosen duration: with 5 seconds in total, a progress_ of 2.5
    // sets the ring to 0.5.
    const double total = double(showAdvertTime_);
    if (progress_ >= total)
        return;
    progress_ += kTick;
    if (progress_ >= total) {
        // Reset before closing, so the last update below leaves the ring empty. That update still
        // touches members after closeAdvert, which works because the timer's callback holds the
        // screen strongly during the tick.
        progress_ = 0;
        stopTimer();
        closeAdvert();
    }
    if (loopProgressView_)
        loopProgressView_->setProgress(progress_ / total);
}

void LumoAdvertViewController::runCallbackOnce()
{
    if (closed_)
        return;
    // Set before the callback runs, so a nested close coming out of it returns at once.
    closed_ = true;
    // A late activity answer opens nothing.
    transfers_.cancelAll();
    // Called through a copy, which stays valid even if the callback replaces the member or lets go
    // of the screen.
    if (auto callback = showsAdvertCallBack)
        callback();
}

void LumoAdvertViewController::closeAdvert()
{
    if (closed_)
        return;
    // The window may hold the last reference; without this one, clearing the root could destroy
    // the screen before runCallbackOnce.
    auto keep = self();
    stopTimer();
    setWindowRoot(nullptr);
    runCallbackOnce();
}

void LumoAdvertViewController::tapGestureToClose()
{
    stopTimer();
    if (loopProgressView_)
        loopProgressView_->dismmiss();
    closeAdvert();
}

void LumoAdvertViewController::clickToAdvert()
{
    if (closed_)
        return;
    // A countdown left running would reach closeAdvert later and clear the window under the page
    // just opened, or cancel the activity request still under way.
    stopTimer();
    const std::string type = advertInfo_->activityType.str();
    if (type == LumoAdvertInfo::kLinkType) {
        auto page = LumoAdvertDetailsViewController::initWithAdvertUrl(advertInfo_->advertUrl.str(), advertInfo_->advertName.str());
        auto advert = self();
        // The advert stops being the window's root on the next line, so the page's callback owns
        // it until the page closes. It calls runCallbackOnce and not closeAdvert, leaving the page
        // in place until the completion puts up something else.
        page->showsAdvertDetailsCallBack = [advert] { advert->runCallbackOnce(); };
        setWindowRoot(std::make_shared<LumoBaseNavigationController>(page));
    } else if (type == LumoAdvertInfo::kActivityType) {
        openActivity();
    }
}

void LumoAdvertViewController::openActivity()
{
    std::weak_ptr<LumoAdvertViewController> weak = self();
    // The transfer is kept with the screen so that closing or destroying it cancels the request;
    // the weak reference and closed_ cover an answer that arrives all the same.
    transfers_.keep(LumoSharedRequestForActivity::GetActivityDetailWithActivityId(valueOf(advertInfo_->objectId),
        LumoActivityCodes::kEnterAdvert, valueOf(advertInfo_->advertId),
        [weak](const foundation::Json& answer) {
            auto advert = weak.lock();
            if (!advert || advert->closed_)
                return;
            const foundation::Json& result = resultOf(answer);
            auto record = LumoActivityManagerItemInfo::subjectInfoWithDictionary(result);
            // A refusal leaves the advert as the root with its countdown stopped, and the ring
            // still closes it.
            if (const auto refusal = LumoActivityCodes::stageRefusal(record->activityStage)) {
                UIViewControllerAlertMessage::tipeViewWithMes(LumoLocalizedString::localized(*refusal));
                return;
            }
            // A record is made from a null result too, so only the result itself tells whether
            // there is an activity to open.
            if (result.is_null())
                return;
            const auto& info = *advert->advertInfo_;
            const bool isLink = record->type.str() == LumoActivityCodes::typeOfKind(LumoActivityCodes::kKindLink);
            auto page = LumoActivityDetailViewController::initWithActivityId(info.objectId);
            page->activityCompleteInfo =
                LumoActivityCompleteInfo::forAdvert(isLink, info.advertId, info.objectId, record->activityObjId);
            page->headViewInfo = record;
            page->actType = LumoActivityCodes::kKindLink;
            page->lumoExamBackTypeTag = LumoActivityCodes::kEnterAdvert;
            // Owns the advert for the same reason as the link page does: the new root replaces it,
            // yet its completion still has to run.
            page->showsActivityDetailsCallBack = [advert] { advert->runCallbackOnce(); };
            setWindowRoot(std::make_shared<LumoBaseNavigationController>(page));
        },
        [](const net::Error&, bool) {}));
}

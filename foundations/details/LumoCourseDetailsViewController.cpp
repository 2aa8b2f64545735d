/*
 * Runs the course details screen from loading to leaving. The details answer fills the record and
 * the related courses, opens the coin dialog or starts the study timer for a text, and then asks
 * for the course's activities; the header is built when that second request ends, well or badly.
 * Taps in the header come back through callbacks that open viewers and start the study timer,
 * whose ticks decide when the course counts as learned. The back button looks at the same time
 * before it lets the user go. Blocks given to requests, dialogs and the header hold the screen
 * weakly, and kept transfers are cancelled when it is destroyed.
 */
#include "foundations/details/LumoCourseDetailsViewController.h"

#include "foundations/activity/LumoItemCompletion.h"

#include "foundations/course/download/LumoDownloadedFileManager.h"
#include "foundations/course/lists/LumoRelateCourseViewController.h"
#include "foundations/course/records/LumoCourseInfo.h"
#include "foundations/course/records/LumoCourseNotifications.h"
#include "foundations/details/LumoCourseDetailsCell.h"
#include "foundations/details/LumoDownloadDetailViewController.h"

#include "foundations/points/LumoLotteryManager.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoShareRequestForCoin.h"
#include "api/LumoSharedRequestForActivity.h"
#include "api/LumoSharedRequestForCourse.h"
#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoShellHooks.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/local/LumoLocalCacheConfig.h"
#include "foundations/activity/LumoCourseActivityOpener.h"
#include "media/players/OrvBaseVideoPlayerView.h"
#include "shell/AppDelegateManager.h"
#include "ui/data/LumoSandglass.h"
#include "ui/data/NSDateTimestamp.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <algorithm>
#include <cstdio>

namespace {

using DetailsCourseType = LumoCourseDetailsInfo;

// True while a message shows over the application's window.
bool detailsMessageShowing()
{
    const auto window = LumoShellHooks::applicationWindow();
    const auto hud = window ? kit::ProgressHUD::hudFor(*window) : nullptr;
    // An indeterminate overlay is a progress indicator and tells the user nothing about a failure,
    // so it does not count as a message.
    return hud && hud->isShowing() && hud->mode() != kit::ProgressHUD::Mode::Indeterminate;
}

// The types whose viewer the screen opens, which count study time from the tap.
bool detailsViewerType(unsigned long long type)
{
    switch (type) {
    case DetailsCourseType::kTypeImage:
    case DetailsCourseType::kTypeSlides:
    case DetailsCourseType::kTypePdf:
    case DetailsCourseType::kTypeHtmlPackage:
    case DetailsCourseType::kTypeWebLink:
    case DetailsCourseType::kTypeHtml5Page:
        return true;
    default:
        return false;
    }
}

// "此课程需要花费%2.0f个%@，是否继续观看？" with the price and the coin name.
std::string detailsCoinDialogText(double price, const std::string& coin)
{
    // No decimals and at least two characters: 5 becomes " 5" with a leading space, 120 becomes
    // "120".
    char number[64];
    std::snprintf(number, sizeof number, "%2.0f", price);
    return "此课程需要花费" + std::string(number) + "个" + coin + "，是否继续观看？";
}

} // namespace

LumoCourseDetailsViewController::LumoCourseDetailsViewController()
    : LumoCourseBaseDetailsViewController(1)
    , timeRecord_(this)
{
    // The recorder is a member: its timer stops before the screen is gone.
    timeRecord_.onCourseTypeForIncTime = [this] { courseTypeForIncTime(); };
}

LumoCourseDetailsViewController::~LumoCourseDetailsViewController()
{
    stopObservingRefresh();
    timeRecord_.stopRecordCourseForIncTime();
    transfers_.cancelAll();
    // A dialog left behind would cover the application with blocks that reach nothing.
    if (deleteView_ && deleteView_->superview())
        deleteView_->dismiss();
    if (leaveAlert_ && leaveAlert_->isVisible())
        leaveAlert_->dismiss(leaveAlert_->cancelButtonIndex(), false);
}

std::shared_ptr<LumoCourseDetailsViewController> LumoCourseDetailsViewController::initWithCourseId(
    const foundation::Number& courseId)
{
    auto screen = std::make_shared<LumoCourseDetailsViewController>();
    screen->setCourseId(courseId);
    return screen;
}

std::shared_ptr<LumoCourseDetailsViewController> LumoCourseDetailsViewController::self()
{
    // Needs a shared owner, which initWithCourseId provides through make_shared; in the
    // constructor or the destructor shared_from_this would throw.
    return std::static_pointer_cast<LumoCourseDetailsViewController>(shared_from_this());
}

void LumoCourseDetailsViewController::keepTransfer(LumoNetworkRequest::Transfer transfer)
{
    // Whatever is kept here is cancelled by the destructor, so use it for requests that have no
    // purpose once the screen is gone.
    transfers_.keep(std::move(transfer));
}

// --- Life cycle -----------------------------------------------------------------------------------

void LumoCourseDetailsViewController::viewDidLoad()
{
    // Both are set before the base class loads, so that its set-up already finds them.
    setCommentOrderType(kCommentOrderHottest);
    setSectionTitle(kCommentSectionTitle);
    LumoCourseBaseDetailsViewController::viewDidLoad();
    if (auto volume = OrvBaseVideoPlayerView::shareVolumeInstance())
        view()->addSubview(volume);
    // A title given by whoever opened the screen is left alone.
    if (navigationItem().title().empty())
        navigationItem().setTitle(kTitle);
    isHideStateBar_ = false;
    tableView()->setBackgroundColor(graphics::Color::rgb(250, 250, 250));
    requestCourseDetailsInfo();
    observeRefresh();
}

void LumoCourseDetailsViewController::viewDidAppear(bool animated)
{
    LumoCourseBaseDetailsViewController::viewDidAppear(animated);
    // The edge swipe would pop the screen without passing clickBackBarButtonItem, and so without
    // the question about an unfinished course.
    if (auto* navigation = navigationController())
        navigation->interactivePopGestureRecognizer()->setEnabled(false);
}

void LumoCourseDetailsViewController::viewWillDisappear(bool animated)
{
    LumoCourseBaseDetailsViewController::viewWillDisappear(animated);
    // Posted at every disappearance, so also when a viewer or a related course is pushed on top,
    // not just on leaving.
    foundation::NotificationCenter::defaultCenter().post(kAudioStopNotification);
    // The recognizer belongs to the navigation controller, which other screens share; left
    // disabled, it would stop their swipe too.
    if (auto* navigation = navigationController())
        navigation->interactivePopGestureRecognizer()->setEnabled(true);
}

void LumoCourseDetailsViewController::updateStateBarHidden(bool hidden)
{
    // The flag is stored before the update is requested, so that the update cannot work with the
    // old value.
    isHideStateBar_ = hidden;
    setNeedsStatusBarAppearanceUpdate();
}

void LumoCourseDetailsViewController::willChangeToFullscreenModeByValue(bool) { updateStateBarHidden(true); }

void LumoCourseDetailsViewController::willTransformedSmallScreenByValue(bool) { updateStateBarHidden(false); }

void LumoCourseDetailsViewController::observeRefresh()
{
    // A second registration would overwrite the token, and the first observer could then no longer
    // be removed.
    if (refreshToken_)
        return;
    std::weak_ptr<LumoCourseDetailsViewController> weak = self();
    refreshToken_ = foundation::NotificationCenter::defaultCenter().addObserver(
        NotificationCourseDetailsRefresh,
        [weak](const foundation::Notification&) {
            if (auto screen = weak.lock())
                screen->refreshCourseDetails();
        },
        {}, this);
}

void LumoCourseDetailsViewController::stopObservingRefresh()
{
    // back() and the destructor both come here; the reset token makes the second call do nothing.
    if (!refreshToken_)
        return;
    foundation::NotificationCenter::defaultCenter().removeObserver(*refreshToken_);
    refreshToken_.reset();
}

// --- Loading --------------------------------------------------------------------------------------

void LumoCourseDetailsViewController::requestCourseDetailsInfo()
{
    std::weak_ptr<LumoCourseDetailsViewController> weak = self();
    keepTransfer(LumoSharedRequestForCourse::GetCourseDetailsByCourseId(
        foundation::Value(courseId()),
        [weak](const foundation::Json& answer) {
            if (auto screen = weak.lock())
                screen->detailsArrived(foundation::JsonReader(answer)["result"].json());
        },
        [weak](const net::Error&, bool reachable) {
            auto screen = weak.lock();
            if (!screen)
                return;
            // Details that cannot be read fail without the network core's message; the screen
            // shows the standard one, so the failure never passes unseen.
            if (reachable && !detailsMessageShowing())
                LumoCommonMethod::alertDisappearMessage(LumoNetworkRequest::kCheckNetworkMessage);
            // Runs for both kinds of failure; detailsFailed itself tells them apart and uses the
            // stored copy only when the service was not reachable.
            screen->detailsFailed(reachable);
        }));
}

void LumoCourseDetailsViewController::detailsArrived(const foundation::Json& result)
{
    // An answer without a course leaves the screen as a failure would.
    if (!result.is_object())
        return;
    const foundation::JsonReader reader(result);
    auto info = LumoCourseDetailsInfo::initWithDictionary(result);
    // Has to come first: the dialog, the timer and the header code read the record back through
    // courseDetailsInfo().
    setCourseDetailsInfo(info);
    afterGetRelateCourseListWithJson(reader["recommendCourseList"].arrayValue());
    // Payment goes before study: a text course with a price does not start its timer here but in
    // coinAnswer, once the coins are spent. A price of 0 opens no dialog, whatever the flag says.
    if (info->courseShowFlag.str() == kPaidShowFlag && info->price > 0)
        cirlesDeleteViewWithTitle(LumoLocalizedString::localized(kDialogTitle), detailsCoinDialogText(info->price, coinName()));
    else if (info->originResourceType == DetailsCourseType::kTypeText)
        startStudyTimer();
    // The header is not built here. Both outcomes of this request end in createCourseDetailsCell,
    // so the activities are known when the header is laid out.
    refreshCourseActivityItems();
    // A course read earlier needs no study ticks, so the button is requested at once.
    if (info->isReaded)
        showLotteryButton();
}

void LumoCourseDetailsViewController::detailsFailed(bool reachable)
{
    // With the service reachable the failure is an answer in itself, and the screen stays as it
    // is.
    if (reachable)
        return;
    // The stored text has the shape of the service's answer, with the course under "result".
    const auto stored = AppDelegateManager::getJsonForCourseId(foundation::Value(courseId()));
    if (!stored)
        return;
    const auto& result = foundation::JsonReader(*stored)["result"].json();
    if (!result.is_object())
        return;
    setCourseDetailsInfo(LumoCourseDetailsInfo::initWithDictionary(result));
    // Called directly, since without a connection there is no activity request to wait for.
    createCourseDetailsCell();
}

void LumoCourseDetailsViewController::afterGetRelateCourseListWithJson(const foundation::Json& list)
{
    Rows courses;
    if (list.is_array())
        for (const auto& dictionary : list)
            if (auto course = LumoCourseInfo::initWithDictionary(dictionary))
                courses.push_back(std::move(course));
    // didSelectRow looks up a tapped row in this list, so its order must stay that of the
    // section's dataSources filled below.
    relateCourseInfos() = courses;
    if (courses.empty())
        return;
    auto section = std::make_shared<LumoBaseCommentSectionInfo>();
    section->sectionType = LumoBaseCommentSectionInfo::RelatedItems;
    section->title = LumoLocalizedString::localized(kRelatedSectionTitle);
    *section->dataSources = courses;
    resetSectionInfo(section, true);
    tableView()->reloadData();
}

void LumoCourseDetailsViewController::refreshCourseActivityItems()
{
    std::weak_ptr<LumoCourseDetailsViewController> weak = self();
    keepTransfer(LumoSharedRequestForActivity::GetActivityOfObjectWithCourseId(
        foundation::Value(courseId()), foundation::Value("KC"),
        [weak](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            // Replaced before the header is built, which reads the list from here;
            // clickCourseDetailsActivityCallback passes the same object on to the opener.
            screen->activityManagerInfo_
                = LumoActivityManagerInfo::subjectInfoWithDictionary(foundation::JsonReader(answer)["result"].json());
            // An answer with no list empties the record's activities instead of leaving those of
            // an earlier load.
            if (const auto& info = screen->courseDetailsInfo(); info && screen->activityManagerInfo_)
                info->activityInfos = screen->activityManagerInfo_->activityInfos.value_or(LumoActivityManagerInfo::Items{});
            screen->createCourseDetailsCell();
        },
        [weak](const net::Error&, bool) {
            // The activities are an extra: without them the header is still built, or the course
            // itself would not be shown.
            if (auto screen = weak.lock())
                screen->createCourseDetailsCell();
        }));
}

// --- Header ---------------------------------------------------------------------------------------

void LumoCourseDetailsViewController::createCourseDetailsCell()
{
    const auto info = courseDetailsInfo();
    if (!info)
        return;
    // An unread course reports nothing at this point. Should a later build find the record read,
    // the reports go out then.
    if (info->isReaded)
        sendReadCourseReports();
    // An empty or absent list does not overwrite the record's own activities, as when the record
    // came from the stored copy.
    if (activityManagerInfo_ && activityManagerInfo_->activityInfos && !activityManagerInfo_->activityInfos->empty())
        info->activityInfos = *activityManagerInfo_->activityInfos;

    // Each call makes a new cell, so the activity context, the delegate and the callbacks below
    // must be set again every time; nothing carries over from the previous header.
    auto cell = LumoCourseDetailsCell::initWithCourseDetailsInfo(info);
    cell->activityCompleteInfo = activityCompleteInfo;
    cell->actType = actType;
    cell->lumoExamBackTypeTag = lumoExamBackTypeTag;
    cell->activityId = activityId;
    cell->videoChangeDelegate = std::weak_ptr<LumoBaseCourseDetailsCellDelegate>(self());

    std::weak_ptr<LumoCourseDetailsViewController> weak = self();
    // The returned text matters only for a stored video, where it is the file's path; in the other
    // cases, and when the screen is gone, it is empty.
    cell->clickCourseDetailsImageCallback = [weak](const std::shared_ptr<kit::ViewController>& viewer, bool animated) {
        auto screen = weak.lock();
        return screen ? screen->openCourse(viewer, animated) : std::string();
    };
    // For audio the seconds passed here set the learning limit, so they are stored before the
    // timer starts: courseTypeForIncTime compares its ticks with half of videoTime_.
    if (info->originResourceType == DetailsCourseType::kTypeAudio)
        cell->clickCourseDetailsTimeCallback = [weak](double seconds) {
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->videoTime_ = seconds;
            screen->startStudyTimer();
        };
    // Here the course is reported as learned at once, without waiting for ticks. The seconds go
    // into TotalTime_, which clickBackBarButtonItem reads to decide whether to ask before leaving.
    cell->videoViewDidClickCallBack = [weak](double seconds) {
        auto screen = weak.lock();
        if (!screen)
            return;
        screen->TotalTime_ = seconds;
        screen->timeRecord_.haveLearnedCourseWithCourseInfo(screen->courseDetailsInfo(), screen->activityCompleteInfo,
            screen->actType, screen->lumoExamBackTypeTag, screen->activityId);
        screen->showLotteryButton();
    };
    cell->clickCourseDetailsActivityCallback = [weak](const std::shared_ptr<LumoActivityManagerItemInfo>& activity) {
        if (auto screen = weak.lock())
            LumoCourseActivityOpener::clickCourseDetailsActManagerInfo(
                screen, screen->activityManagerInfo_, activity, screen->courseId());
    };
    // The page's height is known now: the header is built again to fit it, after the cell that
    // reports it has returned, and only when the height changed (the new cell reports too).
    const double builtHeight = info->html5WebViewHeight;
    // The height is captured by value to end the cycle. A header built at 0 whose page reports 800
    // is built again with 800 captured; when the new page reports 800 too, nothing differs and the
    // rebuilding stops.
    cell->html5WebViewFinishLoadingCallback = [weak, builtHeight] {
        foundation::DispatchQueue::main().async([weak, builtHeight] {
            auto screen = weak.lock();
            if (screen && screen->courseDetailsInfo() && screen->courseDetailsInfo()->html5WebViewHeight != builtHeight)
                screen->createCourseDetailsCell();
        });
    };

    // Brings the favourite button in line with the record, which a reload may have replaced.
    if (const auto& favorite = favoriteButton())
        favorite->setIsFavorite(info->isCollected);
    headerCell_ = cell;
    tableView()->setTableHeaderView(cell);
    tableView()->reloadData();
}

void LumoCourseDetailsViewController::sendReadCourseReports()
{
    // Once per screen: a rebuilt header reports nothing again.
    if (readReportsSent_)
        return;
    // Set before anything is sent, so that a header rebuilt by an observer of the notification
    // below cannot send the reports twice.
    readReportsSent_ = true;
    const auto info = courseDetailsInfo();
    const foundation::Value course(courseId());
    AppDelegateManager::modityJSONDataWithValue("", course, NSDateTimestamp::timestampString());
    auto& center = foundation::NotificationCenter::defaultCenter();
    if (courseId().hasValue())
        center.post(NotificationSendReaded, foundation::NotificationObject::fromSender(this));

    // The id in the record is preferred; the screen's own id serves when there is no record.
    const LumoItemCompletion::CourseActivity courseActivity{
        lumoExamBackTypeTag, info ? info->courseId : courseId(), activityId};
    // The activity data goes along only for actType 5. It is a pointer to a local, valid just for
    // the duration of this call.
    LumoItemCompletion::report(LumoItemCompletion::Finished::CourseShownRead, activityCompleteInfo.get(),
        actType == 5 ? &courseActivity : nullptr);
}

// --- Opening the course ---------------------------------------------------------------------------

std::string LumoCourseDetailsViewController::openCourse(const std::shared_ptr<kit::ViewController>& viewer, bool animated)
{
    const auto info = courseDetailsInfo();
    if (!info)
        return {};
    const auto type = info->originResourceType;
    // Counted from the tap, before it is known whether a viewer can be opened. Video and audio are
    // absent here because their header callbacks deal with study.
    if (detailsViewerType(type))
        startStudyTimer();
    auto* navigation = navigationController();
    if (viewer) {
        // A navigation controller cannot be pushed onto another one, so it is presented over the
        // screen; any other viewer goes onto the stack.
        if (std::dynamic_pointer_cast<kit::NavigationController>(viewer))
            presentViewController(viewer, true);
        else if (navigation)
            navigation->pushViewController(viewer, animated);
        return {};
    }
    // Reached only when the header offered no viewer: what is left is a stored copy of the course,
    // and without one the tap opens nothing.
    auto record = LumoDownloadedFileManager::sharedManager().downloadFileWithCourseId(courseId());
    if (!record)
        return {};
    // No screen is opened for a video; the caller gets the path of the stored file, whether or not
    // the record is marked as downloaded.
    if (type == DetailsCourseType::kTypeVideo)
        return LumoDownloadDetailViewController::getDownloadFileFilePathForDownloadFileInfo(*record);
    // Only a downloaded course is opened from its files, and only in a viewer of its own: the
    // text and the audio play in the header. Downloaded page images open as on the offline screen.
    if (!info->isDownloadedCourse || !detailsViewerType(type))
        return {};
    // May yield no viewer, in which case the tap ends without a change of screen.
    auto offline = LumoDownloadDetailViewController::clickCourseDetailsForDownloadFileInfo(*record, *info);
    if (offline && navigation)
        navigation->pushViewController(offline, animated);
    return {};
}

// --- Study time -----------------------------------------------------------------------------------

void LumoCourseDetailsViewController::startStudyTimer()
{
    // Takes the same record and activity context as the learned report, so that both speak of the
    // same course and activity.
    timeRecord_.startRecordCourseReadedWithCourseInfo(
        courseDetailsInfo(), activityCompleteInfo, actType, lumoExamBackTypeTag, activityId);
}

void LumoCourseDetailsViewController::stopStudyTimer() { timeRecord_.stopRecordCourseForIncTime(); }

void LumoCourseDetailsViewController::courseTypeForIncTime()
{
    // Stopping and starting the timer leaves this count alone: three ticks in one viewer and two
    // more after reopening it make five.
    ++timerIndex_;
    TotalTime_ = static_cast<double>(timerIndex_);
    const auto info = courseDetailsInfo();
    if (!info)
        return;
    const auto type = info->originResourceType;
    // Tests a range, so it depends on the numeric order of the type constants; a constant moved or
    // added between these two changes which courses are learned by ticks.
    if (type >= DetailsCourseType::kTypeImage && type <= DetailsCourseType::kTypeHtml5Page) {
        // Equality, not "at least": the count passes this value once, so the report is sent once
        // however long the viewer stays open.
        if (timerIndex_ == kLearnedTicks)
            courseLearned();
    } else if (type == DetailsCourseType::kTypeVideo || type == DetailsCourseType::kTypeAudio) {
        // Past half of the length: at 120 seconds, tick 60 is not more than 60 and tick 61
        // reports. The condition stays true from then on, so isVideoBeyond_ holds back the
        // repeats.
        if (static_cast<double>(timerIndex_) > videoTime_ / 2 && !isVideoBeyond_) {
            isVideoBeyond_ = true;
            courseLearned();
        }
    }
}

void LumoCourseDetailsViewController::courseLearned()
{
    showLotteryButton();
    // Not kept: a report must reach the service also when the user leaves at once.
    timeRecord_.haveLearnedCourseWithCourseInfo(
        courseDetailsInfo(), activityCompleteInfo, actType, lumoExamBackTypeTag, activityId);
}

void LumoCourseDetailsViewController::showLotteryButton()
{
    const foundation::Number noObject{};
    const auto& context = activityCompleteInfo;
    long codeIndex = 0;
    // The tag of the opening screen picks the code and the object. Tags 3 and 5 send 5 with the
    // course id, tag 4 sends 10 with activityId_NotResult, tag 7 sends 10 with activityId, and
    // other tags send 0 with the course id. Without an activity context, tags 4 and 7 send an
    // empty number.
    foundation::Value object(courseId());
    switch (lumoExamBackTypeTag) {
    case 3:
    case 5:
        codeIndex = 5;
        break;
    case 4:
        codeIndex = 10;
        object = foundation::Value(context ? context->activityId_NotResult : noObject);
        break;
    case 7:
        codeIndex = 10;
        object = foundation::Value(context ? context->activityId : noObject);
        break;
    default:
        break;
    }
    keepTransfer(LumoLotteryManager::showLotteryButton(self(), LumoCommonMethod::IntegerTransformString(codeIndex), object));
    // Runs with every request for the button, so for a course already read it is called right
    // after loading as well; the owner must cope with more than one call.
    if (courseReadedCallBack)
        courseReadedCallBack();
}

void LumoCourseDetailsViewController::recordClick()
{
    // Both handlers are empty because the outcome changes nothing on the screen. The transfer is
    // kept, so it ends with the screen.
    keepTransfer(LumoSharedRequestForCourse::RecodeClickWithInterfaceType(
        3, foundation::Value(courseId()), [](const foundation::Json&) {}, [](const net::Error&, bool) {}));
}

// --- Coins ----------------------------------------------------------------------------------------

std::string LumoCourseDetailsViewController::coinName()
{
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    // Empty when the configuration or its organisation part is not there; the dialog texts then
    // simply lack the name.
    return firstPage && firstPage->orgConfig ? firstPage->orgConfig->coinName.str() : std::string();
}

void LumoCourseDetailsViewController::cirlesDeleteViewWithTitle(const std::string& title, const std::string& desc)
{
    // A reload can bring the details again while the dialog is still up; dismissing the old one
    // keeps two from lying on top of each other.
    if (deleteView_ && deleteView_->superview())
        deleteView_->dismiss();
    std::weak_ptr<LumoCourseDetailsViewController> weak = self();
    // The screen owns the dialog and the dialog holds these blocks, so a strong capture would keep
    // both alive.
    deleteView_ = LumoCirlesDeleteView::deleteWithSize(
        kCoinDialogSize, title, desc, LumoLocalizedString::localized("确定"), LumoLocalizedString::localized("取消"),
        [weak] {
            if (auto screen = weak.lock())
                screen->spendCoins();
        },
        [weak] {
            if (auto screen = weak.lock())
                screen->leaveUnpaid();
        });
    deleteView_->show();
}

void LumoCourseDetailsViewController::spendCoins()
{
    const auto info = courseDetailsInfo();
    if (!info)
        return;
    // An overlay left from something else goes first; setProgressHUD below drops the reference to
    // it, and it could not be removed afterwards.
    if (const auto& shown = progressHUD())
        shown->removeFromSuperview();
    setProgressHUD(LumoCommonMethod::progressHudWith(LumoLocalizedString::localized(kPayingText)));
    std::weak_ptr<LumoCourseDetailsViewController> weak = self();
    // Shared by the success and failure handlers. Clearing the member as well as the view lets a
    // second call, or one after the screen is gone, do nothing.
    auto removeOverlay = [weak] {
        auto screen = weak.lock();
        if (!screen || !screen->progressHUD())
            return;
        screen->progressHUD()->removeFromSuperview();
        screen->setProgressHUD(nullptr);
    };
    // A failed request only takes the overlay away. The dialog is not touched, and no study
    // starts, since coinAnswer is reached on success alone.
    keepTransfer(LumoShareRequestForCoin::postVirtualSpendCoin4ObjectType(foundation::Value(kSpendObjectType),
        foundation::Value(courseId()), foundation::Value(info->title), foundation::Value(info->price),
        [weak, removeOverlay](const foundation::Json& answer) {
            removeOverlay();
            if (auto screen = weak.lock())
                screen->coinAnswer(answer);
        },
        [removeOverlay](const net::Error&, bool) { removeOverlay(); }));
}

void LumoCourseDetailsViewController::coinAnswer(const foundation::Json& answer)
{
    if (!deleteView_)
        return;
    const foundation::JsonReader reader(answer);
    // Three outcomes in order: a flag other than 1 is shown as a network problem, the result
    // kNoEnoughMoney as a lack of coins, and any other result with flag 1 counts as paid.
    if (reader["flag"].integerValue() != 1) {
        deleteView_->setDescrptionString(LumoLocalizedString::localized(kNoNetworkText));
        return;
    }
    if (reader["result"].stringValue() == kNoEnoughMoney) {
        deleteView_->setDescrptionString(LumoLocalizedString::localizedFormat("亲，%@不够了，赶紧去兑换啦！", {coinName()}));
        // Trying again cannot help without more coins, so only cancel remains, which leads to
        // leaveUnpaid.
        deleteView_->removeOkButtonShowCancelButton();
        return;
    }
    deleteView_->dismiss();
    // The start that detailsArrived held back for a text with a price. The other types start when
    // their viewer or player is used.
    if (const auto info = courseDetailsInfo(); info && info->originResourceType == DetailsCourseType::kTypeText)
        startStudyTimer();
}

void LumoCourseDetailsViewController::leaveUnpaid()
{
    stopStudyTimer();
    // The calling block holds a locked pointer to the screen, so deleteView_ can still be reached
    // below even if the stack lets the screen go here.
    popScreen();
    if (deleteView_)
        deleteView_->dismiss();
}

// --- Leaving --------------------------------------------------------------------------------------

void LumoCourseDetailsViewController::clickBackBarButtonItem(kit::Button&)
{
    const auto info = courseDetailsInfo();
    // No question for a course already read or studied for at least kLearnedTicks; TotalTime_
    // holds the tick count or the seconds a video reported.
    if ((info && info->isReaded) || TotalTime_ >= static_cast<double>(kLearnedTicks)) {
        back();
        return;
    }
    const auto cache = LumoConfig::sharedConfig().localConfig()->localCacheConfig;
    // The moment until which the user asked not to be questioned. Without a cache it is an empty
    // number.
    const foundation::Number silentUntil = cache ? cache->timestampForCourse() : foundation::Number();
    // Nothing left of the silent period means the question is shown; while time remains, the
    // screen closes directly.
    if (LumoSandglass::someTimeLeftWithTimestamp(foundation::Value(silentUntil)) <= 0)
        showAlertView();
    else
        back();
}

void LumoCourseDetailsViewController::showAlertView()
{
    // The box shows unticked, so the choice starts unticked too.
    isSelected_ = false;
    leaveAlert_ = kit::AlertController::alert(LumoLocalizedString::localized(kDialogTitle),
        LumoLocalizedString::localized(kLeaveMessage), LumoLocalizedString::localized("确定"),
        {LumoLocalizedString::localized("取消")});
    // alertClickedButton checks this tag, so that it answers no other alert.
    leaveAlert_->setTag(kLeaveAlertTag);

    auto accessory = std::make_shared<kit::View>(kit::Rect{0, 0, 270, 30});
    accessory->setBackgroundColor(graphics::Color::clear());
    // A half-transparent disc behind the tick box: a radius of 8 on a side of 16 makes it round.
    // It is added before the check box and so lies beneath it.
    auto circle = std::make_shared<kit::View>(kit::Rect{31, 2, 16, 16});
    circle->setBackgroundColor(graphics::Color::white());
    circle->setAlpha(0.5);
    circle->layer().setCornerRadius(8);
    accessory->addSubview(circle);
    auto checkBox = std::make_shared<CheckBox>(kit::Rect{30, 0, 100, 20});
    checkBox->setTag(kSilenceCheckBoxTag);
    checkBox->setTitle(LumoLocalizedString::localized(kSilenceTitle));
    checkBox->setDelegate(std::weak_ptr<CheckBoxDelegate>(self()));
    accessory->addSubview(checkBox);
    leaveAlert_->setAccessoryView(accessory);

    leaveAlert_->setDelegate(self());
    leaveAlert_->show();
}

// There is one box, so its index is ignored; the choice takes effect only when the alert is
// confirmed.
void LumoCourseDetailsViewController::handleAccordingIndex(long, bool selected) { isSelected_ = selected; }

void LumoCourseDetailsViewController::alertClickedButton(kit::AlertController& alert, long index)
{
    // Button 0 leaves. With any other button the screen stays, and a ticked box is not remembered.
    if (alert.tag() != kLeaveAlertTag || index != 0)
        return;
    // Stores an end time in milliseconds, the present time plus the silent period, which
    // clickBackBarButtonItem compares at the next attempt to leave.
    if (isSelected_)
        if (const auto cache = LumoConfig::sharedConfig().localConfig()->localCacheConfig)
            cache->setTimestampForCourse(foundation::Number(
                static_cast<long long>(NSDateTimestamp::timestampMillisecond()) + kSilenceMilliseconds));
    back();
}

void LumoCourseDetailsViewController::back()
{
    // The timer and the observer go before the pop: something else may still hold the screen
    // afterwards, and it must neither count study time nor reload.
    stopStudyTimer();
    stopObservingRefresh();
    popScreen();
}

void LumoCourseDetailsViewController::popScreen()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // The root of a stack of its own (a course opened from a notification): back closes the stack.
    if (navigation->viewControllers().size() == 1 && navigation->presentingViewController()) {
        navigation->dismissViewController(true);
        return;
    }
    navigation->popViewController(true);
}

// --- Related courses ------------------------------------------------------------------------------

void LumoCourseDetailsViewController::didSelectRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto& sections = sectionInfos();
    if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= sections.size())
        return;
    // Rows of other sections, such as comments, do nothing here.
    if (sections[static_cast<std::size_t>(indexPath.section)]->sectionType != LumoBaseCommentSectionInfo::RelatedItems)
        return;
    const auto& courses = relateCourseInfos();
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= courses.size())
        return;
    // The list holds rows of a base type; one that is not a course, or is null, gives null and the
    // tap is dropped below.
    const auto course = std::dynamic_pointer_cast<LumoCourseInfo>(courses[static_cast<std::size_t>(indexPath.row)]);
    auto* navigation = navigationController();
    if (!course || !navigation)
        return;
    // The new screen gets only the id and the related courses tag. The activity context of this
    // screen is not handed on, so study there is not reported for this activity.
    auto details = initWithCourseId(course->courseId);
    details->lumoExamBackTypeTag = kRelatedCoursesTag;
    details->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(details, true);
}

void LumoCourseDetailsViewController::clickSectionHeaderViewWithType(unsigned long sectionType)
{
    if (sectionType != LumoBaseCommentSectionInfo::RelatedItems)
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(LumoRelateCourseViewController::initWithCourseId(courseId()), true);
}

void LumoCourseDetailsViewController::clickLumoRelateCourseCellMoreButton(kit::View&)
{
    // The cell's button and the section header lead to the same list; going through one method
    // keeps them alike.
    clickSectionHeaderViewWithType(LumoBaseCommentSectionInfo::RelatedItems);
}

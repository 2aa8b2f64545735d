/*
 * Loads one material, shows its header above the comments, opens its content and decides when it
 * counts as read. viewDidLoad requests the detail; the answer becomes the shared course record,
 * from which the table header is built. Taps in that header return here as delegate calls and lead
 * to a viewer, the player or the reward screen. Two separate paths end in sendReadMark: a
 * one-second timer for content that is read or heard, and playback polling for video. Callbacks
 * that may arrive late hold the screen weakly and do nothing once it is gone.
 */
#include "library/LumoGrassRootsInformationDetailsViewController.h"

#include "foundations/library/LumoSharedRequestForGrassRoots.h"

#include "foundations/circles/LumoDiscussSubjectInfo.h"
#include "foundations/comment/LumoCommentInputView.h"
#include "foundations/comment/LumoCouresRewardButton.h"
#include "foundations/comment/LumoRewardViewController.h"
#include "foundations/course/viewers/LumoCourseImageViewController.h"
#include "foundations/course/viewers/LumoCourseMovieViewController.h"
#include "foundations/course/viewers/LumoCoursePPTViewController.h"
#include "foundations/course/viewers/LumoCourseWebViewController.h"
#include "foundations/course/viewers/LumoCourseWordViewController.h"
#include "media/players/MPMoviePlayerControllerCurrentPlaybackTimeMonitor.h"

#include "api/LumoSharedRequestForComment.h"
#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/session/LoginResultInfo.h"
#include "storage/LumoDraftDatabase.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"

#include <algorithm>

namespace {

// Registers the class during static initialisation; the comma expression turns the call into a
// value that can initialise a constant. The constructor mentions the constant so that it counts as
// used.
const bool lumoGrassRootsDetailRegistered
    = (foundation::registerClasses<LumoGrassRootsInformationDetailsViewController>(), true);

using Detail = LumoGrassRootsInformationDetailsViewController;
using Type = LumoCourseDetailsInfo;

// The text is a localisation key, not the final wording, so the message constants passed here must
// match the keys of the string table.
void toast(const char* text) { LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized(text)); }

} // namespace

// Composers of target type 0: titled "资料观点", without the anonymity switch.
Detail::LumoGrassRootsInformationDetailsViewController() : LumoCourseBaseDetailsViewController(0)
{
    (void)lumoGrassRootsDetailRegistered;
}

// The callbacks hold only weak references, so they could not reach a destroyed screen, but the
// timer, the polling and the observer would stay registered without this.
Detail::~LumoGrassRootsInformationDetailsViewController()
{
    if (timeRecoder_)
        timeRecoder_->invalidate();
    if (watchedPlayer_)
        MPMoviePlayerControllerCurrentPlaybackTimeMonitor::endPlayerPolling(watchedPlayer_);
    if (finishedToken_)
        foundation::NotificationCenter::defaultCenter().removeObserver(finishedToken_);
}

std::shared_ptr<Detail> Detail::initLibraryId(const foundation::Number& libraryId)
{
    auto screen = std::make_shared<Detail>();
    screen->setCommentOrderType(1);
    screen->setIsNeedShowCommentNumber(true);
    screen->setCourseId(libraryId);
    screen->isCreateNewInfo = false;
    return screen;
}

std::shared_ptr<Detail> Detail::initWithArguments(const foundation::Json& arguments)
{
    const foundation::JsonReader reader(arguments);
    auto screen = initLibraryId(reader["libraryId"].number());
    // Overrides the false set by initLibraryId. In this file the flag only changes which message a
    // failed material shows.
    screen->isCreateNewInfo = reader["isCreateNewInfo"].boolValue();
    screen->setIsShowMySpaceEditButton(reader["isShowMySpaceEditButton"].boolValue());
    return screen;
}

// Needs a shared owner, so it must not be called from the constructor or the destructor.
std::shared_ptr<Detail> Detail::self() { return std::static_pointer_cast<Detail>(shared_from_this()); }

void Detail::viewDidLoad()
{
    LumoCourseBaseDetailsViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized(kTitle));
    setSectionTitle(LumoLocalizedString::localized(kSectionTitle));
    tableView()->setBackgroundColor(kBackgroundColor);
    selectStyleNone(true);
    // The comment request carries no pictures, so the composers offer none.
    if (commentInputView())
        commentInputView()->setCanReplyImg(false);
    if (commentReplyInputView())
        commentReplyInputView()->setCanReplyImg(false);
    navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({long(kBackItemType)}, self()));
    requestDetailsInfo();
}

void Detail::viewWillDisappear(bool animated)
{
    LumoCourseBaseDetailsViewController::viewWillDisappear(animated);
    // Posted on each disappearance, also when a viewer is pushed on top, so audio is told to stop
    // even though the read count goes on.
    foundation::NotificationCenter::defaultCenter().post(kAudioStopNotification);
}

void Detail::viewDidDisappear(bool animated)
{
    LumoCourseBaseDetailsViewController::viewDidDisappear(animated);
    // Popped (no longer on a stack): a material left early is not read. A viewer pushed on top
    // leaves the screen on its stack and the count running.
    kit::NavigationController* navigation = navigationController();
    // Compares by identity, so another detail screen on the same stack does not count as this one.
    // Without a navigation controller the screen is treated as popped.
    const bool onStack = navigation
        && std::any_of(navigation->viewControllers().begin(), navigation->viewControllers().end(),
            [this](const auto& screen) { return screen.get() == this; });
    if (!onStack)
        stopTimeRecoder();
}

// --- Detail -------------------------------------------------------------------------------------

void Detail::requestDetailsInfo()
{
    // The answer is bound weakly to the screen, so one that arrives after its release is dropped.
    transfers_.keep(LumoSharedRequestForGrassRoots::GetGrassRootsDetailInformationWithId(foundation::Value(courseId()),
        foundation::bindWeak(self(), [this](const foundation::Json& json) { parseDetailsInfoWithJosn(json); }),
        [](const net::Error&, bool) {}));
}

void Detail::parseDetailsInfoWithJosn(const foundation::Json& json)
{
    const foundation::Json& result = foundation::JsonReader(json)["result"].json();
    // A result that is missing or not an object becomes an empty object, so the record is still
    // created and the code below can read it without a null check.
    setCourseDetailsInfo(LumoCourseDetailsInfo::initWithDictionary(result.is_object() ? result : foundation::Json::object()));
    const auto& info = courseDetailsInfo();
    // State 1 goes straight on to the header. States 2, 3 and 4 show a message and return to the
    // materials tab; state 2 is worded as a failed upload for a newly created material and as a
    // failed load otherwise. Any other value shows no message.
    if (info->ossState != 1) {
        const char* message = nullptr;
        switch (info->ossState) {
        case 2: message = isCreateNewInfo ? kUploadFailed : kLoadFailed; break;
        case 3: message = kConverting; break;
        case 4: message = kWaiting; break;
        default: break;
        }
        if (message) {
            toast(message);
            pushInfoListViewController();
        }
    }
    createTableViewHeaderView();
    // Plain text has no viewer in the tap handler, so its count has to start here; other types
    // start theirs when a viewer opens or the audio is ready.
    if (info->originResourceType == Type::kTypeText)
        startTimeRecoder();
}

void Detail::createTableViewHeaderView()
{
    // Each parsed answer builds a new header and replaces the former one, because a header cannot
    // be refilled.
    detailsHeaderView_ = LumoGrassRootsInfoDetailsHeaderView::initWithCourseDetailInfo(courseDetailsInfo());
    detailsHeaderView_->delegate = std::static_pointer_cast<LumoGrassRootsInfoDetailsHeaderViewDelegate>(self());
    tableView()->setTableHeaderView(detailsHeaderView_);
    tableView()->reloadData();
    // The screen owns the header and the header owns this callback, so a strong capture would keep
    // both alive.
    std::weak_ptr<Detail> weak = self();
    detailsHeaderView_->playAudioBlcok = [weak](LumoCourseControlView&) {
        if (auto screen = weak.lock())
            screen->startTimeRecoder();
    };
}

void Detail::pushInfoListViewController()
{
    kit::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // A copy of the stack, so the index and the screen taken from it below refer to the same list.
    const auto stack = navigation->viewControllers();
    const std::size_t index = LumoCommonMethod::getViewControllerIndexWithName(kModuleClassName, stack);
    // An index outside the stack means the materials tab is not on it, and the screen then stays
    // where it is.
    if (index < stack.size())
        navigation->popToViewController(stack[index].get(), true);
}

// --- Read count ---------------------------------------------------------------------------------

void Detail::startTimeRecoder()
{
    const auto& info = courseDetailsInfo();
    // Makes repeated calls harmless: opening a second viewer neither restarts nor doubles a
    // running count, and a material already read or already counted to the end gets no new timer.
    if (!info || info->readFalg || timeRecoder_ || countFinished_)
        return;
    std::weak_ptr<Detail> weak = self();
    // One tick stands for one second of reading, so changing the interval would change the meaning
    // of kReadSeconds.
    timeRecoder_ = foundation::Timer::scheduledInDefaultMode(1.0, true, [weak](foundation::Timer&) {
        if (auto screen = weak.lock())
            screen->readedTimeRecoder();
    });
}

void Detail::stopTimeRecoder()
{
    if (!timeRecoder_)
        return;
    // Clearing the pointer matters as much as invalidating: startTimeRecoder and isCounting take a
    // non-null timer as a running one. readedTime_ is kept, so a count stopped at 6 would need 9
    // more ticks after a restart.
    timeRecoder_->invalidate();
    timeRecoder_.reset();
}

void Detail::readedTimeRecoder()
{
    // Counts first and compares afterwards: ticks 1 to 14 return here and the 15th goes on.
    if (++readedTime_ < kReadSeconds)
        return;
    stopTimeRecoder();
    // Set because the record's readFalg is not changed here; without it, opening another viewer
    // would start a new timer and send a second mark.
    countFinished_ = true;
    sendReadMark();
}

// Shared by the timer and the video path. It does no duplicate check of its own, so callers must
// guard it with countFinished_ or isplayBackTimeMonitor_.
void Detail::sendReadMark()
{
    const auto& info = courseDetailsInfo();
    if (!info)
        return;
    // Sent once; the answer is not read and the request outlives the screen.
    LumoSharedRequestForGrassRoots::ReadedLibraryByLibraryId(
        foundation::Value(info->libraryId), [](const foundation::Json&) {}, [](const net::Error&, bool) {});
}

void Detail::watchPlayback(const std::shared_ptr<devices::MoviePlayerController>& player)
{
    if (!player)
        return;
    // Kept so that the finish handler and the destructor can end the polling for this player.
    watchedPlayer_ = player;
    std::weak_ptr<Detail> weak = self();
    MPMoviePlayerControllerCurrentPlaybackTimeMonitor::currentTimeMonitor(player, [weak](long counted, long duration) {
        auto screen = weak.lock();
        if (!screen || !screen->courseDetailsInfo())
            return;
        // Integer division: for a video of 91 seconds the half is 45, so the mark goes out once 46
        // are counted. The flag is set before sending, so later polls of the same playback send
        // nothing.
        if (counted > duration / 2 && !screen->courseDetailsInfo()->readFalg && !screen->isplayBackTimeMonitor_) {
            screen->isplayBackTimeMonitor_ = true;
            screen->sendReadMark();
        }
    });
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Only one token is stored, so the former observer has to be removed before its token is
    // overwritten.
    if (finishedToken_)
        center.removeObserver(finishedToken_);
    finishedToken_ = center.addObserver(
        devices::MoviePlayerController::PlaybackDidFinishNotification,
        [weak](const foundation::Notification&) {
            if (auto screen = weak.lock())
                screen->movieFinishedCallback();
        },
        foundation::NotificationObject(player));
}

// Ends the watch on one playback. Clearing the flag lets the next video opened send a mark of its
// own while the record is still unread, and the zero token tells the destructor that no observer
// is left.
void Detail::movieFinishedCallback()
{
    if (watchedPlayer_)
        MPMoviePlayerControllerCurrentPlaybackTimeMonitor::endPlayerPolling(watchedPlayer_);
    isplayBackTimeMonitor_ = false;
    if (finishedToken_)
        foundation::NotificationCenter::defaultCenter().removeObserver(finishedToken_);
    finishedToken_ = 0;
}

// --- Content ------------------------------------------------------------------------------------

bool Detail::isWebAddress(const std::string& address)
{
    const std::string lower = foundation::lowercased(address);
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

void Detail::didClickMiddleImageWithCourseDetailsResType(unsigned long long type)
{
    const auto& info = courseDetailsInfo();
    kit::NavigationController* navigation = navigationController();
    if (!info)
        return;
    std::shared_ptr<kit::ViewController> viewer;
    switch (type) {
    case Type::kTypeVideo: {
        auto movie = LumoCourseMovieViewController::initWithUrlString(info->resourceUrl.str());
        // Watching is set up before playback starts, so the polling and the finish observer are in
        // place from the first second. The case returns without starting the timer, since a video
        // is marked by its half-way point instead.
        watchPlayback(movie->moviePlayer());
        movie->playMovie();
        return;
    }
    case Type::kTypeImage:
        viewer = LumoCourseImageViewController::initWithImageUrlString(info->resourceUrl.str());
        break;
    case Type::kTypeSlides:
    case Type::kTypePdf:
        // This viewer shows itself and needs no push, so the count is started here and the common
        // ending is skipped.
        LumoCoursePPTViewController::showWithImageUrlStrings(info->targetResourceUrls, info->title.str());
        startTimeRecoder();
        return;
    case Type::kTypeHtmlPackage:
        viewer = LumoCourseWordViewController::initWithUrlString(info->targetResourceUrl.str());
        break;
    case Type::kTypeWebLink:
        // An address that fails the check leaves the viewer null, so nothing is pushed and no
        // count starts. A web link is read from resourceUrl, an HTML5 page from targetResourceUrl.
        if (isWebAddress(info->resourceUrl.str()))
            viewer = LumoCourseWebViewController::initWithUrlString(info->resourceUrl.str());
        break;
    case Type::kTypeHtml5Page:
        if (isWebAddress(info->targetResourceUrl.str()))
            viewer = LumoCourseWebViewController::initWithUrlString(info->targetResourceUrl.str());
        break;
    default:
        break;
    }
    if (!viewer || !navigation)
        return;
    viewer->setTitle(info->title.str());
    navigation->pushViewController(viewer, false);
    // Reached only after a push, so content that could not be shown is not counted as read.
    startTimeRecoder();
}

// --- Reward, back, comments ---------------------------------------------------------------------

void Detail::didClickToRewardWithButton(LumoCouresRewardButton& button, const std::shared_ptr<LumoCourseDetailsInfo>& info)
{
    if (!info)
        return;
    const auto session = LoginResultInfo::sharedLoginResult();
    // Without a session the own id is 0.
    const long long me = session ? session->userId.integerValue() : 0;
    if (info->user && info->user->userId.integerValue() == me) {
        toast(kOwnReward);
        return;
    }
    kit::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // The reward screen works on a discussion subject, so the material is repackaged as one: its
    // id becomes the subject id and its reward number is passed as text.
    auto subject = std::make_shared<LumoDiscussSubjectInfo>();
    subject->offeredCoinNums = foundation::Text(std::to_string(info->rewardNumber.integerValue()));
    subject->user = info->user;
    subject->subjectId = info->libraryId;
    subject->title = info->title;
    auto reward = std::make_shared<LumoRewardViewController>();
    reward->rewardType = LumoRewardOffer::Material;
    reward->subjectInfo = subject;
    reward->setTitle(LumoLocalizedString::localizedFormat("打赏%@", {info->user ? info->user->realName.str() : std::string()}));
    // The reward screen reports back later, when the button may already be gone; held weakly, it
    // is updated only if it still exists.
    std::weak_ptr<LumoCouresRewardButton> weakButton
        = std::dynamic_pointer_cast<LumoCouresRewardButton>(button.shared_from_this());
    reward->blkcallBack = [weakButton](const std::string& total) {
        if (auto rewarded = weakButton.lock()) {
            rewarded->setIsPraised(true);
            rewarded->setStrReward(total);
        }
    };
    navigation->pushViewController(reward, true);
}

void Detail::clickBarButtonItem(kit::Button&, unsigned long type)
{
    // When opened with the edit button flag, back returns to the materials tab rather than to the
    // previous screen. Other item types fall through to a plain pop.
    if (type == kBackItemType && isShowMySpaceEditButton()) {
        pushInfoListViewController();
        return;
    }
    if (kit::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
}

void Detail::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Target and order are captured by value, so the request uses the settings from the time of
    // this call.
    const foundation::Value targetId(courseId());
    const auto order = static_cast<long long>(commentOrderType());
    std::weak_ptr<Detail> weak = self();
    // queryPage supplies the page number and the two outcome handlers; this lambda only issues the
    // request for that page.
    queryPage(isLoadMore, [weak, targetId, order](std::int64_t page, PageSuccess success, PageFailure failure) {
        // Clearing the stored overlay after hiding it turns a further call into a no-op.
        auto hideOverlay = [weak] {
            auto screen = weak.lock();
            if (screen && screen->progressHUD()) {
                screen->progressHUD()->hide(false);
                screen->setProgressHUD(nullptr);
            }
        };
        auto transfer = LumoSharedRequestForComment::GetCommentListWithTargetType(
            kCommentTargetType, targetId, order, page,
            [hideOverlay, success = std::move(success)](const foundation::Json& answer) {
                // The overlay goes away before the page is handled, on success and on failure
                // alike, so neither outcome leaves it covering the list.
                hideOverlay();
                success(answer);
            },
            [hideOverlay, failure = std::move(failure)](const net::Error& error, bool reachable) {
                hideOverlay();
                failure(error, reachable);
            });
        if (auto screen = weak.lock())
            screen->transfers_.keep(std::move(transfer));
    });
}

void Detail::commentInputViewDidFinishEditing(
    LumoCommentInputView& view, const std::string& content, const std::optional<std::vector<std::string>>&)
{
    const bool isReply = view.isReply();
    // A reply names the comment it answers; a top-level comment sends an empty value as its
    // parent.
    const foundation::Value parentId = isReply ? foundation::Value(view.replyCommentId()) : foundation::Value();
    // Copied now because the handlers run later and must not depend on the composer view, which is
    // only borrowed for this call.
    const foundation::Text topicId = view.topicId();
    const foundation::Text commentId = view.commentId();
    std::weak_ptr<Detail> weak = self();
    transfers_.keep(LumoSharedRequestForComment::PublishCommentWithTargetType(kCommentTargetType,
        foundation::Value(courseId()), parentId, foundation::Value(content),
        [weak, isReply, topicId, commentId](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            // The stored draft is deleted only after a successful answer, from the reply or the
            // comment table to match what was sent. A failure leaves it in place, and so does an
            // answer that arrives after the screen is gone.
            screen->commentSuccessWithJson(answer, isReply);
            checkOnDeleteRowWithTableName(
                isReply ? LumoDraftDatabase::kDateBaseReplyListName : LumoDraftDatabase::kDateBaseCommentsListName,
                topicId, commentId);
        },
        [weak, isReply](const net::Error& error, bool) {
            if (auto screen = weak.lock())
                screen->commentFailureWithError(error, isReply);
        }));
}

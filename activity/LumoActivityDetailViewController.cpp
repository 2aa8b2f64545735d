/*
 * Shows an activity as a header above its comments and opens the activity's content. A join tap
 * goes through the header's own check and comes back to ActivityHeaderDidClick, which chooses an
 * exam, course or link by the item's type. Opened pages report back through callbacks that grey
 * the join button or show the lottery entry. Comments are paged through the list base into
 * messageListInfos, and the composer's posts go out from here. The item, opening tag and flow
 * context must be set before the view loads, as the header takes them over then.
 */
#include "activity/LumoActivityDetailViewController.h"

#include "activity/LumoActivityOpeners.h"
#include "activity/internal/ActivityValues.h"
#include "foundations/activity/LumoActivityCodes.h"
#include "foundations/activity/LumoFlowScreen.h"

#include "foundations/exam/records/ExamActivityInfo.h"
#include "foundations/points/LumoLotteryManager.h"

#include "api/LumoSharedRequestForComment.h"
#include "app/common/LumoScreenMakers.h"
#include "app/helpers/LumoLocalizedString.h"
#include "shell/AppDelegateManager.h"
#include "storage/LumoDraftDatabase.h"
#include "ui/lists/LumoSectionHeaderView.h"
#include "ui/screens/LumoCourseTypeBaseViewController.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Class.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/overlays/ProgressHUD.h"

namespace {

using activityvalues::argumentOf;
using activityvalues::hasTakenPart;
using activityvalues::kCourseDetailsClassName;
using activityvalues::kCourseWebClassName;
using activityvalues::kExamDetailClassName;
using activityvalues::resultOf;
using activityvalues::valueOf;

const bool lumoActivityDetailRegistered = (foundation::registerClasses<LumoActivityDetailViewController>(), true);

constexpr const char* kRefreshNotification = "NotificationCourseActivityRefresh";

} // namespace

LumoActivityDetailViewController::~LumoActivityDetailViewController()
{
    // Removes the refresh observer, which viewDidLoad registers with this page as its owner.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
    transfers_.cancelAll();
}

// Sets only the id; the remaining inputs are left for the caller to fill before the page is shown.
std::shared_ptr<LumoActivityDetailViewController> LumoActivityDetailViewController::initWithActivityId(
    const foundation::Number& activityId)
{
    (void)lumoActivityDetailRegistered;
    auto page = std::make_shared<LumoActivityDetailViewController>();
    page->activityId = activityId;
    return page;
}

// Needs a page already owned by a shared_ptr, so it cannot be used from the constructor or
// destructor.
std::shared_ptr<LumoActivityDetailViewController> LumoActivityDetailViewController::self()
{
    return std::static_pointer_cast<LumoActivityDetailViewController>(shared_from_this());
}

// The id as the composer and the drafts use it: a missing id gives empty text, while requests take
// the id as a value instead.
foundation::Text LumoActivityDetailViewController::activityText() const
{
    return activityId.isNothing() ? foundation::Text() : foundation::Text(activityId.stringValue());
}

void LumoActivityDetailViewController::viewDidLoad()
{
    LumoFamousTeacherMessageVC::viewDidLoad();
    setTitle(LumoLocalizedString::localized(kTitle));
    navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({1}, self()));

    createActivityView();

    // The board's composer serves as the page's: the message captions, no pictures, drafts kept
    // under the activity.
    const auto& composer = commentInputView();
    composer->setCanReplyImg(false);
    composer->setTopicId(activityText());
    composer->setPlaceholderString(LumoLocalizedString::localized(kComposerPlaceholder));
    composer->setHidden(true);
    checkTimestampWithTipicId(activityText(), {});

    // Held weakly, so the registration does not keep the page alive.
    std::weak_ptr<LumoActivityDetailViewController> weak = self();
    foundation::NotificationCenter::defaultCenter().addObserver(
        kRefreshNotification,
        [weak](const foundation::Notification&) {
            if (auto page = weak.lock())
                page->refreshHeaderView();
        },
        {}, this);

    // The lottery entry appears on loading only for a link activity already taken part in and
    // opened from the activity list, a banner or an advert. In other cases it can still appear
    // later, when the link page calls back.
    const bool lotteryTag = lumoExamBackTypeTag == LumoActivityCodes::kEnterActivityList
        || lumoExamBackTypeTag == LumoActivityCodes::kEnterBanner || lumoExamBackTypeTag == LumoActivityCodes::kEnterAdvert;
    if (headViewInfo && headViewInfo->type.str() == LumoActivityCodes::typeOfKind(LumoActivityCodes::kKindLink)
        && lotteryTag && hasTakenPart(headViewInfo->isPassed))
        showLotteryEntry();
}

// The header gets its own copies of the tag and context pointer, so assigning new ones to the page
// later does not reach it. Its pointer back to the page is weak, which avoids a cycle through the
// table.
void LumoActivityDetailViewController::createActivityView()
{
    headerView_ = LumoActivityDetailHeaderView::initWithSubjectInfo(headViewInfo);
    headerView_->delegate = std::static_pointer_cast<LumoActivityDetailHeaderViewDelegate>(self());
    headerView_->lumoExamBackTypeTag = lumoExamBackTypeTag;
    headerView_->activityCompleteInfo = activityCompleteInfo;
    tableView()->setTableHeaderView(headerView_);
}

// Changes only the colour; the caption and the tap action stay as build made them. Does nothing
// before the header exists.
void LumoActivityDetailViewController::greyJoinButton()
{
    if (headerView_ && headerView_->attendButton())
        headerView_->attendButton()->setBackgroundColor(kJoinedColor);
}

void LumoActivityDetailViewController::refreshHeaderView() { greyJoinButton(); }

void LumoActivityDetailViewController::showLotteryEntry()
{
    if (!headViewInfo)
        return;
    // Kept with the page's other transfers, so it is cancelled when the page goes.
    transfers_.keep(LumoLotteryManager::showLotteryButton(self(), kLotteryObjectType, valueOf(headViewInfo->activityId)));
}

void LumoActivityDetailViewController::clickBackBarButtonItem(kit::Button&)
{
    // The callback runs before the pop, while this page is still on the navigation stack.
    if (showsActivityDetailsCallBack)
        showsActivityDetailsCallBack();
    if (kit::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
}

// --- Opening the content ------------------------------------------------------------------------

void LumoActivityDetailViewController::ActivityHeaderDidClick(
    kit::Button&, const std::shared_ptr<LumoActivityManagerItemInfo>& info, long long passed)
{
    if (!info)
        return;
    const long kind = LumoActivityCodes::kindOfType(info->type.str());
    // Stored before the content is opened, because openLink passes it on to the web page.
    actType = static_cast<unsigned long>(kind);
    switch (LumoActivityCodes::openingOfType(info->type.str())) {
    // Both exam openings share one path, and it is the only one that uses the passed state.
    case LumoActivityCodes::Opening::ExamOrResult:
    case LumoActivityCodes::Opening::ExamOrSurveyResult:
        examWithActivityManagerInfo(info, passed);
        break;
    case LumoActivityCodes::Opening::CourseDetails:
        openCourse(info);
        break;
    case LumoActivityCodes::Opening::WebPage:
        openLink(info);
        break;
    case LumoActivityCodes::Opening::Nothing:
        break;
    }
}

// Fills one opening record and hands it to openExamKind. The record carries callbacks for the two
// later moments: notPassed pushes the exam's detail page, done takes the overlay away.
void LumoActivityDetailViewController::examWithActivityManagerInfo(
    const std::shared_ptr<LumoActivityManagerItemInfo>& info, long long passed)
{
    // Stays null when the page has no navigation controller, which the done callback allows for.
    std::shared_ptr<kit::ProgressHUD> overlay;
    if (kit::NavigationController* navigation = navigationController()) {
        overlay = kit::ProgressHUD::showAddedTo(*navigation->view(), true);
        overlay->setRemoveFromSuperViewOnHide(true);
        overlay->setLabelText(LumoLocalizedString::localized(kLoadingText));
    }
    std::weak_ptr<LumoActivityDetailViewController> weak = self();
    LumoActivityOpeners::ExamOpening opening;
    opening.from = weak;
    opening.item = info;
    opening.context = activityCompleteInfo;
    opening.openingTag = lumoExamBackTypeTag;
    // Comes from the answer the header has just received, not from the item's isPassed, which
    // dates from when the item was loaded.
    opening.passed = hasTakenPart(passed);
    opening.surveyActivityId = info->activityObjId;
    // Keeps the item alive until the exam arrives but holds the page weakly; if the page has gone,
    // nothing is pushed.
    opening.notPassed = [weak, info](const std::shared_ptr<ExamActivityInfo>& exam) {
        auto page = weak.lock();
        if (!page)
            return;
        LumoFlowHandOver handOver;
        handOver.examInfo = exam;
        handOver.activityManaInfo = info;
        handOver.activityCompleteInfo = page->activityCompleteInfo;
        // The opening tag travels as a named argument, the records as a hand-over beside it.
        LumoActivityOpeners::push(page,
            LumoFlowScreen::make(kExamDetailClassName, {{"lumoExamBackTypeTag", page->lumoExamBackTypeTag}}, handOver));
    };
    // Captures the overlay alone, so hiding it does not depend on the page.
    opening.done = [overlay] {
        if (overlay)
            overlay->hide(true);
    };
    transfers_.keep(LumoActivityOpeners::openExamKind(std::move(opening)));
}

// Opens the course named by the item's activityObjId and passes the activity's own id along
// separately.
void LumoActivityDetailViewController::openCourse(const std::shared_ptr<LumoActivityManagerItemInfo>& info)
{
    std::weak_ptr<LumoActivityDetailViewController> weak = self();
    LumoFlowHandOver handOver;
    handOver.activityCompleteInfo = activityCompleteInfo;
    // Called by the course side once the course is read; the join button turns grey without the
    // header being rebuilt.
    handOver.courseRead = [weak] {
        if (auto page = weak.lock())
            page->greyJoinButton();
    };
    auto course = LumoFlowScreen::make(kCourseDetailsClassName,
        {{"courseId", argumentOf(info->activityObjId)}, {"lumoExamBackTypeTag", lumoExamBackTypeTag},
            {"actType", LumoActivityCodes::kKindCourse}, {"activityId", argumentOf(info->activityId)}},
        handOver);
    // Takes the activity's id, not the course's, and runs before the page is pushed.
    AppDelegateManager::insertDateToReadedForCourseId(valueOf(info->activityId));
    LumoActivityOpeners::push(self(), course);
}

void LumoActivityDetailViewController::openLink(const std::shared_ptr<LumoActivityManagerItemInfo>& info)
{
    // Without an address there is no page to open.
    if (info->activityUrl.str().empty())
        return;
    auto made = LumoScreenMakers::makeScreen(
        kCourseWebClassName, {{"urlString", info->activityUrl.str()}, {"title", info->activityName.str()}});
    // A screen of another class skips this setup and is still pushed, just without the activity's
    // ids and callback.
    if (auto* web = dynamic_cast<LumoCourseTypeBaseViewController*>(made.get())) {
        web->activityId = info->activityId;
        // An advert passes the context's activityId, any other opening its activityId_NotResult.
        // Without a context the web page's own value is left as it was.
        if (activityCompleteInfo)
            web->enterObjId = lumoExamBackTypeTag == LumoActivityCodes::kEnterAdvert
                ? activityCompleteInfo->activityId
                : activityCompleteInfo->activityId_NotResult;
        web->lumoExamBackTypeTag = lumoExamBackTypeTag;
        web->actType = actType;
        std::weak_ptr<LumoActivityDetailViewController> weak = self();
        // Set before the page loads: it reports the activity as it loads and then calls this.
        web->LotteryCallBack = [weak] {
            // The web page may outlive this one, so the callback checks that the page still exists
            // before touching its header.
            if (auto page = weak.lock()) {
                page->greyJoinButton();
                page->showLotteryEntry();
            }
        };
    }
    AppDelegateManager::insertDateToReadedForCourseId(valueOf(info->activityId));
    LumoActivityOpeners::push(self(), made);
}

// --- Comments -----------------------------------------------------------------------------------

void LumoActivityDetailViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Copied into the request step, so building the request needs nothing from the page.
    const foundation::Value target = valueOf(activityId);
    std::weak_ptr<LumoActivityDetailViewController> weak = self();
    queryPage(isLoadMore, [weak, target](std::int64_t page, PageSuccess success, PageFailure failure) {
        auto transfer = LumoSharedRequestForComment::GetCommentListWithTargetType(
            kCommentTargetType, target, kNewestOrder, page, std::move(success), std::move(failure));
        // The page is looked up only to store the transfer, which ties the request to the page's
        // lifetime.
        if (auto screen = weak.lock())
            screen->transfers_.keep(std::move(transfer));
    });
}

void LumoActivityDetailViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // A first page replaces the comments, so heights of the old records are dropped. Loading more
    // keeps them, as the earlier rows remain.
    if (!isLoadMore)
        heights_.clear();
    // The list base's page step ends loading more after an empty page.
    takePage(json, isLoadMore, messageListInfos, LumoCommentInfo::initWithDictionary);
}

// Builds a new cell for each call and makes this page its delegate. An index outside the comments
// gives an empty cell.
std::shared_ptr<kit::TableViewCell> LumoActivityDetailViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= messageListInfos.size())
        return std::make_shared<kit::TableViewCell>();
    auto cell = LumoTeaMsgCell::initWithCommentInfo(messageListInfos[std::size_t(indexPath.row)], nullptr);
    cell->setIsChangeReply(false);
    cell->setIsShowLevel(true);
    cell->setDelegate(selfAsComment());
    return cell;
}

// Remembers heights because measuring means building a whole cell. A stored height is used only
// while the record, its expanded state and the table's width are unchanged: expanding a comment or
// rotating to a new width measures it again.
std::optional<double> LumoActivityDetailViewController::heightForRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= messageListInfos.size())
        return 0.0;
    const auto& info = messageListInfos[std::size_t(indexPath.row)];
    const double width = UIViewFrame::width(table);
    // Creates an entry when there is none; its height is not above 0, so the test below fails and
    // the row is measured.
    auto& known = heights_[info.get()];
    if (known.info == info && known.height > 0 && known.expanded == info->isExpand && known.width == width)
        return known.height;
    known = {info, info->isExpand, width, LumoTeaMsgCell::initWithCommentInfo(info, nullptr)->height()};
    return known.height;
}

std::optional<double> LumoActivityDetailViewController::heightForHeader(kit::TableView&, long section)
{
    // Must agree with viewForHeader, which likewise gives a header to section 0 alone.
    return section == 0 ? LumoSectionHeaderView::groupedSectionHeaderViewHeight() : 0.0;
}

std::shared_ptr<kit::View> LumoActivityDetailViewController::viewForHeader(kit::TableView&, long section)
{
    if (section != 0)
        return nullptr;
    auto header = LumoSectionHeaderView::initCourseSectionHeaderViewWithTitle(
        LumoLocalizedString::localized(kSectionTitle), false);
    // The line view is optional, so it is hidden only if the header has one.
    if (header->bottomLineView())
        header->bottomLineView()->setHidden(true);
    return header;
}

// Publishes the composer's text as a comment on the activity, or as a reply when the composer is
// in reply mode. The picture addresses are not sent; they only decide whether a notification
// follows.
void LumoActivityDetailViewController::commentInputViewDidFinishEditing(
    LumoCommentInputView& view, const std::string& content, const std::optional<std::vector<std::string>>& imageUrls)
{
    // Read out of the composer now, because it may already hold another draft by the time the
    // answer arrives.
    const bool isReply = view.isReply();
    const foundation::Text posts = activityText();
    // This id finds the stored draft, whereas replyCommentId below tells the service which comment
    // is answered.
    const foundation::Text replyIndex = view.commentId();
    const bool hadPictures = imageUrls.has_value() && !imageUrls->empty();
    std::weak_ptr<LumoActivityDetailViewController> weak = self();
    transfers_.keep(LumoSharedRequestForComment::PublishCommentWithTargetType(kCommentTargetType, valueOf(activityId),
        valueOf(view.replyCommentId()), foundation::Value(content),
        [weak, isReply, posts, replyIndex, hadPictures](const foundation::Json& answer) {
            // With the page gone nothing more happens: the draft is not deleted and no
            // notification is posted.
            auto page = weak.lock();
            if (!page)
                return;
            page->commentSuccessWithJson(answer, isReply);
            // Deletes the draft only after the service has accepted the post. Replies and comments
            // have separate tables, so the mode at sending time selects the table.
            checkOnDeleteRowWithTableName(
                isReply ? LumoDraftDatabase::kDateBaseReplyListName : LumoDraftDatabase::kDateBaseCommentsListName, posts,
                replyIndex);
            if (hadPictures)
                foundation::NotificationCenter::defaultCenter().post("NotificationSubjectRemoveSelectImage");
        },
        [weak, isReply](const net::Error& error, bool) {
            // Deletes no draft here, so a failed post does not cost the user the stored text.
            if (auto page = weak.lock())
                page->commentFailureWithError(error, isReply);
        }));
}

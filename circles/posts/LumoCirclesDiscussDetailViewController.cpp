/*
 * Runs the detail screen of a topic or vote post, and of a class question, with its comments
 * below. For a post, requstHeadData fetches the details and then the first praises, and
 * installHeader builds the header from both; a class question takes its header from topicInfo
 * instead. Comments load separately through queryDataSourceIsLoadMore, so header and comments can
 * arrive in either order, and what depends on both is worked out after each. Callbacks hold the
 * screen weakly. courseInfos carries the courses chosen for the next comment, and the deleted_
 * flag stops a deleted post from being reloaded.
 */
#include "circles/posts/LumoCirclesDiscussDetailViewController.h"

#include "circles/posts/LumoCirclesCollectionCourseViewController.h"
#include "circles/posts/LumoCirclesDiscussDetailPraiseViewController.h"

#include "foundations/circles/LumoManageClassCommentDetailHeaderView.h"
#include "foundations/comment/LumoCouresRewardButton.h"
#include "foundations/comment/LumoPraiseButton.h"
#include "foundations/comment/LumoRewardViewController.h"
#include "foundations/course/lists/LumoCourseDetailsOpener.h"
#include "foundations/course/search/LumoNewSearchViewController.h"
#include "foundations/personal/OtherPersonInfoViewController.h"

#include "api/LumoCirclesRequestManager.h"
#include "api/LumoSharedRequestForManageClass.h"
#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoScreenMakers.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/helpers/NSStringFiltration.h"
#include "app/session/LoginResultInfo.h"
#include "shell/LumoViewControllerMediator.h"
#include "storage/LumoDraftDatabase.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"

namespace {

const bool lumoDiscussDetailRegistered = (foundation::registerClasses<LumoCirclesDiscussDetailViewController>(), true);

// An author counts as named only if the anonymous flag is present and 0 and there is a user with a
// nickname. A missing flag therefore counts as anonymous. Profile taps and the reward rule in
// ownTopicMenu both rely on this.
bool detailNamedAuthor(const LumoDiscussSubjectInfo& topic)
{
    return topic.anonymousFlag.hasValue() && topic.anonymousFlag.integerValue() == 0 && topic.user
        && !topic.user->nickName.str().empty();
}

// Replies and direct comments have separate draft tables, so the caller must pass the same isReply
// that the comment was sent with.
const char* detailDraftTable(bool isReply)
{
    return isReply ? LumoDraftDatabase::kDateBaseReplyListName : LumoDraftDatabase::kDateBaseCommentsListName;
}

} // namespace

// The type given here is only a starting value; viewDidLoad sets it again once info is known.
LumoCirclesDiscussDetailViewController::LumoCirclesDiscussDetailViewController()
    : LumoBaseCommentViewController(kCircleCommentType)
{
    (void)lumoDiscussDetailRegistered;
}

LumoCirclesDiscussDetailViewController::~LumoCirclesDiscussDetailViewController()
{
    // The destructor works on the members directly and must not call removeProgressHUD, because
    // that calls self(), and shared_from_this throws once the last owner is gone.
    auto& center = foundation::NotificationCenter::defaultCenter();
    for (auto token : observers_)
        center.removeObserver(token);
    {
        // The page callback in queryDataSourceIsLoadMore changes freshPage_ under the same mutex.
        // This transfer is not in transfers_, so it needs its own cancel.
        std::lock_guard lock(freshPageMutex_);
        if (freshPage_)
            freshPage_->cancel();
    }
    transfers_.cancelAll();
    if (progressHUD_)
        progressHUD_->removeFromSuperview();
}

std::shared_ptr<LumoCirclesDiscussDetailViewController> LumoCirclesDiscussDetailViewController::self()
{
    // Needs a screen that is owned by a shared_ptr, so it cannot be used in the constructor.
    return std::static_pointer_cast<LumoCirclesDiscussDetailViewController>(shared_from_this());
}

std::shared_ptr<LumoCirclesDiscussDetailViewController> LumoCirclesDiscussDetailViewController::initWithArguments(
    const foundation::Json& arguments)
{
    auto screen = std::make_shared<LumoCirclesDiscussDetailViewController>();
    const foundation::JsonReader reader(arguments);
    screen->subjectId = reader["subjectId"].number();
    // A missing viewType reads as 0, the mode of an ordinary post.
    screen->setViewType(static_cast<long>(reader["viewType"].integerValue()));
    // Anything but an object leaves info null, and likewise topicInfo below; the later code tests
    // both before use.
    if (const auto& topic = reader["info"].json(); topic.is_object())
        screen->info = LumoDiscussSubjectInfo::subjectInfoWithDictionary(topic);
    if (const auto& question = reader["topicInfo"].json(); question.is_object())
        screen->topicInfo = LumoCirclesTopicInfo::initWithDictionary(question);
    return screen;
}

// --- Loading ----------------------------------------------------------------------------------

void LumoCirclesDiscussDetailViewController::viewDidLoad()
{
    // Order 2 belongs to segment 0, as in clickSectionHeaderSegmentedViewAtIndex, so the first
    // load matches the first segment.
    setCommentOrderType(2);
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    // The type comes from the info passed in, since the details from the server are not there yet.
    // Without info the post is treated as an ordinary circle post.
    if (info && info->circlesType == LumoDiscussSubjectInfo::kTypeVote)
        setCommentTargetType(kVoteCommentType);
    else
        setCommentTargetType(kCircleCommentType);
    const bool classQuestion = viewType() == kClassQuestionViewType;
    if (classQuestion)
        setSectionTitle(LumoLocalizedString::localized("全部回答"));
    else if (info && info->circlesType == LumoDiscussSubjectInfo::kTypeVote)
        setSectionTitle(LumoLocalizedString::localized("投票评论"));
    else
        setSectionTitle(LumoLocalizedString::localized("话题评论"));
    // Order, refresh switches, comment type and section title are set before this call, and the
    // input views and the table are touched only after it.
    LumoBaseCommentViewController::viewDidLoad();

    if (classQuestion) {
        commentInputView()->setCanReplyImg(false);
        commentReplyInputView()->setCanReplyImg(false);
        setTitle(LumoLocalizedString::localized("问答详情"));
        if (topicInfo) {
            // The height is worked out from the question first, because this header is created at
            // its full size; there is no later resizing as for a post.
            const double height = LumoManageClassCommentDetailHeaderView::getViewHeightWithTopicInfo(*topicInfo);
            auto header = LumoManageClassCommentDetailHeaderView::initWithSize({kit::Screen::main().size().width, height});
            header->setTopicInfo(topicInfo);
            tableView()->setTableHeaderView(header);
        }
    } else {
        std::string title;
        if (info && info->circlesType == LumoDiscussSubjectInfo::kTypeVote)
            title = "投票详情";
        else if (info && info->circlesType == LumoDiscussSubjectInfo::kTypeTopic)
            title = "话题详情";
        // With no info, or a post that is neither vote nor topic, the title stays empty and
        // localized is not asked for an empty key.
        setTitle(title.empty() ? std::string() : LumoLocalizedString::localized(title));
        requstHeadData();
    }

    const std::string topicId = subjectId.stringValue();
    commentInputView()->setTopicId(topicId);
    // The empty second argument stands for a comment on the post itself;
    // didClickCommentCellReplyButton passes the id of the comment being answered.
    checkTimestampWithTipicId(topicId, {});

    // The collected-course picker hands its choice back like the course search.
    std::weak_ptr<LumoCirclesDiscussDetailViewController> weak = self();
    observers_.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
        LumoCommentInputView::kRefreshCollectionViewNotification,
        [weak](const foundation::Notification& notification) {
            // There is no composer at hand here, so null is passed: the courses are replaced but
            // no count is written to a button.
            if (auto screen = weak.lock())
                screen->showCourses(foundation::JsonReader(notification.object.value())["courseInfos"].json(), nullptr);
        },
        {}, this));
    // A class question has no header request, so it does not listen for edits.
    if (classQuestion)
        return;
    // An edit of this post reloads its header.
    observers_.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
        kRefreshNotification,
        [weak](const foundation::Notification&) {
            if (auto screen = weak.lock(); screen && !screen->deleted_)
                screen->requstHeadData();
        },
        {}, this));
}

void LumoCirclesDiscussDetailViewController::showCourses(const foundation::Json& courses, LumoCommentInputView* view)
{
    // Anything but an array leaves the chosen courses as they were, while an empty array clears
    // them.
    if (!courses.is_array())
        return;
    courseInfos.clear();
    // Entries that cannot be turned into a course are dropped, so the count shown below is that of
    // the courses kept, not of the entries received.
    for (const auto& course : courses)
        if (auto record = foundation::JsonModel::fromJson<LumoCourseInfo>(course))
            courseInfos.push_back(std::move(record));
    if (!view)
        return;
    if (const auto& button = view->courseButton())
        button->setCountString(std::to_string(courseInfos.size()));
}

void LumoCirclesDiscussDetailViewController::requstHeadData()
{
    // The two requests are chained, and the header is installed only when both have succeeded. If
    // either fails, its empty handler leaves the present header alone.
    std::weak_ptr<LumoCirclesDiscussDetailViewController> weak = self();
    // The id is copied into the callback so that the praise request asks for the same topic as the
    // detail request.
    const foundation::Value topicId(subjectId);
    transfers_.keep(LumoCirclesRequestManager::getSubjectDetailWithSubjectId(
        topicId,
        [weak, topicId](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen || !answer.is_object())
                return;
            auto topic = LumoDiscussSubjectInfo::subjectInfoWithDictionary(answer);
            screen->transfers_.keep(LumoCirclesRequestManager::GetSubjectPariseListWithSubjectId(
                topicId, 1,
                [weak, topic](const foundation::Json& praises) {
                    auto praised = weak.lock();
                    if (!praised)
                        return;
                    // The list is emptied first so that the topic ends up with page 1 of the
                    // praise answer alone, whatever the detail answer had put there.
                    topic->praiseInfos.clear();
                    for (auto& record :
                        LumoCirclesDiscussDetailPraiseInfo::listWithArray(foundation::JsonReader(praises)["result"].json()))
                        topic->praiseInfos.push_back(std::move(record));
                    praised->installHeader(topic);
                },
                [](const net::Error&, bool) {}));
        },
        [](const net::Error&, bool) {}));
}

void LumoCirclesDiscussDetailViewController::setHeaderHeight(double height)
{
    if (!headerView_)
        return;
    // Only the height changes; the position and width stay. The header is then given to the table
    // again so that the rows below follow the new height, and the empty-list picture moves with
    // it.
    auto frame = headerView_->frame();
    frame.size.height = height;
    headerView_->setFrame(frame);
    tableView()->setTableHeaderView(headerView_);
    placeNoContentImage();
}

void LumoCirclesDiscussDetailViewController::placeNoContentImage()
{
    // The empty-list picture goes under the header, not over the post.
    const auto& image = noContentImageView();
    // Called after a header change and after comments are parsed, since either can come first.
    // Until both the picture and the header exist it does nothing, and the later call places the
    // picture.
    const auto& header = tableView()->tableHeaderView();
    if (!image || !header)
        return;
    auto frame = image->frame();
    frame.origin.y = header->frame().y() + header->frame().height() + kNoContentGap;
    image->setFrame(frame);
}

void LumoCirclesDiscussDetailViewController::installHeader(const std::shared_ptr<LumoDiscussSubjectInfo>& topic)
{
    // Stored first, because decideRightButton below reads the post's type and author from it.
    headViewInfo_ = topic;
    // The header measures itself once built; a second, identical header at the measured height
    // would only lay the text out again.
    const double width = kit::Screen::main().size().width;
    headerView_ = LumoCirclesDiscussDetailHeadView::initWithSize({width, 0}, topic);
    headerHeight_ = headerView_->contentHeight();
    const double height = headerHeight_;
    headerView_->setFrame({0, 0, width, height});
    headerView_->setCirclesVoteType(topic);

    // The header is held by the screen and holds these callbacks, so a strong pointer in them
    // would form a cycle and keep both alive.
    std::weak_ptr<LumoCirclesDiscussDetailViewController> weak = self();
    auto part = [](const std::shared_ptr<kit::View>& view) { return view ? view->frame().height() : 0.0; };
    // The callback starts from the height measured at installation, not from the current one, so
    // running it twice does not add the vote part twice. With 400 measured, a vote view of 120 and
    // buttons of 40, the header becomes 400 + 120 - 40 = 480.
    headerView_->circlesGetVoteItemAfter = [weak, height, part] {
        if (auto screen = weak.lock(); screen && screen->headerView_)
            screen->setHeaderHeight(
                height + part(screen->headerView_->voteView()) - part(screen->headerView_->buttonsView()));
    };
    // The result cell takes the place of the buttons here, with a further 40 points taken off: 400
    // measured, a cell of 150 and buttons of 40 give 400 + 150 - 40 - 40 = 470.
    headerView_->circlesGetVoteCellCallBlock = [weak, height, part] {
        if (auto screen = weak.lock(); screen && screen->headerView_)
            screen->setHeaderHeight(height + part(screen->headerView_->resultCell())
                - part(screen->headerView_->buttonsView()) - 40);
    };
    // With neither vote view nor result, the space of the buttons and 20 points more are given up:
    // 400 - 40 - 20 = 340.
    headerView_->circlesVotedError = [weak, height, part] {
        if (auto screen = weak.lock(); screen && screen->headerView_)
            screen->setHeaderHeight(height - part(screen->headerView_->buttonsView()) - 20);
    };
    // Unlike the vote callbacks, this one adds to the present height, so a vote part that has
    // already changed the header is kept. Each call adds kPraiseGrowth once more.
    headerView_->didClickPraiseBlock = [weak] {
        if (auto screen = weak.lock(); screen && screen->headerView_)
            screen->setHeaderHeight(screen->headerView_->frame().height() + kPraiseGrowth);
    };
    headerView_->setDelegate(std::static_pointer_cast<LumoCirclesDiscussDetailHeadViewDelegate>(self()));
    headerView_->setSubjectInfo(topic);
    tableView()->setTableHeaderView(headerView_);
    placeNoContentImage();

    decideRightButton();
    doneLoadingTableViewData(false);
    tableView()->reloadData();
}

bool LumoCirclesDiscussDetailViewController::isOwnPost() const
{
    const auto session = LoginResultInfo::sharedLoginResult();
    if (!headViewInfo_ || !headViewInfo_->user || !session)
        return false;
    // Both ids must be present. Otherwise two missing ids could compare as equal and offer the
    // owner's menu on a stranger's post.
    const auto& author = headViewInfo_->user->userId;
    // Whole 64-bit ids: a large id of another user must not pass for the user's own.
    return author.hasValue() && session->userId.hasValue() && author.integerValue() == session->userId.integerValue();
}

void LumoCirclesDiscussDetailViewController::decideRightButton()
{
    // On another user's post the bar item is left as it is, not cleared.
    if (!isOwnPost())
        return;
    if (headViewInfo_->circlesType == LumoDiscussSubjectInfo::kTypeTopic)
        setNavButton(kEditMoreItemType);
    else if (headViewInfo_->circlesType == LumoDiscussSubjectInfo::kTypeVote)
        setNavButton(commentInfos()->empty() ? kEditMoreItemType : kBlankItemType);
}

void LumoCirclesDiscussDetailViewController::setNavButton(long type)
{
    navButtonType_ = type;
    navigationItem().setRightBarButtonItems(
        LumoBarButtonItem::barButtonItemsWithTypes({type}, self()));
}

// --- Own-post menu ----------------------------------------------------------------------------

std::pair<std::vector<std::string>, int> LumoCirclesDiscussDetailViewController::ownTopicMenu() const
{
    // Returns the titles of the menu and the index of the one to be shown in red, with -1 for
    // none. An empty list of titles means that there is no menu at all.
    if (!headViewInfo_)
        return {{}, -1};
    const std::string edit = LumoLocalizedString::localized("编辑");
    const std::string remove = LumoLocalizedString::localized("删除");
    // The only entry is also the red one, so its index is 0.
    if (headViewInfo_->circlesType == LumoDiscussSubjectInfo::kTypeVote)
        return {{remove}, 0};
    if (headViewInfo_->circlesType != LumoDiscussSubjectInfo::kTypeTopic)
        return {{}, -1};
    // A topic that already has comments can be edited but no longer deleted.
    if (!commentInfos()->empty())
        return {{edit}, -1};
    // All three must hold for a topic to count as rewarded: a named author, the offer attribute
    // switched on, and at least one coin. Such a topic also loses its delete entry.
    const bool rewarded = detailNamedAuthor(*headViewInfo_)
        && LumoCirclesDiscussDetailHeadView::attributeIsOn(LumoCirclesDiscussDetailHeadView::kOfferAttribute)
        && foundation::Value(headViewInfo_->offeredCoinNums).integerValue() >= 1;
    if (rewarded)
        return {{edit}, -1};
    // The order matters: actionSheet takes the first entry as edit and the second as delete, and
    // index 1 marks delete as red.
    return {{edit, remove}, 1};
}

void LumoCirclesDiscussDetailViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type != static_cast<unsigned long>(kEditMoreItemType))
        return;
    // The menu is worked out at the tap, so comments that arrived after the button was set are
    // taken into account.
    const auto [titles, red] = ownTopicMenu();
    if (!titles.empty())
        circlesActionSheetType(titles, red);
}

void LumoCirclesDiscussDetailViewController::circlesActionSheetType(const std::vector<std::string>& titles, int redIndex)
{
    auto sheet = LumoCirclesActionSheet::initWithTitle(
        std::nullopt, titles, redIndex, std::static_pointer_cast<LumoCircelsActionSheetDelegate>(self()));
    sheet->show();
}

void LumoCirclesDiscussDetailViewController::actionSheet(LumoCirclesActionSheet&, long index)
{
    if (!headViewInfo_)
        return;
    // Indexes count from 100 in the order of the titles from ownTopicMenu. So 100 is delete for a
    // vote but edit for a topic, and 101 is delete for a topic. A change to the order there has to
    // be made here as well.
    const bool vote = headViewInfo_->circlesType == LumoDiscussSubjectInfo::kTypeVote;
    const bool topic = headViewInfo_->circlesType == LumoDiscussSubjectInfo::kTypeTopic;
    if (index == 100 && vote) {
        deleteSubject();
        return;
    }
    if (index == 100 && topic) {
        // The edit screen posts the refresh notification after saving; the header reloads then.
        auto edit = LumoScreenMakers::makeScreen(kEditScreenClassName,
            {{"enterType", 2}, {"subjectInfo", foundation::JsonModel::toJson(*headViewInfo_)}});
        // makeScreen can return null, in which case nothing is pushed.
        if (edit)
            if (auto* navigation = navigationController())
                navigation->pushViewController(edit, true);
        return;
    }
    // The comments are checked again because one may have arrived while the sheet was open. A
    // topic asks for confirmation first, whereas a vote goes straight to deleteSubject.
    if (index == 101 && topic && commentInfos()->empty()) {
        std::weak_ptr<LumoCirclesDiscussDetailViewController> weak = self();
        // Kept in a member so that both button callbacks can reach the dialog through the weak
        // screen pointer and dismiss it.
        deleteView_ = LumoCirlesDeleteView::initWithSize(kDeleteViewSize, LumoLocalizedString::localized("提示"),
            LumoLocalizedString::localized("确认删除这条话题?"), LumoLocalizedString::localized("确定"),
            LumoLocalizedString::localized("取消"),
            [weak] {
                if (auto screen = weak.lock()) {
                    screen->deleteSubject();
                    if (screen->deleteView_)
                        screen->deleteView_->dismiss();
                }
            },
            [weak] {
                if (auto screen = weak.lock(); screen && screen->deleteView_)
                    screen->deleteView_->dismiss();
            });
        deleteView_->show();
    }
}

void LumoCirclesDiscussDetailViewController::deleteSubject()
{
    // The member can point to one progress view only, so the old one is taken off the screen
    // before it is replaced.
    if (progressHUD_)
        progressHUD_->removeFromSuperview();
    progressHUD_ = LumoCommonMethod::progressHudWith(LumoLocalizedString::localized("删除中..."));
    std::weak_ptr<LumoCirclesDiscussDetailViewController> weak = self();
    transfers_.keep(LumoCirclesRequestManager::getSubjectDeleteSubjectWithSubjectId(
        foundation::Value(subjectId),
        [weak](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->removeProgressHUD();
            // Only a JSON number equal to 1 counts as deleted; the text "1", another number or a
            // missing flag leaves the screen open.
            const auto& flag = foundation::JsonReader(answer)["flag"].json();
            if (!flag.is_number() || foundation::JsonReader(answer)["flag"].integerValue() != 1)
                return;
            // Must be set before the notification is posted, because this screen observes it too
            // and would otherwise reload its header.
            screen->deleted_ = true;
            foundation::NotificationCenter::defaultCenter().post(kRefreshNotification);
            if (auto* navigation = screen->navigationController())
                navigation->popViewController(true);
        },
        [weak](const net::Error&, bool) {
            if (auto screen = weak.lock())
                screen->removeProgressHUD();
        }));
}

// --- Header taps ------------------------------------------------------------------------------

void LumoCirclesDiscussDetailViewController::didClickPraiseHeadImageView()
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(LumoCirclesDiscussDetailPraiseViewController::initWithSubjectId(subjectId), true);
}

void LumoCirclesDiscussDetailViewController::didClickIconWithDiscussSubjectInfo(
    const std::shared_ptr<LumoDiscussSubjectInfo>& topic)
{
    // The author of an anonymous post must not be revealed by a tap on the icon, so no profile
    // opens.
    if (!topic || !detailNamedAuthor(*topic))
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(
            OtherPersonInfoViewController::initWithUserid(topic->user->userId, topic->user->nickName), true);
}

void LumoCirclesDiscussDetailViewController::requestRewardWithButton(
    LumoCouresRewardButton&, const std::shared_ptr<LumoDiscussSubjectInfo>& topic)
{
    auto* navigation = navigationController();
    if (!navigation || !topic)
        return;
    auto reward = std::make_shared<LumoRewardViewController>();
    // A post without a user fills the placeholder with an empty text.
    reward->setTitle(LumoLocalizedString::fill(
        LumoLocalizedString::localized("打赏%@"), {topic->user ? topic->user->nickName.str() : std::string()}));
    reward->rewardType = 1;
    reward->subjectInfo = topic;
    std::weak_ptr<LumoCirclesDiscussDetailViewController> weak = self();
    // The reward screen calls back with the new total, which goes straight into the button of the
    // current header without another request. The button is looked up at that time, since the
    // header may have been rebuilt meanwhile.
    reward->blkcallBack = [weak](const std::string& total) {
        auto screen = weak.lock();
        if (!screen)
            return;
        if (screen->headerView_ && screen->headerView_->rewardButton()) {
            screen->headerView_->rewardButton()->setIsPraised(true);
            screen->headerView_->rewardButton()->setStrReward(total);
        }
        // Replaces whatever item decideRightButton had set.
        screen->setNavButton(kBlankItemType);
    };
    navigation->pushViewController(reward, true);
}

void LumoCirclesDiscussDetailViewController::didClickAttachCourses(
    kit::Button& button, const std::shared_ptr<LumoDiscussSubjectInfo>& topic)
{
    // Tags count from 1: with three courses, tags 1 to 3 open courses 0 to 2, and 0 or 4 is
    // ignored. Testing for less than 1 first keeps a negative tag from turning into a large
    // unsigned number in the cast.
    if (!topic || button.tag() < 1 || static_cast<std::size_t>(button.tag()) > topic->attachCourses.size())
        return;
    const auto& course = topic->attachCourses[static_cast<std::size_t>(button.tag() - 1)];
    if (course)
        LumoCourseDetailsOpener::pushDetailsOfCourse(*this, course->courseId);
}

void LumoCirclesDiscussDetailViewController::didClickGroupNameLabelTapWithSubjectInfo(
    const std::shared_ptr<LumoDiscussGroupInfo>& group)
{
    auto* navigation = navigationController();
    if (!navigation || !group)
        return;
    auto screen = LumoViewControllerMediator::shareInstance().Mediator_viewControllerForCiclesDetailWithInfo(
        {{"info", foundation::JsonModel::toJson(*group)}});
    if (screen)
        navigation->pushViewController(screen, true);
}

// --- Comments ---------------------------------------------------------------------------------

void LumoCirclesDiscussDetailViewController::pullToRefresh()
{
    // Header and comments are separate requests, so both are started here. A class question has no
    // header request, as its header was built from topicInfo in viewDidLoad.
    if (viewType() != kClassQuestionViewType)
        requstHeadData();
    LumoBaseCommentViewController::pullToRefresh();
}

void LumoCirclesDiscussDetailViewController::removeProgressHUD()
{
    std::weak_ptr<LumoCirclesDiscussDetailViewController> weak = self();
    // The removal may run later on the main queue, so it looks the screen up again when it runs.
    // progressHUD_ is not reset and goes on pointing to the removed view.
    auto remove = [weak] {
        if (auto screen = weak.lock(); screen && screen->progressHUD_)
            screen->progressHUD_->removeFromSuperview();
    };
    // Answers may come on another thread, while views are changed on the main one; a caller
    // already there gets the removal at once.
    if (foundation::RunLoop::isMainThread())
        remove();
    else
        foundation::DispatchQueue::main().async(remove);
}

void LumoCirclesDiscussDetailViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Modes other than 0 and the class question load no comments.
    const long mode = viewType();
    if (mode != 0 && mode != kClassQuestionViewType)
        return;
    // A class question is identified by the id in topicInfo, not by subjectId; without topicInfo
    // the id is empty.
    const foundation::Value topicId = mode == kClassQuestionViewType
        ? foundation::Value(topicInfo ? topicInfo->subjectId : foundation::Number())
        : foundation::Value(subjectId);
    // Read now and captured by value, so a change of order after this call does not affect a
    // request already being prepared.
    const auto order = static_cast<unsigned long long>(commentOrderType());
    std::weak_ptr<LumoCirclesDiscussDetailViewController> weak = self();
    queryPage(isLoadMore, [weak, mode, topicId, order, isLoadMore](std::int64_t page, PageSuccess success, PageFailure failure) {
        // The handlers from queryPage are wrapped so that the progress view goes away on success
        // and on failure alike. The handler itself is called even when the screen is gone.
        auto done = [weak, success = std::move(success)](const foundation::Json& answer) {
            if (auto screen = weak.lock())
                screen->removeProgressHUD();
            success(answer);
        };
        auto failed = [weak, failure = std::move(failure)](const net::Error& error, bool reachable) {
            if (auto screen = weak.lock())
                screen->removeProgressHUD();
            failure(error, reachable);
        };
        // The class question request takes no order, so the segment choice affects only ordinary
        // posts.
        auto transfer = mode == kClassQuestionViewType
            ? LumoSharedRequestForManageClass::GetManageClassInterlocutionDetailWithClassId(topicId, page, done, failed)
            : LumoCirclesRequestManager::GetSubjectCommentsWithSubjectId(topicId, order, page, done, failed);
        auto screen = weak.lock();
        if (!screen)
            return;
        // Further pages are kept side by side in transfers_ and do not cancel one another; only
        // fresh loads compete for freshPage_.
        if (isLoadMore) {
            screen->transfers_.keep(std::move(transfer));
            return;
        }
        // Only the latest fresh load may fill the list.
        std::lock_guard lock(screen->freshPageMutex_);
        // The comparison keeps a transfer from cancelling itself if the same object is handed out
        // again.
        if (screen->freshPage_ && screen->freshPage_ != transfer)
            screen->freshPage_->cancel();
        screen->freshPage_ = std::move(transfer);
    });
}

void LumoCirclesDiscussDetailViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // The base has to parse first, because decideRightButton below reads commentInfos().
    LumoBaseCommentViewController::parseResultWithJson(json, isLoadMore);
    placeNoContentImage();
    // The vote's item depends on the comments: decide again now that they are known.
    if (!isLoadMore && viewType() != kClassQuestionViewType)
        decideRightButton();
}

void LumoCirclesDiscussDetailViewController::clickSectionHeaderSegmentedViewAtIndex(long long index)
{
    // Segment 0 means order 2, and every other segment means order 1.
    setCommentOrderType(index == 0 ? 2 : 1);
    // The choice is also written into the comment sections, so that it is still known when their
    // header is shown again.
    for (const auto& section : sectionInfos())
        if (section->sectionType == LumoBaseCommentSectionInfo::Comments)
            section->segmentedViewIndex = static_cast<long>(index);
    if (progressHUD_)
        progressHUD_->removeFromSuperview();
    progressHUD_ = LumoCommonMethod::progressHudWith(LumoLocalizedString::localized("正在刷新"));
    std::weak_ptr<LumoCirclesDiscussDetailViewController> weak = self();
    // The reload starts after a short delay. Two quick taps queue two reloads, and since a fresh
    // load cancels the one before it, the later one fills the list.
    foundation::DispatchQueue::main().asyncAfter(kRefreshDelay, [weak] {
        if (auto screen = weak.lock())
            screen->queryDataSourceIsLoadMore(false);
    });
}

foundation::Json LumoCirclesDiscussDetailViewController::attachCourseList() const
{
    // Each course is reduced to its id, title and small icon. Null courses are skipped, and with
    // no course chosen the result is an empty array, not null.
    foundation::Json list = foundation::Json::array();
    for (const auto& course : courseInfos)
        if (course)
            list.push_back({{"courseId", course->courseId.toJson()}, {"title", course->title.str()},
                {"smallIcon", course->smallIcon.str()}});
    return list;
}

void LumoCirclesDiscussDetailViewController::commentInputViewDidFinishEditing(
    LumoCommentInputView& view, const std::string& content, const std::optional<std::vector<std::string>>& imageUrls)
{
    view.endEditing(true);
    // The reply state and the ids are read now and captured, because the composer may serve
    // another comment by the time the answer arrives.
    const bool isReply = view.isReply();
    const foundation::Text topicText = foundation::Text(subjectId.stringValue());
    const foundation::Text commentId = view.commentId();
    std::weak_ptr<LumoCirclesDiscussDetailViewController> weak = self();
    // Shared by both requests below. It touches neither the draft nor the chosen courses, so they
    // are still there for another try.
    auto failed = [weak, isReply](const net::Error& error, bool) {
        if (auto screen = weak.lock())
            screen->commentFailureWithError(error, isReply);
    };
    // A class question sends text only: pictures, courses and the anonymous choice are left out of
    // this request.
    if (viewType() == kClassQuestionViewType) {
        // A direct answer to the question is sent with target 0, whereas the circle request below
        // uses an empty value for the same case.
        const foundation::Value target = isReply ? foundation::Value(view.replyCommentId()) : foundation::Value(0);
        transfers_.keep(LumoSharedRequestForManageClass::postManageClassCommentToSubjectWithSubjectId(
            foundation::Value(topicInfo ? topicInfo->subjectId : foundation::Number()), target, foundation::Text(content),
            [weak, isReply, topicText, commentId](const foundation::Json& answer) {
                if (auto screen = weak.lock()) {
                    screen->commentSuccessWithJson(answer, isReply);
                    // The draft row goes only after the server has accepted the comment. It is
                    // found by the table, the topic id and the comment id taken when sending.
                    checkOnDeleteRowWithTableName(detailDraftTable(isReply), topicText, commentId);
                }
            },
            failed));
        return;
    }
    const foundation::Value target = isReply ? foundation::Value(view.replyCommentId()) : foundation::Value();
    // No pictures are sent as an empty array.
    foundation::Json pictures = foundation::Json::array();
    if (imageUrls)
        for (const auto& address : *imageUrls)
            pictures.push_back(address);
    // The anonymous choice is taken from the composer that was used, reply or comment; if that
    // composer does not exist, the comment goes out as 0, not anonymous.
    const auto& composer = isReply ? commentReplyInputView() : commentInputView();
    const long long anonymous = composer && composer->isAnonymous() ? 1 : 0;
    transfers_.keep(LumoCirclesRequestManager::postSubjectPostCommentWithSubjectId(foundation::Value(subjectId), target,
        foundation::Text(content), foundation::Value::fromJson(pictures), anonymous, foundation::Value::fromJson(attachCourseList()),
        [weak, isReply, topicText, commentId](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->commentSuccessWithJson(answer, isReply);
            checkOnDeleteRowWithTableName(detailDraftTable(isReply), topicText, commentId);
            // The courses belong to the comment just sent. Without this they would be attached to
            // the next one too; the notification does the same kind of clearing for the chosen
            // pictures.
            screen->courseInfos.clear();
            foundation::NotificationCenter::defaultCenter().post(LumoCommentInputView::kRemoveSelectImageNotification);
        },
        failed));
}

void LumoCirclesDiscussDetailViewController::commentInputViewDidCancelEditing(
    LumoCommentInputView& view, const std::string& content)
{
    // If nothing is left of the text after filtering, the call goes to
    // LumoBaseCommentInputViewController by name, which bypasses what
    // LumoBaseCommentViewController does for a text worth keeping.
    if (NSStringFiltration::filtrationSpaceWithString(content).empty()) {
        LumoBaseCommentInputViewController::commentInputViewDidCancelEditing(view, content);
        return;
    }
    LumoBaseCommentViewController::commentInputViewDidCancelEditing(view, content);
}

void LumoCirclesDiscussDetailViewController::didClickCommentCellReplyButton(
    kit::Button& button, const std::shared_ptr<LumoCommentInfo>& comment)
{
    // The base call comes first; the ids are set on the reply composer afterwards and so are the
    // last ones written.
    LumoBaseCommentViewController::didClickCommentCellReplyButton(button, comment);
    const std::string topicId = subjectId.stringValue();
    const std::string commentId = comment->commentId.stringValue();
    // commentInputViewDidFinishEditing later reads this id back from the composer to find the
    // draft row, so it has to be that of the comment being answered.
    commentReplyInputView()->setCommentId(commentId);
    commentReplyInputView()->setTopicId(topicId);
    checkTimestampWithTipicId(topicId, commentId);
}

void LumoCirclesDiscussDetailViewController::didClickCommentCellPraiseButton(
    LumoPraiseButton& button, const std::shared_ptr<LumoCommentInfo>& comment)
{
    // The answer concerns the button alone, not the screen. It is held weakly because its cell may
    // be gone by then, and shared_from_this requires the button to be owned by a shared_ptr.
    std::weak_ptr<LumoPraiseButton> weakButton = std::static_pointer_cast<LumoPraiseButton>(button.shared_from_this());
    transfers_.keep(LumoCirclesRequestManager::postSubjectAwesomeToCommentWithSubjectId(
        foundation::Value(subjectId), foundation::Value(comment->commentId),
        [weakButton](const foundation::Json& answer) {
            if (auto praised = weakButton.lock())
                praised->praiseSuccessWithJson(answer);
        },
        [weakButton](const net::Error& error, bool) {
            if (auto praised = weakButton.lock())
                praised->praiseFailureWithError(error);
        }));
}

void LumoCirclesDiscussDetailViewController::searchCourseCommentInputView(LumoCommentInputView&)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto search = std::make_shared<LumoNewSearchViewController>();
    search->cellCourseType = 1;
    // The search screen gets a list of its own, so adding or removing courses there does not
    // change courseInfos directly.
    search->infos = std::make_shared<LumoNewSearchViewController::CourseList>(courseInfos.begin(), courseInfos.end());
    search->coursesType = 2;
    navigation->pushViewController(search, true);
}

void LumoCirclesDiscussDetailViewController::collectionCourseCommentInputView(LumoCommentInputView&)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    foundation::Json infos = foundation::Json::array();
    for (const auto& course : courseInfos)
        if (course)
            infos.push_back(foundation::JsonModel::toJson(*course));
    // The count must be taken before infos is moved into the arguments below, since the moved list
    // can no longer be relied on for its size.
    const auto count = static_cast<long long>(infos.size());
    auto picker = LumoViewControllerMediator::shareInstance().mediator_viewControllerForCourseCollectionViewWithInfos(
        {{"infos", std::move(infos)}, {"intSelectCount", count}});
    // If the mediator returns a screen of another class, it is still pushed, only without the
    // callback.
    if (auto collection = std::dynamic_pointer_cast<LumoCirclesCollectionCourseViewController>(picker)) {
        // "确定" hands the chosen courses back to the composer.
        std::weak_ptr<LumoCirclesDiscussDetailViewController> weak = self();
        collection->infoDataCallBlock = [weak](const auto& chosen, const auto&) {
            auto screen = weak.lock();
            if (!screen)
                return;
            // The picker started with the courses chosen so far, so its result replaces the whole
            // list instead of being added to it.
            screen->courseInfos.assign(chosen.begin(), chosen.end());
            if (const auto& button = screen->commentInputView()->courseButton())
                button->setCountString(std::to_string(screen->courseInfos.size()));
        };
    }
    if (picker)
        navigation->pushViewController(picker, true);
}

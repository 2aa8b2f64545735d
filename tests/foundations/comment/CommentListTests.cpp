// The comment list screens against the fake service, through a small item screen that derives
// from them as a feature does: pages and their counts, the order switch, posting and its
// outcome, drafts across midnight, and the taps of the rows.
#include "tests/api/RequestTest.h"
#include "tests/foundations/comment/CommentScreenTest.h"
#include "tests/ui/ScreenTest.h"

#include "foundations/comment/LumoBaseCommentViewController.h"
#include "foundations/personal/OtherPersonInfoViewController.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"

#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/session/LoginResultInfo.h"
#include "storage/LumoCacheDatabase.h"

#include "platform/foundation/process/Clock.h"
#include "platform/foundation/time/TimeZone.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/lists/TableView.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

namespace {

using foundation::Json;
using testsupport::Reply;
// Drives a comment list screen end to end: a small subclass asks the fake service for pages and
// posts, and the tests read back the screen's sections, composers, table and the requests that
// were logged. An answer is stubbed before the action that asks for it, because presenting the
// screen, switching the order and a successful post send their list requests by themselves. After
// that a test waits in two steps, first for the request or the handled page, then for the main
// queue to settle, before it looks at views. Drafts live in the shared cache database, keyed by
// item id and, for replies, by comment id.
constexpr const char* kListPath = "newBasicCourse/getCommentLs";
constexpr const char* kPublishPath = "basicCourse/publishComment";
// The draft checks and the objId checks below spell this id out as "31", so changing it here means
// changing those literals too.
constexpr long kItemId = 31;

// An item's comments, as a feature screen sets them up.
class ItemComments : public LumoBaseCommentViewController {
public:
    // The target type goes out as objType and also decides which count the title shows and whether
    // the order switch appears.
    explicit ItemComments(unsigned long targetType) : LumoBaseCommentViewController(targetType) {}
    void viewDidLoad() override
    {
        // Set ahead of the base class's set-up, so that the first page is already asked for with
        // commentType 2 and titled as hottest.
        setCommentOrderType(2);
        LumoBaseCommentViewController::viewDidLoad();
        commentInputView()->setTopicId(std::to_string(kItemId));
        // The empty second argument means the draft belongs to the item itself; the reply handler
        // below passes a comment id in the same place. The restored text goes into the composer
        // and the bar, so this comes after the base set-up.
        checkTimestampWithTipicId(std::to_string(kItemId), {});
    }
    void queryDataSourceIsLoadMore(bool isLoadMore) override { queryCommentPage(isLoadMore, foundation::Value(kItemId)); }
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override
    {
        LumoBaseCommentViewController::parseResultWithJson(json, isLoadMore);
        // Counted after the base class has taken the page in, so a waiter that sees the number
        // change finds the new rows and sections in place.
        ++answered;
    }
    void failureResultIsLoadMore(bool isLoadMore) override
    {
        LumoBaseCommentViewController::failureResultIsLoadMore(isLoadMore);
        ++answered;
    }
    // Pages handled, answered or failed; the failure step counts on the thread it is called on.
    std::atomic<int> answered = 0;
    void commentInputViewDidFinishEditing(LumoCommentInputView& view, const std::string& content,
        const std::optional<std::vector<std::string>>&) override
    {
        // The optional list of strings is left unnamed and is not passed on, so a post from this
        // screen carries text alone.
        publishComment(view, foundation::Value(kItemId), content);
    }
    void didClickCommentCellReplyButton(kit::Button& button, const std::shared_ptr<LumoCommentInfo>& info) override
    {
        // The base step comes first and switches the screen to its reply state. The ids are then
        // set on the reply composer, because they decide the parent of the post and the key of its
        // draft: item 31 and comment 2 give the draft row "31", "2".
        LumoBaseCommentViewController::didClickCommentCellReplyButton(button, info);
        commentReplyInputView()->setCommentId(info->commentId.stringValue());
        commentReplyInputView()->setTopicId(std::to_string(kItemId));
        checkTimestampWithTipicId(std::to_string(kItemId), info->commentId.stringValue());
    }
};

// Builds a row whose values follow from its id, so a test can tell rows apart: id 2 gives user
// 102, named 同事2, with 2 hits.
Json commentJson(int id, const std::string& text, Json extra = Json::object())
{
    Json c = {{"commentId", id}, {"userId", 100 + id}, {"userName", "同事" + std::to_string(id)}, {"commentRemark", text},
        {"createTime", 1767225600000LL}, {"hits", id}, {"anonymousFlag", 0}};
    // Keys in extra replace the defaults of the same name and new keys are added; passing
    // anonymousFlag 1 therefore turns the default 0 into an anonymous comment.
    c.update(extra);
    return c;
}

// Makes a successful answer with ids first to first + count - 1, so (11, 3) holds 11, 12 and 13.
// The two default counts differ, which lets a title show which one was read. A caller's counts
// replace the whole default: passing totalCount alone leaves size out of the answer.
Json commentPage(int first, int count, Json counts = {{"totalCount", 23}, {"size", 17}})
{
    Json rows = Json::array();
    for (int id = first; id < first + count; ++id)
        rows.push_back(commentJson(id, "第" + std::to_string(id) + "条评论，讲得很清楚"));
    Json answer = {{"flag", true}, {"result", rows}};
    answer.update(counts);
    return answer;
}

class CommentListTest : public commenttest::CommentScreenTest {
protected:
    // Stubs the first page, presents the screen and returns once its rows are laid out. The stub
    // stays in place afterwards, so later reloads get the same page until a test sets another.
    std::shared_ptr<ItemComments> open(unsigned long targetType, const Json& firstPage)
    {
        service.on("GET", kListPath, Reply::json(firstPage));
        auto screen = std::make_shared<ItemComments>(targetType);
        navigation_ = present(screen);
        waitForAnswers(kListPath);
        // A sent answer is not yet a handled one, hence the wait for a section. A page without
        // rows still creates the comment section, so this also ends for an empty list.
        EXPECT_TRUE(runUntil([&] { return !screen->sectionInfos().empty(); }));
        kit::testing::settle();
        return screen;
    }
    // Runs until the screen has handled a page answer.
    void loadAgain(ItemComments& screen, bool isLoadMore, const Reply& reply)
    {
        service.clearLog();
        service.on("GET", kListPath, reply);
        // The count is copied before the reload starts; taken afterwards, it could already include
        // the new answer and the wait would never see a change.
        const int handled = screen.answered;
        screen.reloadTableViewDataSourceIsLoadMore(isLoadMore);
        // Refused and failed requests raise the counter as well, so the same wait serves good and
        // bad replies.
        EXPECT_TRUE(runUntil([&] { return screen.answered != handled; }));
        // The failure step's view work follows on the main queue.
        kit::testing::settle();
    }
    // Looks the section up by type, because other sections may stand above the comments. Without a
    // comment section the result is empty.
    static std::string sectionTitle(ItemComments& screen)
    {
        for (const auto& section : screen.sectionInfos())
            if (section->sectionType == LumoBaseCommentSectionInfo::Comments)
                return section->title;
        return "";
    }
    // Decodes the query of the latest list request. A missing parameter makes a later at() throw,
    // which fails the test.
    std::map<std::string, std::string> lastQuery() { return apitest::decodedQuery(service.last(kListPath).query); }

    // Holds the presented navigation stack for the length of the test; a further call to open
    // replaces it.
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

// Type 1 takes its title count from totalCount (23) and type 8 from size (17). With neither count
// sent the title says 0 although ten rows arrived, so the number is not derived from the rows.
TEST_F(CommentListTest, PagesCountTheirCommentsByTargetType)
{
    struct Case {
        unsigned long type;
        Json counts;
        const char* title;
    } cases[] = {
        {1, {{"totalCount", 23}, {"size", 17}}, "最热评论(23)"},
        {8, {{"totalCount", 23}, {"size", 17}}, "最热评论(17)"},
        {0, Json::object(), "最热评论(0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Empties the log between cases, so that the query read below belongs to the screen just
        // opened.
        service.clearLog();
        auto screen = open(c.type, commentPage(1, 10, c.counts));
        auto query = lastQuery();
        EXPECT_EQ(query.at("objType"), std::to_string(c.type));
        EXPECT_EQ(query.at("objId"), "31");
        EXPECT_EQ(query.at("commentType"), "2");
        EXPECT_EQ(query.at("pageSize"), "10");
        EXPECT_EQ(query.at("pageNum"), "1");
        EXPECT_EQ(screen->commentInfos()->size(), 10u);
        EXPECT_EQ(sectionTitle(*screen), c.title);
        EXPECT_EQ(screen->tableView()->numberOfRows(0), 10);
    }
}

TEST_F(CommentListTest, FurtherPagesAppendAndTheTitleFollowsTheLatestCount)
{
    auto screen = open(1, commentPage(1, 10));
    // Ten rows plus three make 13, and ids 11 to 13 land at indexes 10 to 12. That is why index 12
    // must hold comment 13.
    loadAgain(*screen, true, Reply::json(commentPage(11, 3, {{"totalCount", 24}})));
    EXPECT_EQ(lastQuery().at("pageNum"), "2");
    ASSERT_EQ(screen->commentInfos()->size(), 13u);
    EXPECT_EQ(screen->commentInfoAt(12)->commentId, foundation::Number(13));
    EXPECT_EQ(sectionTitle(*screen), "最热评论(24)") << "the count of the latest page";

    // Failures keep the rows.
    loadAgain(*screen, false, Reply::json({{"flag", false}, {"msg", "忙"}}));
    // The service answered but refused. This was a refresh, not a further page, so the old rows
    // may be dropped only once a good page has come in.
    EXPECT_EQ(screen->commentInfos()->size(), 13u);
    // The same rule for a request that fails at the HTTP level, which reaches the failure step
    // without a usable body.
    loadAgain(*screen, false, Reply::withStatus(500));
    EXPECT_EQ(screen->commentInfos()->size(), 13u);

    // Pull-to-refresh starts over and keeps one comment section.
    loadAgain(*screen, false, Reply::json(commentPage(50, 2, {{"totalCount", 2}})));
    // The replaced list has 2 rows, not 13 + 2, and the title count drops with it.
    EXPECT_EQ(screen->commentInfos()->size(), 2u);
    EXPECT_EQ(screen->sectionInfos().size(), 1u);
    EXPECT_EQ(sectionTitle(*screen), "最热评论(2)");
}

TEST_F(CommentListTest, TheDefaultTitleNamesTheOrderTheSwitchShows)
{
    // Opened hottest first: the header does not say "最新评论" beside a chosen "最热".
    auto screen = open(1, commentPage(1, 10));
    EXPECT_EQ(sectionTitle(*screen), "最热评论(23)");

    // The newest order: "最新评论".
    screen->setCommentOrderType(LumoBaseCommentViewController::kOrderNewest);
    // The title is checked after a reload, when the new order has also gone out as commentType 1.
    loadAgain(*screen, false, Reply::json(commentPage(1, 10)));
    EXPECT_EQ(lastQuery().at("commentType"), "1");
    EXPECT_EQ(sectionTitle(*screen), "最新评论(23)");

    // A title the screen sets stays whatever the order.
    screen->setSectionTitle("全部回答");
    screen->setCommentOrderType(LumoBaseCommentViewController::kOrderHottest);
    loadAgain(*screen, false, Reply::json(commentPage(1, 10)));
    // A title set by the screen replaces the words alone; the count in brackets is still added
    // behind it.
    EXPECT_EQ(sectionTitle(*screen), "全部回答(23)");
}

// The answer has no result key at all. The comment section exists all the same, with no rows and a
// header of height 0, and loading more is switched off because nothing can follow.
TEST_F(CommentListTest, APageWithoutResultShowsNoHeaderAndStopsLoadingMore)
{
    auto screen = open(1, Json{{"flag", true}, {"totalCount", 0}});
    EXPECT_TRUE(screen->commentInfos()->empty());
    ASSERT_EQ(screen->sectionInfos().size(), 1u);
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 0);
    EXPECT_DOUBLE_EQ(screen->heightForHeader(*screen->tableView(), 0).value(), 0);
    EXPECT_FALSE(UIScrollViewLumoPushToRefresh::showsPushToRefresh(*screen->tableView()));
}

TEST_F(CommentListTest, WinningAndRelatedSectionsStandAboveTheComments)
{
    auto screen = open(1, commentPage(1, 2));
    auto winning = std::make_shared<LumoBaseCommentSectionInfo>();
    winning->sectionType = LumoBaseCommentSectionInfo::WinningComments;
    winning->title = "精华评论";
    winning->dataSources->push_back(LumoCommentInfo::initWithDictionary(commentJson(90, "精华")));
    // The sections are handed over in the order comments, winning, related, yet must end up as
    // related, winning, comments: their place follows from the type and not from the order of the
    // calls.
    screen->resetSectionInfo(winning, true);
    auto related = std::make_shared<LumoBaseCommentSectionInfo>();
    related->sectionType = LumoBaseCommentSectionInfo::RelatedItems;
    related->title = "相关课程";
    // The related course goes into the screen's own list, while the winning comment above travels
    // in its section's dataSources.
    screen->relateCourseInfos().push_back(LumoCourseInfo::initWithDictionary(Json{{"courseId", 5}, {"title", "沟通"}}));
    screen->resetSectionInfo(related, true);
    screen->tableView()->reloadData();
    kit::testing::settle();

    ASSERT_EQ(screen->sectionInfos().size(), 3u);
    EXPECT_EQ(screen->sectionInfos()[0]->sectionType, LumoBaseCommentSectionInfo::RelatedItems);
    EXPECT_EQ(screen->sectionInfos()[1]->sectionType, LumoBaseCommentSectionInfo::WinningComments);
    EXPECT_EQ(screen->sectionInfos()[2]->sectionType, LumoBaseCommentSectionInfo::Comments);
    auto& table = *screen->tableView();
    // Index paths here are {section, row}, so section 0 is the related course with its own row,
    // header and footer heights, and section 1 the winning comments.
    EXPECT_DOUBLE_EQ(screen->heightForRow(table, {0, 0}).value(), 70);
    EXPECT_DOUBLE_EQ(screen->heightForHeader(table, 0).value(), 62);
    EXPECT_DOUBLE_EQ(screen->heightForFooter(table, 0).value(), 20);
    EXPECT_DOUBLE_EQ(screen->heightForHeader(table, 1).value(), 52);
    EXPECT_EQ(screen->winCommentInfos().size(), 1u);
    EXPECT_NE(kit::testing::findText("精华评论"), nullptr);

    // A second winning section only refreshes the rows of the first.
    screen->resetSectionInfo(winning, true);
    EXPECT_EQ(screen->sectionInfos().size(), 3u);

    // Setting this variable chooses the folder for the picture; otherwise it goes to the test's
    // home(). The snapshot has to succeed, but it is not compared with a reference picture here.
    const char* folder = std::getenv("LUMO_COMMENT_PNG_DIR");
    const std::filesystem::path out = folder ? std::filesystem::path(folder) : home();
    ASSERT_TRUE(kit::testing::snapshot(out / "comment-list-375x667.png"));
}

TEST_F(CommentListTest, TheOrderSwitchShowsOnCoursesTopicsAndVotesOnly)
{
    for (const unsigned long type : {1ul, 5ul, 8ul, 9ul, 10ul, 0ul}) {
        SCOPED_TRACE(type);
        auto screen = open(type, commentPage(1, 3));
        // Types 5, 9 and 0 get no header view for the switch, though their comments load like the
        // others.
        const bool switches = type == 1 || type == 8 || type == 10;
        EXPECT_EQ(screen->commentSectionHeaderView() != nullptr, switches);
        EXPECT_EQ(kit::testing::findText("最热") != nullptr, switches);
    }
}

TEST_F(CommentListTest, SwitchingTheOrderReloadsAfterTheOverlay)
{
    auto screen = open(1, commentPage(1, 3));
    // Starts with 最新 because the screen opens on 最热, so both taps are real changes. Segment index
    // and order code run opposite ways: index 1 asks for commentType 1, index 0 for commentType 2.
    for (const auto& [index, order] : {std::pair{1, "1"}, std::pair{0, "2"}}) {
        service.clearLog();
        ASSERT_TRUE(kit::testing::tapText(index == 1 ? "最新" : "最热"));
        EXPECT_THAT(messages(), ::testing::Contains("正在刷新"));
        // The reload waits for the overlay's delay of 0.618 s. After 0.5 s nothing may have been
        // sent; the further 0.2 s brings the total to 0.7 s and past the delay.
        advance(0.5);
        EXPECT_EQ(service.count(kListPath), 0u) << "not before 0.618 s";
        advance(0.2);
        ASSERT_TRUE(service.waitForRequests(kListPath));
        EXPECT_EQ(lastQuery().at("commentType"), order);
        EXPECT_EQ(lastQuery().at("pageNum"), "1");
        EXPECT_EQ(screen->sectionInfos()[0]->segmentedViewIndex, index);
        // Lets the answer land before the next round taps the other segment.
        kit::testing::settle();
    }
}

TEST_F(CommentListTest, ASuccessfulPostThanksReloadsNewestFirstAndForgetsTheDraft)
{
    auto screen = open(1, commentPage(1, 3));
    service.on("POST", kPublishPath, Reply::json({{"flag", true}, {"result", 1}}));
    // Stubbed before the post, since the screen reloads on its own after success. Four rows in
    // place of three let the wait below recognise the new page.
    service.on("GET", kListPath, Reply::json(commentPage(100, 4)));
    auto& composer = *screen->commentInputView();
    ASSERT_TRUE(kit::testing::tap(*screen->commentTextField()));
    kit::testing::settle();
    EXPECT_FALSE(composer.isHidden());
    ASSERT_TRUE(kit::testing::typeInto(*composer.textView(), "这门课值得一学"));
    // Typing alone has already stored the draft. Without this check the last expectation could
    // pass on a draft that was never written.
    ASSERT_TRUE(LumoCacheDatabase::shareInstance().queryDateWithTableName(
        LumoDraftDatabase::kDateBaseCommentsListName, "31", {}));
    service.clearLog();
    composer.clickSendButton();
    ASSERT_TRUE(service.waitForRequests(kPublishPath));
    const auto post = service.last(kPublishPath);
    const auto query = apitest::decodedQuery(post.query);
    EXPECT_EQ(query.at("userId"), "42");
    EXPECT_EQ(query.at("objType"), "1");
    EXPECT_EQ(query.at("objId"), "31");
    EXPECT_EQ(post.json().value("remark", ""), "这门课值得一学");
    // The item travels in the query and the text in the JSON body. Parent 0 marks a comment on the
    // item itself, and the fallback -1 keeps a missing key from passing as 0.
    EXPECT_EQ(post.json().value("parentId", -1), 0);
    // The answer is handled on the main loop, which then asks for page 1 again.
    ASSERT_TRUE(runUntil([&] { return screen->commentInfos()->size() == 4; }));
    EXPECT_THAT(messages(), ::testing::Contains("提交成功"));
    EXPECT_EQ(lastQuery().at("commentType"), "1") << "newest first after a post";
    // The post changes the screen's order itself, from the 2 it opened with to 1, so later loads
    // stay newest first.
    EXPECT_EQ(screen->commentOrderType(), 1u);
    EXPECT_EQ(composer.textView()->text(), "");
    EXPECT_EQ(screen->commentTextField()->text(), "");
    EXPECT_FALSE(LumoCacheDatabase::shareInstance().queryDateWithTableName(
        LumoDraftDatabase::kDateBaseCommentsListName, "31", {}));
}

// Row 1 shows comment 2, so that id must turn up as the reply target, as parentId in the post and
// in the draft's key.
TEST_F(CommentListTest, AReplyCarriesItsParentAndAFailedPostKeepsEverything)
{
    auto screen = open(1, commentPage(1, 3));
    service.on("POST", kPublishPath, Reply::json({{"flag", false}, {"msg", "服务忙"}}));
    auto cell = std::dynamic_pointer_cast<LumoCommentCell>(screen->tableView()->cellForRow(kit::IndexPath{0, 1}));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(kit::testing::tap(*cell->replyButton()));
    kit::testing::settle();
    EXPECT_TRUE(screen->isReply());
    auto& reply = *screen->commentReplyInputView();
    EXPECT_FALSE(reply.isHidden());
    EXPECT_EQ(reply.placeholderString(), "回复同事2：");
    EXPECT_EQ(reply.replyCommentId(), foundation::Number(2));
    ASSERT_TRUE(kit::testing::typeInto(*reply.textView(), "同意你的看法"));
    reply.clickSendButton();
    ASSERT_TRUE(service.waitForRequests(kPublishPath));
    EXPECT_EQ(service.last(kPublishPath).json().value("parentId", -1), 2);
    // A failed post also ends the reply state. What survives is the text in the reply composer and
    // the stored draft, so the user can send again.
    ASSERT_TRUE(runUntil([&] { return !screen->isReply(); }));
    kit::testing::settle();
    EXPECT_THAT(messages(), ::testing::Contains("提交失败"));
    EXPECT_EQ(reply.textView()->text(), "同意你的看法");
    EXPECT_TRUE(LumoCacheDatabase::shareInstance().queryDateWithTableName(
        LumoDraftDatabase::kDateBaseReplyListName, "31", "2"));

    // The failed post does not count against the rate limit: the same text goes again at once.
    service.clearLog();
    reply.clickSendButton();
    EXPECT_TRUE(service.waitForRequests(kPublishPath));
}

TEST_F(CommentListTest, RepliesToAnAnonymousCommentNameItAsItsRowDoes)
{
    Json answer = commentPage(1, 1);
    // Appended after comment 1, so it sits in row 1. The service sends a real name along with the
    // mark, and neither the row nor the placeholder may show it.
    answer["result"].push_back(commentJson(7, "匿名的看法", {{"anonymousFlag", 1}, {"userName", "真名"}}));
    auto screen = open(8, answer);
    auto cell = std::dynamic_pointer_cast<LumoCommentCell>(screen->tableView()->cellForRow(kit::IndexPath{0, 1}));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(kit::testing::tap(*cell->replyButton()));
    // The invented name depends on the comment id alone, so asking again for id 7 must give the
    // name the row and the reply prompt show.
    const auto invented = LumoCommonMethod::randomNameWithId(foundation::Number(7));
    EXPECT_EQ(screen->commentReplyInputView()->placeholderString(), "回复" + invented + "：");
    EXPECT_EQ(cell->userNameLabel()->text(), invented);

    // Cancelling clears the reply state: the bar opens the comment composer again.
    screen->commentReplyInputView()->clickCancelButton();
    kit::testing::settle();
    EXPECT_FALSE(screen->isReply());
    EXPECT_EQ(screen->activeInputView(), screen->commentInputView());
}

// What counts is the calendar day, not the draft's age. With the virtual clock starting at
// midnight on 2026-01-01, a draft from 23:59 is deleted two minutes later, at 00:01 the next day,
// while one from 00:01 is still restored at 23:59, nearly 24 hours on. A time that cannot be
// parsed keeps the draft.
TEST_F(CommentListTest, TodaysDraftComesBackAndYesterdaysIsDeleted)
{
    struct Case {
        const char* written;
        double now;
        bool restored;
    } cases[] = {
        {"2026-01-01 23:59:00", foundation::Clock::kDefaultVirtualStart + 86400 + 60, false},
        {"2026-01-01 00:01:00", foundation::Clock::kDefaultVirtualStart + 86340, true},
        {"not a time", foundation::Clock::kDefaultVirtualStart, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        auto& drafts = LumoCacheDatabase::shareInstance();
        // The database is shared by the cases, so the table is emptied before the case writes its
        // own row.
        drafts.clearTableWithTableName(LumoDraftDatabase::kDateBaseCommentsListName);
        drafts.insertDateWithTableName(LumoDraftDatabase::kDateBaseCommentsListName, "草稿里的观点", "42", c.written, "31", "");
        // The clock has to be set before the screen opens, because the draft's day is checked
        // while the view loads.
        foundation::Clock::useVirtual(c.now);
        auto screen = open(1, commentPage(1, 1));
        const auto row = drafts.queryDateWithTableName(LumoDraftDatabase::kDateBaseCommentsListName, "31", {});
        EXPECT_EQ(row.has_value(), c.restored);
        const auto& field = *screen->commentTextField();
        if (c.restored) {
            EXPECT_EQ(screen->commentInputView()->textView()->text(), "草稿里的观点");
            // The bar gets a red draft mark in front; the composer and cache() hold the bare text,
            // so the mark cannot end up in a post.
            EXPECT_EQ(field.text(), "[草稿]草稿里的观点");
            ASSERT_TRUE(field.attributedText());
            EXPECT_EQ(field.attributedText()->attributesAt(0).foregroundColor, graphics::Color::rgb(255, 0, 0));
            EXPECT_EQ(screen->cache(), "草稿里的观点");
        } else {
            EXPECT_EQ(screen->commentInputView()->textView()->text(), "");
            EXPECT_EQ(field.text(), "");
        }
    }
}

TEST_F(CommentListTest, RowsOpenProfilesCoursesAndExpandInPlace)
{
    std::vector<Json> opened;
    // Replaces the course screen with an empty one and records the arguments it would have been
    // opened with.
    LumoScreenMakers::setScreenMaker("LumoCourseDetailsViewController", [&opened](const Json& arguments) {
        opened.push_back(arguments);
        return std::make_shared<kit::ViewController>();
    });
    Json answer = {{"flag", true}, {"totalCount", 3},
        {"result", {commentJson(1, "有课推荐", {{"attachCourses", {{{"courseId", 77}, {"title", "沟通的艺术"}}}}}),
                       commentJson(2, "匿名", {{"anonymousFlag", 1}}), commentJson(3, "没标记", {{"anonymousFlag", nullptr}}),
                       commentJson(4, "回复多", {{"comtReplyLs", {{{"commentId", 41}, {"replyComment", "一"}},
                                                               {{"commentId", 42}, {"replyComment", "二"}},
                                                               {{"commentId", 43}, {"replyComment", "三"}}}}})}}};
    // A null mark would count as named, so the key itself is removed. Comment 3 is then neither
    // named nor anonymous, and its picture must open nothing.
    answer["result"][2].erase("anonymousFlag");
    // The profile page asks for the author; its answer shows no message over the rows.
    service.on("GET", "personalCenter/myUser3rdInfo",
        Reply::json({{"flag", true}, {"result", {{"userId", 101}, {"userName", "同事1"}}}}));
    auto screen = open(1, answer);
    auto& table = *screen->tableView();
    // Asks the table for the cell at each use rather than keeping one, since a reload may put a
    // different cell in the row.
    auto rowAt = [&](long row) { return std::dynamic_pointer_cast<LumoCommentCell>(table.cellForRow(kit::IndexPath{0, row})); };

    for (const long row : {1L, 2L}) {
        ASSERT_TRUE(rowAt(row));
        ASSERT_TRUE(kit::testing::tap(*rowAt(row)->headImageView()));
        kit::testing::settle();
        EXPECT_EQ(navigation_->viewControllers().size(), 1u) << "row " << row << " names no one";
    }
    ASSERT_TRUE(kit::testing::tap(*rowAt(0)->headImageView()));
    kit::testing::settle();
    ASSERT_EQ(navigation_->viewControllers().size(), 2u);
    auto profile = std::dynamic_pointer_cast<OtherPersonInfoViewController>(navigation_->viewControllers().back());
    ASSERT_TRUE(profile);
    // User 101 is 100 plus comment id 1, as commentJson builds it.
    EXPECT_EQ(profile->userId(), foundation::Number(101));
    waitForAnswers("personalCenter/myUser3rdInfo");
    navigation_->popViewController(false);
    kit::testing::settle();

    auto* course = kit::testing::findTag(1, rowAt(0)->courseBox().get());
    ASSERT_NE(course, nullptr);
    ASSERT_TRUE(kit::testing::tap(*course));
    kit::testing::settle();
    ASSERT_EQ(opened.size(), 1u);
    // The whole argument object is compared, so an added or missing key fails as well as a wrong
    // course id.
    EXPECT_EQ(opened[0], (Json{{"courseId", 77}, {"lumoExamBackTypeTag", 3}}));
    navigation_->popViewController(false);
    kit::testing::settle();

    // Measured before the tap, as the later comparison needs the folded height.
    const double folded = screen->heightForRow(table, {0, 3}).value();
    table.scrollToRow({0, 3}, kit::TableViewScrollPosition::Top, false);
    kit::testing::settle();
    // Two of the three replies show while the row is folded, which leaves the 1 in the button's
    // text.
    ASSERT_TRUE(kit::testing::tapText("展开更多回复 (1)"));
    kit::testing::settle();
    EXPECT_TRUE(screen->commentInfoAt(3)->isExpand);
    EXPECT_GT(screen->heightForRow(table, {0, 3}).value(), folded) << "an expanded row is measured anew";
    EXPECT_EQ(rowAt(3)->commentReplyCells().size(), 3u);
    // Takes the maker out again, because its lambda refers to the local list opened.
    LumoScreenMakers::setScreenMaker("LumoCourseDetailsViewController", nullptr);
}

} // namespace

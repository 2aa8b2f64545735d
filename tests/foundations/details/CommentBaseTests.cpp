// The comment base of the course and material details screens against the fake service: its
// pages, the order switch and its overlay, publishing and replies, drafts, and comment praise.
#include "tests/foundations/details/CourseCommentsTestScreen.h"

#include "tests/api/RequestTest.h"
#include "tests/foundations/comment/CommentScreenTest.h"
#include "tests/ui/ScreenTest.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/session/LoginResultInfo.h"
#include "storage/LumoCacheDatabase.h"

#include "platform/foundation/process/Clock.h"
#include "platform/foundation/time/TimeZone.h"
#include "platform/kit/lists/TableView.h"

#include <gmock/gmock.h>

#include <map>
#include <string>

namespace {

using foundation::Json;
using testsupport::Reply;
// Each test shows a course comment screen backed by scripted answers, lets its first page of ten
// arrive, then calls the screen's own handlers and checks the requests sent and the state left
// behind. An answer has to be scripted before the step that asks for it. A logged request and a
// handled answer are separate moments: the service log tells the first, the screen's answered
// counter the second. Tests step time with advance, so the delayed order switch can be checked
// before and after it is due.
constexpr const char* kCourseCommentsPath = "newBasicCourse/getCommentLs";
constexpr const char* kCoursePublishPath = "basicCourse/publishComment";
constexpr const char* kCoursePraisePath = "basicCourse/userAppraise";
// The expectations spell this id out as the text 77 for objId, topicId and the draft rows, so they
// have to change together with it.
constexpr long kCommentedCourseId = 77;

// Ids run from first to first + count - 1, so (11, 10) gives comments 11 to 20. The total stays 30
// whatever the count, which keeps it above the twenty rows the paging test loads.
Json courseCommentPage(int first, int count)
{
    Json rows = Json::array();
    // The user id is 100 above the comment id, so comment 3 belongs to user 103 and a mix-up of
    // the two would show.
    for (int id = first; id < first + count; ++id)
        rows.push_back({{"commentId", id}, {"userId", 100 + id}, {"userName", "学员" + std::to_string(id)},
            {"commentRemark", "第" + std::to_string(id) + "条"}, {"createTime", 1767225600000LL}, {"hits", 0},
            {"anonymousFlag", 0}});
    return {{"flag", true}, {"totalCount", 30}, {"result", rows}};
}

class CourseCommentsTest : public commenttest::CommentScreenTest {
protected:
    // Returns once the first page is handled, so row r holds comment r + 1. It scripts the page
    // answer itself; a test that wants other pages must script them after this call.
    std::shared_ptr<CourseCommentsTestScreen> open(unsigned long targetType = 1)
    {
        service.on("GET", kCourseCommentsPath, Reply::json(courseCommentPage(1, 10)));
        auto screen = std::make_shared<CourseCommentsTestScreen>(targetType, kCommentedCourseId);
        navigation_ = present(screen);
        waitForAnswers(kCourseCommentsPath);
        EXPECT_TRUE(runUntil([&] { return screen->answered > 0; }));
        kit::testing::settle();
        return screen;
    }
    // The number is a total since the screen was made, failed pages included. The page loaded by
    // open is the first, so waiting for the next one takes 2.
    bool waitForPages(CourseCommentsTestScreen& screen, int pages)
    {
        const bool handled = runUntil([&] { return screen.answered >= pages; });
        kit::testing::settle();
        return handled;
    }
    std::map<std::string, std::string> queryOf(const testsupport::RecordedRequest& request)
    {
        return apitest::decodedQuery(request.query);
    }
    // Rows count from zero in section 0. The result is null when the row holds another kind of
    // cell, so callers assert on it before tapping.
    std::shared_ptr<LumoCommentCell> commentCell(CourseCommentsTestScreen& screen, long row)
    {
        return std::dynamic_pointer_cast<LumoCommentCell>(screen.tableView()->cellForRow(kit::IndexPath{0, row}));
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(CourseCommentsTest, PagesAskForCourseCommentsWhateverTheTargetType)
{
    // The type given to the screen must not leak into the query: 5 still has to send objType 1.
    for (const unsigned long type : {1ul, 5ul}) {
        SCOPED_TRACE(type);
        service.clearLog();
        auto screen = open(type);
        auto query = queryOf(service.last(kCourseCommentsPath));
        EXPECT_EQ(query.at("objType"), "1");
        EXPECT_EQ(query.at("objId"), "77");
        // Without a switch the order sent is 1, the same one that segment 1 selects in the switch
        // test.
        EXPECT_EQ(query.at("commentType"), "1");
        EXPECT_EQ(query.at("pageSize"), "10");
        EXPECT_EQ(query.at("pageNum"), "1");
        EXPECT_EQ(screen->commentInfos()->size(), 10u);

        // Different ids for the second page; appended to the first ten they make twenty rows.
        service.on("GET", kCourseCommentsPath, Reply::json(courseCommentPage(11, 10)));
        screen->reloadTableViewDataSourceIsLoadMore(true);
        ASSERT_TRUE(waitForPages(*screen, 2));
        EXPECT_EQ(queryOf(service.last(kCourseCommentsPath)).at("pageNum"), "2");
        EXPECT_EQ(screen->commentInfos()->size(), 20u);

        // A plain reload starts again at page 1. The scripted rows are still 11 to 20, so just the
        // page number is checked.
        screen->reloadTableViewDataSourceIsLoadMore(false);
        ASSERT_TRUE(waitForPages(*screen, 3));
        EXPECT_EQ(queryOf(service.last(kCourseCommentsPath)).at("pageNum"), "1");
    }
}

TEST_F(CourseCommentsTest, TwoQuickSwitchesSendTwoFirstPagesTheLaterNewestAndLeaveNoOverlay)
{
    auto screen = open();
    service.clearLog();
    // Three rows instead of ten, so a final count of 3 shows that the refresh replaced the old
    // rows and did not append to them.
    service.on("GET", kCourseCommentsPath, Reply::json(courseCommentPage(1, 3)));
    // Segment 0 stands for order 2 and segment 1 for order 1. The order changes at once, while the
    // request waits 0.618 s.
    screen->clickSectionHeaderSegmentedViewAtIndex(0);
    EXPECT_EQ(screen->commentOrderType(), 2u);
    EXPECT_THAT(messages(), ::testing::Contains("正在刷新"));
    advance(0.3);
    screen->clickSectionHeaderSegmentedViewAtIndex(1);
    EXPECT_EQ(screen->commentOrderType(), 1u);
    // The section info keeps its own segment index beside the order type, and both must follow the
    // second switch.
    for (const auto& section : screen->sectionInfos()) {
        if (section->sectionType == LumoBaseCommentSectionInfo::Comments) {
            EXPECT_EQ(section->segmentedViewIndex, 1);
        }
    }
    // Now 0.5 s after the first switch and 0.2 s after the second, so neither request is due.
    advance(0.2);
    EXPECT_EQ(service.count(kCourseCommentsPath), 0u) << "not before 0.618 s";
    // This step reaches 0.7 s after the first switch, the next one 0.7 s after the second. The
    // second switch does not cancel the first, hence two requests.
    advance(0.2);
    advance(0.3);
    ASSERT_TRUE(service.waitForRequests(kCourseCommentsPath, 2));
    const auto pages = service.requests(kCourseCommentsPath);
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages)
        EXPECT_EQ(queryOf(page).at("pageNum"), "1");
    EXPECT_EQ(queryOf(pages.back()).at("commentType"), "1");

    // One page from open plus one for each switch.
    ASSERT_TRUE(waitForPages(*screen, 3));
    // The overlay fades out after the last answer, so its text is looked for after the fade.
    advance(kit::ProgressHUD::kFadeDuration);
    EXPECT_THAT(messages(), ::testing::Not(::testing::Contains("正在刷新"))) << "neither overlay stays";
    // The screen keeps the overlay object; having no superview is what shows it is gone.
    ASSERT_TRUE(screen->progressHUD());
    EXPECT_EQ(screen->progressHUD()->superview(), nullptr);
    EXPECT_EQ(screen->commentInfos()->size(), 3u);
}

TEST_F(CourseCommentsTest, AFailedPageAlsoTakesTheOverlayAway)
{
    auto screen = open();
    // Scripted after open, so the first page succeeds and the switch's page fails.
    service.on("GET", kCourseCommentsPath, Reply::withStatus(500));
    screen->clickSectionHeaderSegmentedViewAtIndex(0);
    advance(0.7);
    // The failure counts as the second handled page. The ten rows from the first page must survive
    // it.
    ASSERT_TRUE(waitForPages(*screen, 2));
    advance(kit::ProgressHUD::kFadeDuration);
    EXPECT_THAT(messages(), ::testing::Not(::testing::Contains("正在刷新")));
    EXPECT_EQ(screen->commentInfos()->size(), 10u);
}

TEST_F(CourseCommentsTest, LeavingBeforeThePageAnswersTakesTheOverlayAlong)
{
    // Built by hand instead of with open, because leaving needs a root screen below to pop to.
    service.on("GET", kCourseCommentsPath, Reply::json(courseCommentPage(1, 10)));
    auto root = std::make_shared<kit::ViewController>();
    navigation_ = present(root);
    auto screen = std::make_shared<CourseCommentsTestScreen>(1, kCommentedCourseId);
    navigation_->pushViewController(screen, false);
    ASSERT_TRUE(runUntil([&] { return screen->answered > 0; }));
    kit::testing::settle();
    service.clearLog();
    // Order 1 is already in force here, yet choosing it again still shows the overlay and
    // schedules a refresh.
    screen->clickSectionHeaderSegmentedViewAtIndex(1);
    EXPECT_THAT(messages(), ::testing::Contains("正在刷新"));
    // The local owner is dropped before the pop, so the weak pointer expires just when nothing
    // else, such as the pending refresh, holds the screen.
    std::weak_ptr<CourseCommentsTestScreen> gone = screen;
    screen.reset();
    navigation_->popViewController(false);
    kit::testing::settle();
    // One second is past the 0.618 s delay, so a refresh still pending would have sent its request
    // by now.
    advance(1);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(service.count(kCourseCommentsPath), 0u);
    EXPECT_THAT(messages(), ::testing::Not(::testing::Contains("正在刷新")));
}

TEST_F(CourseCommentsTest, ACommentHasNoParentAReplyCarriesTheRepliedIdAndNoPictures)
{
    auto screen = open();
    // The publish is refused on purpose; the checks look at what was sent, not at a new row.
    service.on("POST", kCoursePublishPath, Reply::json({{"flag", false}, {"msg", "忙"}}));

    // Row 2 is comment 3, the id expected as commentId and parentId below.
    auto cell = commentCell(*screen, 2);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(kit::testing::tap(*cell->replyButton()));
    auto& reply = *screen->commentReplyInputView();
    EXPECT_EQ(reply.commentId(), foundation::Text("3"));
    EXPECT_EQ(reply.topicId(), foundation::Text("77"));
    screen->commentInputViewDidFinishEditing(reply, "同意", std::nullopt);
    ASSERT_TRUE(service.waitForRequests(kCoursePublishPath));
    auto post = service.last(kCoursePublishPath);
    // The default of -1 tells a missing key from the 0 that a plain comment sends.
    EXPECT_EQ(post.json().value("parentId", -1), 3);
    EXPECT_EQ(queryOf(post).at("objId"), "77");
    // Without this the next wait would be met by the reply's request.
    service.clearLog();
    screen->commentInputViewDidCancelEditing(reply, "");
    // The same handler serves both composers; the view passed in decides between a reply and a
    // comment.
    screen->commentInputViewDidFinishEditing(*screen->commentInputView(), "这门课很好", std::vector<std::string>{"http://p/1.png"});
    ASSERT_TRUE(service.waitForRequests(kCoursePublishPath));
    post = service.last(kCoursePublishPath);
    EXPECT_EQ(queryOf(post).at("objType"), "1");
    EXPECT_EQ(queryOf(post).at("objId"), "77");
    EXPECT_EQ(post.json().value("parentId", -1), 0);
    EXPECT_EQ(post.json().value("remark", ""), "这门课很好");
    EXPECT_EQ(post.body.find("1.png"), std::string::npos) << "pictures are not attached";
}

TEST_F(CourseCommentsTest, TodaysDraftsComeBackAndOlderOnesAreDeleted)
{
    struct Case {
        const char* written;
        bool restored;
    } cases[] = {
        {"2026-01-01 00:01:00", true},
        {"2025-12-30 23:59:00", false},
    };
    // A fixed clock keeps the written dates in the table at a constant distance from now.
    const double now = foundation::Clock::kDefaultVirtualStart + 3600;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        auto& drafts = LumoCacheDatabase::shareInstance();
        // The draft store is a shared instance, so rows from the previous case would otherwise
        // still be there.
        drafts.clearTableWithTableName(LumoDraftDatabase::kDateBaseCommentsListName);
        drafts.clearTableWithTableName(LumoDraftDatabase::kDateBaseReplyListName);
        drafts.insertDateWithTableName(LumoDraftDatabase::kDateBaseCommentsListName, "评论草稿", "42", c.written, "77", "");
        // The reply draft belongs to comment 4, which is row 3 further down.
        drafts.insertDateWithTableName(LumoDraftDatabase::kDateBaseReplyListName, "回复草稿", "42", c.written, "77", "4");
        // The clock is set before the screen opens, because the comment draft's age is already
        // judged by the time open returns.
        foundation::Clock::useVirtual(now);
        auto screen = open();
        EXPECT_EQ(screen->commentInputView()->topicId(), foundation::Text("77"));
        // An outdated draft must leave the table, not merely stay hidden.
        EXPECT_EQ(drafts.queryDateWithTableName(LumoDraftDatabase::kDateBaseCommentsListName, "77", {}).has_value(),
            c.restored);
        const auto& field = *screen->commentTextField();
        // The composer gets the plain text, while the bar shows it behind a [草稿] mark.
        EXPECT_EQ(screen->commentInputView()->textView()->text(), c.restored ? "评论草稿" : "");
        EXPECT_EQ(field.text(), c.restored ? "[草稿]评论草稿" : "");

        auto cell = commentCell(*screen, 3);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(kit::testing::tap(*cell->replyButton()));
        EXPECT_EQ(screen->commentReplyInputView()->textView()->text(), c.restored ? "回复草稿" : "");
        EXPECT_EQ(drafts.queryDateWithTableName(LumoDraftDatabase::kDateBaseReplyListName, "77", "4").has_value(),
            c.restored);

        // A cancelled reply leaves the comment draft in the bar.
        screen->commentInputViewDidCancelEditing(*screen->commentReplyInputView(), "新的回复");
        EXPECT_EQ(field.text(), c.restored ? "[草稿]评论草稿" : "");
        // Blank text keeps the kept draft.
        screen->commentInputViewDidCancelEditing(*screen->commentInputView(), "   ");
        EXPECT_EQ(screen->cache(), c.restored ? "评论草稿" : "");
    }
}

TEST_F(CourseCommentsTest, PraisingACommentSendsTheCommentNotTheCourse)
{
    auto screen = open();
    service.on("POST", kCoursePraisePath, Reply::json({{"flag", true}, {"result", 6}}));
    // Row 1 is comment 2, so objId must be 2 and not the course's 77.
    auto cell = commentCell(*screen, 1);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(kit::testing::tap(*cell->praiseButton()));
    ASSERT_TRUE(service.waitForRequests(kCoursePraisePath));
    const auto praise = service.last(kCoursePraisePath);
    const auto sent = praise.json();
    const auto query = queryOf(praise);
    // Looks in the body first, then in the query, and turns numbers into text, so 2 and "2"
    // compare alike. A key in neither place gives an empty text and fails the check.
    const auto field = [&](const char* key) {
        if (sent.contains(key))
            return sent[key].is_string() ? sent[key].get<std::string>() : sent[key].dump();
        return query.count(key) ? query.at(key) : std::string();
    };
    EXPECT_EQ(field("objType"), "2");
    EXPECT_EQ(field("objId"), "2");
    // The button changes when the answer arrives. It takes the answer's 6, not the row's 0 hits
    // plus one.
    ASSERT_TRUE(runUntil([&] { return cell->praiseButton()->isPraised(); }));
    EXPECT_EQ(cell->praiseButton()->number(), 6);
}

TEST_F(CourseCommentsTest, TheFooterFavouriteStandsAtTheRightAndNarrowsTheField)
{
    auto screen = open();
    auto details = std::make_shared<LumoCourseDetailsInfo>();
    details->isCollected = true;
    screen->setCourseDetailsInfo(details);
    // Setting the details does not create the button; redefining the footer does.
    EXPECT_EQ(screen->favoriteButton(), nullptr);
    screen->redefineFooterView();
    const auto& favourite = screen->favoriteButton();
    ASSERT_TRUE(favourite);
    EXPECT_TRUE(favourite->isFavorite());
    // The details here carry no course id, so the 77 comes from the screen.
    EXPECT_EQ(favourite->courseId, foundation::Number(kCommentedCourseId));
    const auto& footer = *screen->footerView();
    EXPECT_EQ(favourite->superview(), &footer);
    EXPECT_DOUBLE_EQ(favourite->frame().maxX(), footer.frame().width() - 16);
    EXPECT_DOUBLE_EQ(favourite->frame().midY(), footer.frame().height() / 2);
    const auto& field = *screen->commentTextField();
    // The same 16 points separate the field from the button as the button from the footer's edge.
    EXPECT_DOUBLE_EQ(field.frame().maxX(), favourite->frame().x() - 16);
    EXPECT_DOUBLE_EQ(field.frame().height(), 35);
}

TEST_F(CourseCommentsTest, TheComposersOpenAgainAfterEveryWayOfLeavingThem)
{
    auto screen = open();
    // The steps live in the shared comment helpers; the course supplies its publish and page
    // paths.
    commenttest::expectComposersOpenEveryTime(
        composersOf(screen, publishingAt(kCoursePublishPath, kCourseCommentsPath)));
}

} // namespace

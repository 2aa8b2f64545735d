// A level's discussion against the fake service: the level's comments newest first page by
// page, the header that folds long descriptions, publishing text only (and replies under their
// comment), praise through the comment rows, and a refused post showing the server's text once.
#include "tests/api/RequestTest.h"
#include "tests/foundations/comment/CommentScreenTest.h"

#include "adventure/records/LumoAdvantureSummaryInfo.h"
#include "adventure/summary/LumoAdvantureDiscussCell.h"
#include "adventure/summary/LumoAdvantureDiscussViewController.h"
#include "foundations/comment/LumoCommentCell.h"
#include "foundations/comment/LumoCommentInputView.h"
#include "foundations/comment/LumoPraiseButton.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/testing/Driver.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using foundation::Json;
using testsupport::Reply;
using Discussion = LumoAdvantureDiscussViewController;

constexpr const char* kListPath = "newBasicCourse/getCommentLs";
constexpr const char* kPublishPath = "basicCourse/publishComment";
constexpr const char* kPraisePath = "basicCourse/userAppraise";

// Makes one page of comments with ids counting up from first; the user id and the hits follow from
// the id, so comment 3 is by user 103 and has 3 hits. The size is the total over the pages and not
// the number of rows here: a page of ten and one of four make up the 14.
Json discussPage(int first, int count)
{
    Json rows = Json::array();
    for (int id = first; id < first + count; ++id)
        rows.push_back({{"commentId", id}, {"userId", 100 + id}, {"userName", "玩家" + std::to_string(id)},
            {"commentRemark", "第" + std::to_string(id) + "条：这关的题目有点难"}, {"createTime", 1767225600000LL},
            {"hits", id}, {"anonymousFlag", 0}});
    return {{"flag", true}, {"result", rows}, {"size", 14}};
}

// A description of `lines` short lines.
std::string linesOfText(int lines)
{
    std::string text;
    // The break goes before each line but the first, so the text has no empty last line that would
    // add to its measured height.
    for (int line = 0; line < lines; ++line)
        text += (line ? "\n" : "") + std::string("第") + std::to_string(line + 1) + "行说明";
    return text;
}

std::shared_ptr<LumoAdvantureSummaryInfo> summaryOf(const std::string& title, const std::string& intro)
{
    return LumoAdvantureSummaryInfo::initWithDictionary({{"homePageTitle", title}, {"questDesc", intro}});
}

class DiscussTest : public commenttest::CommentScreenTest {
protected:
    void SetUp() override
    {
        CommentScreenTest::SetUp();
        // Registered before a test body runs, because a screen asks for its first page as soon as
        // it is opened.
        service.on("GET", kListPath, Reply::json(discussPage(1, 10)));
    }

    // Opens the discussion of level "30" in game 7 and waits for its first page. The wait expects
    // exactly ten comments, so a test that answers with a first page of another length can't use
    // this method as it stands.
    std::shared_ptr<Discussion> open(std::shared_ptr<LumoAdvantureSummaryInfo> summary, kit::Size size = {375, 667})
    {
        auto screen = Discussion::initWithAdvantureId(7, "30");
        // Set before the screen is presented, so that the header has its title and description
        // when it is first laid out.
        screen->summaryInfo = std::move(summary);
        navigation_ = present(screen, size);
        EXPECT_TRUE(runUntil([&] { return screen->commentInfos()->size() == 10; })) << "the first page did not load";
        kit::testing::settle();
        return screen;
    }
    // Null when the table has no header or one of another class. The table owns the header and
    // swaps it on unfolding, so ask again after a tap instead of keeping the pointer.
    static LumoAdvantureDiscussCell* header(const Discussion& screen)
    {
        return dynamic_cast<LumoAdvantureDiscussCell*>(screen.tableView()->tableHeaderView().get());
    }
    // Null while no row is built. A reload can replace the rows, so the pointer is good only until
    // the next one.
    static LumoCommentCell* firstRow(const Discussion& screen)
    {
        auto rows = kit::testing::findAllOf<LumoCommentCell>(screen.tableView().get());
        return rows.empty() ? nullptr : rows.front();
    }
    std::map<std::string, std::string> lastListQuery() const { return apitest::decodedQuery(service.last(kListPath).query); }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(DiscussTest, ListsTheLevelsCommentsNewestFirstPageByPage)
{
    auto screen = open(summaryOf("森林探险", "一段说明"));
    EXPECT_EQ(screen->title(), "关卡讨论");
    EXPECT_EQ(screen->commentTargetType(), 5u);
    // A copy, so it still holds the first request after the second one has been sent.
    const std::map<std::string, std::string> first = lastListQuery();
    EXPECT_EQ(first.at("objType"), "5");
    EXPECT_EQ(first.at("objId"), "30");
    // The value that asks for the newest first; the next page has to send it too, or the two pages
    // would be cut from different orders.
    EXPECT_EQ(first.at("commentType"), "1");
    EXPECT_EQ(first.at("pageNum"), "1");
    EXPECT_EQ(first.at("pageSize"), "10");
    EXPECT_EQ(first.count("gameId"), 0u) << "the game id is kept, not sent";

    // Replaces the first page's answer before more is asked for; otherwise comments 1 to 10 would
    // come a second time.
    service.on("GET", kListPath, Reply::json(discussPage(11, 4)));
    screen->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(runUntil([&] { return screen->commentInfos()->size() == 14; }));
    EXPECT_EQ(lastListQuery().at("pageNum"), "2");
    EXPECT_EQ(lastListQuery().at("commentType"), "1");
}

TEST_F(DiscussTest, TheHeaderFoldsDescriptionsLongerThanFiveLines)
{
    const double width = 320;
    // The description has a margin of 16 on both sides, which leaves 288.
    const double text = width - 32;
    const graphics::Font font16 = graphics::Font::system(16);
    // Measured with the same helper and font instead of written as a number, so the check does not
    // hang on the metrics of one font.
    const double fiveLines = UIViewFrame::height(*UILabelResize::initResizeLabelWithLines(5, text, font16));
    struct Case {
        const char* name;
        std::string title;
        int lines;
        bool folds;
    };
    // Five and six lines stand on either side of the limit. Cases with and without a title are
    // mixed in because the title moves everything below it.
    const Case cases[] = {
        {"no title, short", "", 2, false},
        {"title, exactly five lines", "森林探险", 5, false},
        {"title, six lines", "森林探险", 6, true},
        {"no title, twelve lines", "", 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open(summaryOf(c.title, linesOfText(c.lines)), {width, 568});
        auto* folded = header(*screen);
        ASSERT_NE(folded, nullptr);
        EXPECT_FALSE(folded->isExpand);
        // Without a title the description starts at 15; with one it starts 39 below the title's
        // height, so a title 20 high puts it at 59.
        const double top = c.title.empty() ? 15 : UIViewFrame::height(*folded->titleLabel()) + 24 + 15;
        const auto& description = *folded->descriptionLabel();
        EXPECT_DOUBLE_EQ(UIViewFrame::y(description), top);
        EXPECT_DOUBLE_EQ(UIViewFrame::x(description), 16);
        const double whole = UILabelResize::measuredSize(linesOfText(c.lines), text + 2, font16).height;
        // A description that fits has no button, and the header ends 15 below the text; there is
        // nothing to unfold, so the case is done.
        if (!c.folds) {
            EXPECT_EQ(folded->expandButton(), nullptr);
            EXPECT_DOUBLE_EQ(UIViewFrame::height(*folded), top + whole + 15);
            continue;
        }
        ASSERT_NE(folded->expandButton(), nullptr);
        EXPECT_DOUBLE_EQ(UIViewFrame::height(description), fiveLines);
        // Placed against the right margin, at x 252 for this width, and 10 below the fifth line.
        EXPECT_EQ(folded->expandButton()->frame(), (kit::Rect{width - 16 - 52, top + fiveLines + 10, 52, 32}));
        EXPECT_DOUBLE_EQ(UIViewFrame::height(*folded), top + fiveLines + 10 + 32 + 10);

        // Unfolding builds a new, taller header that stays unfolded.
        ASSERT_TRUE(kit::testing::tap(*folded->expandButton()));
        kit::testing::settle();
        // Fetched again because the table now has another header. The old pointer serves only for
        // comparing addresses from here on and must not be read through.
        auto* unfolded = header(*screen);
        ASSERT_NE(unfolded, nullptr);
        EXPECT_NE(unfolded, folded);
        EXPECT_TRUE(unfolded->isExpand);
        EXPECT_EQ(unfolded->expandButton(), nullptr);
        EXPECT_DOUBLE_EQ(UIViewFrame::height(*unfolded->descriptionLabel()), whole);
        EXPECT_DOUBLE_EQ(UIViewFrame::height(*unfolded), top + whole + 15);
        // Unfolding drops the button with its gaps, 52 points, for a margin of 15, so the header
        // grows only if the hidden lines take more than 37. One hidden line need not do that; the
        // seven of the longest case do.
        if (c.lines > 8) {
            EXPECT_GT(UIViewFrame::height(*unfolded), top + fiveLines + 10 + 32 + 10);
        }
    }
}

TEST_F(DiscussTest, PostsGoOutAsTextUnderTheLevelAndRepliesUnderTheirComment)
{
    auto screen = open(summaryOf("森林探险", "一段说明"));
    service.on("POST", kPublishPath, Reply::json({{"flag", true}, {"result", 1}}));
    // Calls the composer's callback directly, without typing. The picture is passed in to show
    // that it is left out of the post.
    screen->commentInputViewDidFinishEditing(
        *screen->commentInputView(), "这关讲得很清楚", std::vector<std::string>{"http://pics.example/1.png"});
    ASSERT_TRUE(service.waitForRequests(kPublishPath));
    const auto post = service.last(kPublishPath);
    const auto query = apitest::decodedQuery(post.query);
    EXPECT_EQ(query.at("userId"), "42");
    EXPECT_EQ(query.at("objType"), "5");
    EXPECT_EQ(query.at("objId"), "30");
    const Json body = post.json();
    EXPECT_EQ(body.value("remark", ""), "这关讲得很清楚");
    // The fallback of -1 makes a missing parentId fail, where a fallback of 0 would pass for a
    // comment of its own.
    EXPECT_EQ(body.value("parentId", -1), 0);
    EXPECT_EQ(body.value("objType", Json()), Json(5));
    // Comparing the dumped text checks the kind as well: a number dumps as 9, a string would dump
    // with quotes.
    EXPECT_EQ(body.value("orgId", Json()).dump(), "9");
    EXPECT_EQ(post.body.find("pics.example"), std::string::npos) << "no pictures are sent";
    ASSERT_TRUE(runUntil([] { return !messages().empty(); }));
    EXPECT_THAT(messages(), ::testing::Contains("提交成功"));
    // Lets the success message run out before the screen is tapped again.
    advance(5);
    kit::testing::settle();

    // The list may still be reloading after the post: the reply is tapped on a row that stands.
    ASSERT_TRUE(runUntil([&] {
        // Each try looks the row up afresh, as a reload may have replaced it since the last one.
        // The wait ends only when the screen itself says it is replying, not merely when a tap has
        // landed.
        kit::testing::settle();
        auto* row = firstRow(*screen);
        if (!row || !kit::testing::tap(*row->replyButton()))
            return false;
        kit::testing::settle();
        return screen->isReply();
    }));
    LumoCommentInputView::forgetLastSend();
    // Without this the wait below would be met at once by the first post, and its parentId of 0
    // would be read.
    service.clearLog();
    screen->commentInputViewDidFinishEditing(*screen->commentReplyInputView(), "同意楼上", std::nullopt);
    ASSERT_TRUE(service.waitForRequests(kPublishPath));
    // The id of the first row's comment, since the page starts at 1.
    EXPECT_EQ(service.last(kPublishPath).json().value("parentId", -1), 1);
    EXPECT_EQ(service.last(kPublishPath).json().value("remark", ""), "同意楼上");
}

TEST_F(DiscussTest, PraiseGoesThroughTheRowsPraiseButton)
{
    auto screen = open(summaryOf("森林探险", "一段说明"));
    // The answer carries the new count. The row starts with 1 hit, so 9 on the button shows that
    // the server's number is taken and not 1 plus 1.
    service.on("POST", kPraisePath, Reply::json({{"flag", true}, {"result", 9}}));
    auto* row = firstRow(*screen);
    ASSERT_NE(row, nullptr);
    auto& praise = *row->praiseButton();
    EXPECT_FALSE(praise.isPraised());
    ASSERT_TRUE(kit::testing::tap(praise));
    ASSERT_TRUE(service.waitForRequests(kPraisePath));
    const Json body = service.last(kPraisePath).json();
    // Praise is aimed at the comment and not at the level: type 2 with the comment's id 1, where
    // the list and the posts use type 5 with id 30.
    EXPECT_EQ(body.value("objType", Json()).dump(), "2");
    EXPECT_EQ(body.value("objId", Json()).dump(), "1");
    EXPECT_EQ(body.value("userId", Json()).dump(), "42");
    ASSERT_TRUE(runUntil([&] { return praise.isPraised(); }));
    EXPECT_EQ(praise.number(), 9);
}

TEST_F(DiscussTest, RefusalsShowTheServersTextOnce)
{
    auto screen = open(summaryOf("", "一段说明"));
    service.on("POST", kPraisePath, Reply::json({{"flag", false}, {"msg", "今天已经赞过了"}}));
    auto* row = firstRow(*screen);
    ASSERT_NE(row, nullptr);
    auto& praise = *row->praiseButton();
    ASSERT_TRUE(kit::testing::tap(praise));
    ASSERT_TRUE(service.waitForRequests(kPraisePath));
    ASSERT_TRUE(runUntil([] { return !messages().empty(); }));
    // Gives a second copy of the message time to appear, so that the count of one means something.
    kit::testing::settle();
    auto shown = messages();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "今天已经赞过了"), 1);
    // A refusal leaves the button as it was, not praised and still enabled, so the user can try
    // again.
    EXPECT_FALSE(praise.isPraised());
    EXPECT_TRUE(praise.isEnabled());

    // A refused post: the list's own "提交失败" takes the place of the server's text.
    advance(5);
    kit::testing::settle();
    service.on("POST", kPublishPath, Reply::json({{"flag", false}, {"msg", "评论功能已关闭"}}));
    screen->commentInputViewDidFinishEditing(*screen->commentInputView(), "还能评论吗", std::nullopt);
    ASSERT_TRUE(service.waitForRequests(kPublishPath));
    ASSERT_TRUE(runUntil([] { return !messages().empty(); }));
    kit::testing::settle();
    // ElementsAre wants this one message and no other, so it also fails if the server's text is
    // shown beside it.
    EXPECT_THAT(messages(), ::testing::ElementsAre("提交失败"));
}

// The bottom field opens the comment composer every time, also after a cancel, a refused send
// and a publish; a row's reply button opens the reply composer every time.
TEST_F(DiscussTest, TheComposersOpenAgainAfterEveryWayOfLeavingThem)
{
    auto screen = open(summaryOf("森林探险", "一段说明"));
    // The steps are in the shared helper; this screen supplies only its composers and the paths
    // for publishing and for the list.
    commenttest::expectComposersOpenEveryTime(composersOf(screen, publishingAt(kPublishPath, kListPath)));
}

} // namespace

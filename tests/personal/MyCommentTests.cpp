// The user's comments: the name rules, the course and quoted blocks, folding long texts, what a
// tap opens, paging and failures.
#include "tests/personal/PersonalListsTest.h"

#include "personal/comments/CommentInfo.h"
#include "personal/comments/MyCommentCell.h"
#include "personal/comments/MyCommentViewController.h"

#include "ui/views/UILabelResize.h"

#include "platform/kit/Screen.h"

namespace {

using namespace personaltest;

constexpr const char* kCommentsPath = "personalCenter/myCourseComments";

// An entry written by user 42, the signed-in user in these tests. Target type 1 makes it a course
// comment, and the target id is 300 plus the comment id, so comment 5 points to course 305 and the
// two ids cannot be confused.
Json courseComment(int id, std::string text)
{
    return {{"userId", 42}, {"commentId", id}, {"userName", "林小雨"}, {"commentRemark", std::move(text)},
        {"title", "高效沟通"}, {"smallIcon", ""}, {"createTime", 1767196800000LL}, {"targetId", 300 + id},
        {"targetType", 1}, {"userSex", 2}};
}

// The opposite direction: user 7 answers a comment of user 42. The quoted text travels in
// targetCommentRemark, separate from the reply's own text.
Json replyToMe(int id)
{
    return {{"userId", 7}, {"commentId", id}, {"userName", "小王"}, {"commentRemark", "说得好[微笑]"},
        {"targetUserId", 42}, {"targetUserName", "林小雨"}, {"targetCommentRemark", "我的看法"}, {"targetType", 2}};
}

// The longest text of repeated characters whose measure stays below the fold threshold, and one
// character more.
std::pair<std::string, std::string> foldTexts(double width)
{
    std::string text;
    // The text grows by one character only while the longer one still needs no button, so the pair
    // straddles the threshold exactly: if 100 characters fit and 101 do not, those two are
    // returned. The loop ends only when needsFoldButton() turns true, and the result holds only
    // for the width passed in.
    while (true) {
        std::string longer = text + "长";
        if (MyCommentCell::needsFoldButton(longer, width))
            return {text, longer};
        text = std::move(longer);
    }
}

class MyCommentTest : public PersonalListsTest {};

TEST_F(MyCommentTest, TheNameRulesFollowWhoWroteAndWhoWasAnswered)
{
    struct Case {
        const char* name;
        Json entry;
        const char* userName;
        const char* targetUserName;
    } cases[] = {
        {"the user's course comment", {{"userId", 42}, {"userName", "林小雨"}, {"targetType", 1}}, "我评论:", ""},
        {"the user's reply to another", {{"userId", 42}, {"targetUserId", 7}, {"targetUserName", "小王"}}, "我评论:", "小王"},
        {"another's reply to the user", {{"userId", "7"}, {"userName", "小王"}, {"targetUserId", "42"}, {"targetUserName", "林"}},
            "小王", "我"},
        {"the user's reply to themself", {{"userId", 42}, {"targetUserId", 42}, {"targetUserName", "林小雨"}}, "我回复林小雨", "我"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument is the reader's own id, against which writer and target are
        // compared. One entry carries its ids as strings, "7" and "42", and must be judged just
        // like the numeric ones. Where the user answers themself, the target's name moves into the
        // heading and the target itself becomes "我".
        const CommentInfo info(c.entry, 42);
        EXPECT_EQ(info.userName.str(), c.userName);
        EXPECT_EQ(info.targetUserName.str(), c.targetUserName);
        EXPECT_FALSE(info.isPackUp);
    }
    EXPECT_TRUE(CommentInfo(Json{{"targetType", 1}}, 42).isCourseOrComment);
    EXPECT_FALSE(CommentInfo(Json::object(), 42).isCourseOrComment) << "a missing type makes a reply";
}

TEST_F(MyCommentTest, TheCourseAndQuotedBlocksShowInTheAccentColour)
{
    MyCommentCell cell;
    // No table sizes this cell, so it gets its frame by hand before the entry is set.
    cell.setFrame({0, 0, kit::Screen::main().size().width, 300});
    cell.setInfo(std::make_shared<CommentInfo>(courseComment(1, "好课"), 42));
    EXPECT_FALSE(cell.courseView()->isHidden());
    EXPECT_TRUE(cell.replyView()->isHidden());
    ASSERT_TRUE(cell.courseTitleLabel()->attributedText());
    const auto& title = *cell.courseTitleLabel()->attributedText();
    EXPECT_EQ(title.string(), "课程: 高效沟通");
    // Positions count characters, not bytes: 0 and 1 are "课程", 2 is the colon, 3 the space and 4
    // the first character of the course title. The accent therefore covers the label and its colon
    // but not the title.
    EXPECT_EQ(title.attributesAt(0).foregroundColor, MyCommentCell::kAccentColor);
    EXPECT_EQ(title.attributesAt(2).foregroundColor, MyCommentCell::kAccentColor);
    EXPECT_NE(title.attributesAt(4).foregroundColor, MyCommentCell::kAccentColor);
    EXPECT_EQ(cell.nameLabel()->text(), "我评论:");

    // The same cell takes a second entry, as happens when a table reuses cells. Both blocks must
    // switch, or the course block of the earlier entry would stay visible.
    cell.setInfo(std::make_shared<CommentInfo>(replyToMe(2), 42));
    EXPECT_TRUE(cell.courseView()->isHidden());
    EXPECT_FALSE(cell.replyView()->isHidden());
    EXPECT_EQ(cell.replyNameLabel()->text(), "我:");
    EXPECT_EQ(cell.replyNameLabel()->textColor(), MyCommentCell::kAccentColor);
    EXPECT_EQ(cell.replyLabel()->emojiText(), "我的看法");
    EXPECT_EQ(cell.nameLabel()->text(), "小王");
}

TEST_F(MyCommentTest, ALongTextFoldsToThreeLinesAndBack)
{
    // Must equal the width at which the cell lays out its text, the screen less 30 points. With
    // another width the text just below the threshold could fall on the wrong side of it.
    const double width = kit::Screen::main().size().width - 30;
    const auto [shortText, longText] = foldTexts(width);
    // Measures the text directly with the 15 point font, so the 88 point limit is checked without
    // relying on needsFoldButton().
    ASSERT_LT(UILabelResize::measuredSize(shortText, width, graphics::Font::system(15)).height, 88);

    // Doubling the longer text puts the second row well past the limit, so folding it to three
    // lines makes a clear difference in height.
    Json entries = Json::array({courseComment(1, shortText), courseComment(2, longText + longText)});
    auto list = openList<MyCommentViewController>(kCommentsPath, page(entries));
    auto& table = *list->tableView();
    ASSERT_EQ(list->numberOfRows(table, 0), 2);
    auto first = std::dynamic_pointer_cast<MyCommentCell>(table.cellForRow({0, 0}));
    auto second = std::dynamic_pointer_cast<MyCommentCell>(table.cellForRow({0, 1}));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->packUpButton()->isHidden()) << "just under 88 points";
    EXPECT_EQ(first->packUpButton()->frame().size, (kit::Size{0, 0}));
    EXPECT_FALSE(second->packUpButton()->isHidden());
    EXPECT_EQ(second->packUpButton()->frame().size, (kit::Size{66, 22}));
    EXPECT_EQ(second->packUpImageName(), "PackUp");
    EXPECT_EQ(second->commentLabel()->numberOfLines(), 0);
    // The band ends the row and the course block sits below the fold button.
    EXPECT_DOUBLE_EQ(second->courseView()->frame().y(), second->packUpButton()->frame().maxY() + 15);
    // Kept as the reference for both later heights: the folded row must be lower, and the row
    // unfolded again must match it exactly.
    const double unfolded = *list->heightForRow(table, {0, 1});
    EXPECT_DOUBLE_EQ(unfolded, second->courseView()->frame().maxY() + 30);

    // Brings the row to the top so that its fold button is on screen for the tap.
    table.scrollToRow({0, 1}, kit::TableViewScrollPosition::Top, false);
    settleAll();
    second = std::dynamic_pointer_cast<MyCommentCell>(table.cellForRow({0, 1}));
    ASSERT_TRUE(second);
    ASSERT_TRUE(kit::testing::tap(*second->packUpButton()));
    settleAll();
    // The folded state lives in the entry, not in the cell, so it survives when the row is drawn
    // by another cell.
    EXPECT_TRUE(list->commentInfos()[1]->isPackUp);
    // Fetched again after the tap, because the table may now show the row with a different cell
    // than the one held before.
    second = std::dynamic_pointer_cast<MyCommentCell>(table.cellForRow({0, 1}));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->commentLabel()->numberOfLines(), 3);
    EXPECT_EQ(second->packUpImageName(), "unfold");
    const double folded = *list->heightForRow(table, {0, 1});
    EXPECT_LT(folded, unfolded);

    table.scrollToRow({0, 1}, kit::TableViewScrollPosition::Top, false);
    settleAll();
    second = std::dynamic_pointer_cast<MyCommentCell>(table.cellForRow({0, 1}));
    ASSERT_TRUE(second);
    ASSERT_TRUE(kit::testing::tap(*second->packUpButton()));
    settleAll();
    EXPECT_FALSE(list->commentInfos()[1]->isPackUp);
    EXPECT_DOUBLE_EQ(*list->heightForRow(table, {0, 1}), unfolded);
}

TEST_F(MyCommentTest, ACourseEntryOpensItsCourseAndAReplyNothing)
{
    // Bound by reference, so it fills as pages are created after this line.
    auto& made = recordMaker("LumoCourseDetailsViewController");
    auto list = openList<MyCommentViewController>(kCommentsPath, page(Json::array({courseComment(5, "好"), replyToMe(6)})));
    auto query = apitest::decodedQuery(service.last(kCommentsPath).query);
    EXPECT_EQ(query.at("userId"), "42");
    EXPECT_EQ(query.at("page"), "1");
    EXPECT_EQ(query.at("pageSize"), "10");
    auto& table = *list->tableView();
    // The reply is tapped first, while nothing has been recorded. After the course had been
    // opened, an empty list could no longer show that a reply opens nothing.
    list->didSelectRow(table, {0, 1});
    settleAll();
    EXPECT_TRUE(made.empty());
    list->didSelectRow(table, {0, 0});
    settleAll();
    ASSERT_EQ(made.size(), 1u);
    // Course 305 is the target id, 300 plus comment id 5, and not the comment's own id.
    EXPECT_EQ(made[0]["courseId"], 305);
    EXPECT_EQ(made[0]["lumoExamBackTypeTag"], 3);
}

TEST_F(MyCommentTest, PagesAppendAndFailuresKeepTheRows)
{
    auto list = openList<MyCommentViewController>(kCommentsPath, page(Json::array({courseComment(1, "一"), replyToMe(2)})));
    auto& table = *list->tableView();
    // The final true asks for the next page instead of a refresh: one new row joins the two
    // already there, and the request carries page 2.
    reload(*list, kCommentsPath, Reply::json(page(Json::array({replyToMe(3)}))), true);
    EXPECT_EQ(list->numberOfRows(table, 0), 3);
    EXPECT_EQ(apitest::decodedQuery(service.last(kCommentsPath).query).at("page"), "2");
    checkFailures(*list, kCommentsPath, page(Json::array()), [&] { return list->numberOfRows(table, 0); });

    // An empty answer means different things on the two paths. As a further page it adds nothing
    // and the three rows stay; as a refresh, in the next call, it replaces them all and brings up
    // the empty picture.
    reload(*list, kCommentsPath, Reply::json(page(Json::array())), true);
    EXPECT_EQ(list->numberOfRows(table, 0), 3);
    reload(*list, kCommentsPath, Reply::json(page(Json::array())));
    EXPECT_EQ(list->numberOfRows(table, 0), 0);
    EXPECT_FALSE(list->noContentImageView()->isHidden());
}

} // namespace

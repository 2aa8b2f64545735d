// The comment row at two screen widths: replies folded after two and expanded, pictures, linked
// courses, the quoted comment, anonymous authors, the height rule, and the taps that reach the
// list screen.
#include "foundations/comment/LumoCommentCell.h"
#include "foundations/comment/LumoCommentReplyMoreCell.h"
#include "foundations/comment/LumoParentCommentCell.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"

#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/net/ImageLoader.h"

#include "tests/ui/ScreenTest.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace kit::testing;
using foundation::Json;

namespace {

// What the list screen was told.
class TapRecorder : public LumoCommentCellDelegate {
public:
    // Every callback appends one string, so a single comparison of the vector checks which taps
    // arrived, for which comment and in what order.
    void didClickCommentCellExpandButton(kit::Button&) override { events.push_back("expand"); }
    void didClickCommentCellReplyButton(kit::Button&, const std::shared_ptr<LumoCommentInfo>& info) override
    {
        events.push_back("reply " + info->commentId.stringValue());
    }
    void didClickCommentCellPraiseButton(LumoPraiseButton& button, const std::shared_ptr<LumoCommentInfo>& info) override
    {
        events.push_back("praise " + info->commentId.stringValue());
        // Only the address is kept, so it is usable just as long as the cell that owns the button.
        praised = &button;
    }
    void didClickCommentCellHeadImageWithCommentInfo(
        const std::shared_ptr<LumoCommentInfo>& info, const std::shared_ptr<LumoBaseCommentSectionInfo>& section) override
    {
        // The section's title is recorded too, which shows that the cell hands on the section it
        // was created with.
        events.push_back("avatar " + info->commentId.stringValue() + " in " + section->title);
    }
    void didClickCommentCellCoursesButton(kit::Button& button, const std::shared_ptr<LumoCommentInfo>&) override
    {
        // A course is told by its button's tag; the comment passed along is not recorded.
        events.push_back("course " + std::to_string(button.tag()));
    }
    // Nothing empties this between steps, so a test that repeats its taps has to clear it.
    std::vector<std::string> events;
    LumoPraiseButton* praised = nullptr;
};

// The id is also part of the author's name, so a test can look for one particular reply: id 101 is
// written by "同事101".
Json reply(int id, const char* text)
{
    return {{"commentId", id}, {"userName", "同事" + std::to_string(id)}, {"replyComment", text},
        {"createTime", 1700000000000LL}};
}

// Ids count up from 101, so a count of 3 gives 101, 102 and 103, and a count of 0 gives an empty
// array.
Json repliesOf(int count)
{
    Json replies = Json::array();
    for (int i = 1; i <= count; ++i)
        replies.push_back(reply(100 + i, "说得对"));
    return replies;
}

// The section and the recorder are made once per test, but the screen is not: a test calls
// showAt() with its width before the first put(), which needs the screen's view. At most one cell
// is on the screen through put(), and cell_ remembers it.
class CommentCellTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        section_ = std::make_shared<LumoBaseCommentSectionInfo>();
        section_->sectionType = LumoBaseCommentSectionInfo::Comments;
        section_->title = "最新评论(3)";
        recorder_ = std::make_shared<TapRecorder>();
    }
    // Replaces the screen. A cell from the former width stays in cell_ until the next put() takes
    // it out of its old view.
    void showAt(double width)
    {
        screen_ = std::make_shared<kit::ViewController>();
        show(screen_, {width, 568});
    }
    std::shared_ptr<LumoCommentCell> put(const std::shared_ptr<LumoCommentInfo>& info)
    {
        // The former cell goes first, so a search over the whole screen, such as tapText() without
        // a root, meets only the new one.
        if (cell_)
            cell_->removeFromSuperview();
        // No width is passed here, yet the tests expect the cell to fit 320 and 375, so the screen
        // must already have its size when the cell is created.
        cell_ = LumoCommentCell::initWithCommentInfo(info, section_);
        cell_->setDelegate(recorder_);
        // Only the position changes; width and height are those the cell worked out for itself at
        // creation.
        cell_->setFrame({0, 20, cell_->frame().width(), cell_->frame().height()});
        screen_->view()->addSubview(cell_);
        settle();
        return cell_;
    }
    // Builds a fresh comment each time, so nothing such as isExpand carries over. To rebuild a row
    // with its state, pass the same comment object to the other overload.
    std::shared_ptr<LumoCommentCell> put(const Json& dictionary)
    {
        return put(LumoCommentInfo::initWithDictionary(dictionary));
    }

    std::shared_ptr<kit::ViewController> screen_;
    std::shared_ptr<LumoBaseCommentSectionInfo> section_;
    std::shared_ptr<TapRecorder> recorder_;
    std::shared_ptr<LumoCommentCell> cell_;
};

TEST_F(CommentCellTest, RepliesFoldAfterTwoUntilExpanded)
{
    for (const double width : {320.0, 375.0}) {
        SCOPED_TRACE(width);
        showAt(width);
        // The recorder outlives the loop's first pass, and without this the second width would
        // find "expand" twice.
        recorder_->events.clear();
        // Two replies are the limit that still fits: both lists agree and there is no row for
        // more.
        auto two = put(Json{{"commentId", 1}, {"commentRemark", "好"}, {"comtReplyLs", repliesOf(2)}});
        EXPECT_EQ(two->commentReplyCells().size(), 2u);
        EXPECT_EQ(two->commentReplyCellsExpands().size(), 2u);
        EXPECT_EQ(findAllOf<LumoCommentReplyMoreCell>(two.get()).size(), 0u);

        // The comment is kept in a variable because the tap changes it and the rebuilt cell must
        // read that change.
        auto info = LumoCommentInfo::initWithDictionary(
            Json{{"commentId", 2}, {"commentRemark", "好"}, {"comtReplyLs", repliesOf(3)}});
        auto three = put(info);
        EXPECT_EQ(three->commentReplyCells().size(), 2u);
        // While folded, the first list has the two shown replies and this one already counts
        // three. The size is asserted because index 2 is read below.
        ASSERT_EQ(three->commentReplyCellsExpands().size(), 3u);
        EXPECT_EQ(three->commentReplyCell(), three->commentReplyCells().back());
        // The content column starts at 62 and ends 16 before the right edge, which leaves 242 at
        // width 320 and 297 at 375.
        const double contentWidth = width - 62 - 16;
        for (const auto& row : three->commentReplyCellsExpands()) {
            EXPECT_DOUBLE_EQ(row->frame().x(), 62);
            EXPECT_DOUBLE_EQ(row->frame().width(), contentWidth);
        }
        const auto first = three->commentReplyCells()[0]->frame();
        // The second row starts half a point above the first one's bottom, so the two borders do
        // not add up to a thicker line.
        EXPECT_DOUBLE_EQ(three->commentReplyCells()[1]->frame().y(), first.maxY() - 0.5) << "borders overlap";
        EXPECT_DOUBLE_EQ(three->commentReplyCellsExpands()[2]->frame().height(), 35);
        EXPECT_NE(findText("同事101", three.get()), nullptr);
        EXPECT_EQ(findText("同事103", three.get()), nullptr);

        // The number in brackets is what stays hidden: 3 replies less 2 shown.
        ASSERT_TRUE(tapText("展开更多回复 (1)"));
        EXPECT_TRUE(info->isExpand);
        EXPECT_EQ(recorder_->events, std::vector<std::string>{"expand"});
        // The tap marks the comment as expanded and tells the delegate. The test then plays the
        // list screen's part by building a new cell from the same comment.
        auto rebuilt = put(info);
        EXPECT_EQ(rebuilt->commentReplyCells().size(), 3u);
        EXPECT_EQ(rebuilt->commentReplyCellsExpands().size(), 3u);
        EXPECT_NE(findText("同事103", rebuilt.get()), nullptr);
        EXPECT_EQ(findText("展开更多回复 (1)", rebuilt.get()), nullptr);
        // The folded cell has left the screen, but the local pointer keeps it alive for this
        // comparison.
        EXPECT_GT(rebuilt->height(), three->height());
    }
}

TEST_F(CommentCellTest, APlainCommentsHeightFollowsItsText)
{
    for (const double width : {320.0, 375.0}) {
        SCOPED_TRACE(width);
        showAt(width);
        auto cell = put(Json{{"commentId", 3}, {"userName", "王芳"}, {"commentRemark",
            "这门课把沟通里最难的倾听讲透了[赞]，案例也都是工作中真的会遇到的情况，推荐大家都来学一学。"}});
        // The wrapped height depends on the font and the width, so it is read from the label and
        // the other positions are derived from it.
        const double textHeight = cell->contentLabel()->frame().height();
        EXPECT_GT(textHeight, 20) << "the long text wraps";
        EXPECT_DOUBLE_EQ(cell->contentLabel()->frame().width(), width - 78);
        // Text starts at 55, followed by a gap of 16, 14 for the time line and 16 below it. A text
        // 40 high would give a row of 141.
        EXPECT_DOUBLE_EQ(cell->height(), 55 + textHeight + 16 + 14 + 16);
        EXPECT_DOUBLE_EQ(cell->timeLabel()->frame().y(), 55 + textHeight + 16);
        EXPECT_EQ(cell->imageCircleSliderImageView(), nullptr);
        EXPECT_EQ(findAllOf<LumoParentCommentCell>(cell.get()).size(), 0u) << "no quote without a parent id";
        EXPECT_EQ(cell->userNameLabel()->text(), "王芳");
        EXPECT_EQ(cell->levelLabel()->text(), " lv0") << "an absent level reads 0";
        EXPECT_DOUBLE_EQ(cell->levelLabel()->frame().x(), cell->userNameLabel()->frame().maxX() + 5);
        EXPECT_DOUBLE_EQ(cell->userNameLabel()->center().y, 34);
        EXPECT_DOUBLE_EQ(cell->replyButton()->frame().maxX(), width - 16);
        // Both buttons are placed from the right: at width 320 the reply button ends at 304 and
        // the praise button at 252.
        EXPECT_DOUBLE_EQ(cell->praiseButton()->frame().maxX(), width - 16 - 52);
    }
}

TEST_F(CommentCellTest, PicturesShowOnlyWhenTheFirstAddressIsNotEmpty)
{
    showAt(375);
    // The first address decides: an empty one hides the strip even though the second is filled,
    // while the next case shows it despite an empty second.
    EXPECT_EQ(put(Json{{"commentId", 4}, {"imgURLs", {"", "/b.png"}}})->imageCircleSliderImageView(), nullptr);
    auto cell = put(Json{{"commentId", 4}, {"commentRemark", "图"}, {"imgURLs", {"/a.png", ""}}});
    const auto& strip = cell->imageCircleSliderImageView();
    ASSERT_NE(strip, nullptr);
    const double textBottom = cell->contentLabel()->frame().maxY();
    // The strip is wider than the text column, from 52 to 367, and touches the text's bottom
    // without a gap.
    EXPECT_EQ(strip->frame(), (kit::Rect{52, textBottom, 315, 100}));
    EXPECT_DOUBLE_EQ(strip->scrollView()->frame().width(), 315) << "the thumbnails span the strip";
    // The strip's 100 is added to the usual gap of 16, so the time line moves down by exactly its
    // height.
    EXPECT_DOUBLE_EQ(cell->timeLabel()->frame().y(), textBottom + 16 + 100);
}

TEST_F(CommentCellTest, AnAnonymousAuthorKeepsItsInventedNameAndPicture)
{
    showAt(320);
    // The real name and photo are given on purpose, to show that the flag overrides both while the
    // level stays visible.
    const Json dictionary = {{"commentId", 77}, {"userName", "真名"}, {"anonymousFlag", 1}, {"level", 4},
        {"userPhotoURL", "/real.png"}, {"commentRemark", "匿名说一句"}};
    auto cell = put(dictionary);
    const std::string name = cell->userNameLabel()->text();
    EXPECT_NE(name, "真名");
    // The name is derived from the comment's id, 77, so the same call with that id must give the
    // same result.
    EXPECT_EQ(name, LumoCommonMethod::randomNameWithId(foundation::Number(77)));
    const auto picture = LumoCommonMethod::randomImageNameWithId(foundation::Number(77));
    EXPECT_THAT(picture, testing::StartsWith("tx"));
    EXPECT_TRUE(cell->headImageView()->image().samePixels(LumoBundleImage::named(picture)));
    EXPECT_EQ(cell->levelLabel()->text(), " lv4");
    // Each round parses the dictionary again, so an equal name cannot come from a remembered
    // comment object.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(put(dictionary)->userNameLabel()->text(), name) << "the same on every rebuild";
}

TEST_F(CommentCellTest, CoursesAQuoteAndTheTapsReachTheListScreen)
{
    showAt(375);
    auto info = LumoCommentInfo::initWithDictionary(Json{{"commentId", 9}, {"anonymousFlag", 0}, {"hits", 4},
        {"commentRemark", "推荐两门课"}, {"newParentCommentVo", {{"commentId", 8}, {"userName", "小王"},
                                                        {"commentRemark", "有推荐吗"}}},
        {"attachCourses", {{{"courseId", 1}, {"title", "沟通的艺术"}}, {{"courseId", 2}, {"title", "高效会议"}}}}});
    auto cell = put(info);
    ASSERT_NE(cell->courseBox(), nullptr);
    // Two courses of 60 each make the height of 120, and the width is 297, the same column as the
    // text.
    EXPECT_EQ(cell->courseBox()->frame(), (kit::Rect{62, cell->contentLabel()->frame().maxY() + 16, 375 - 62 - 16, 120}));
    EXPECT_NE(findText("小王:", cell.get()), nullptr) << "the quote shows the real name and a colon";
    for (const int tag : {1, 2}) {
        // The search is limited to the box, so a view elsewhere in the cell with the same tag
        // cannot be picked.
        auto* button = findTag(tag, cell->courseBox().get());
        ASSERT_NE(button, nullptr);
        EXPECT_DOUBLE_EQ(button->frame().height(), 60);
        ASSERT_TRUE(tap(*button));
    }
    ASSERT_TRUE(tap(*cell->headImageView()));
    ASSERT_TRUE(tap(*cell->replyButton()));
    ASSERT_TRUE(tap(*cell->praiseButton()));
    // The order follows the taps above: courses, avatar, reply, praise.
    EXPECT_EQ(recorder_->events,
        (std::vector<std::string>{"course 1", "course 2", "avatar 9 in 最新评论(3)", "reply 9", "praise 9"}));

    // The list screen's answer comes back to the button, which writes into the comment.
    ASSERT_EQ(recorder_->praised, cell->praiseButton().get());
    // The button holds on to the comment it was created for, so the result of 5 and the praised
    // state appear in info without the cell passing them on.
    cell->praiseButton()->praiseSuccessWithJson(Json{{"result", 5}});
    EXPECT_TRUE(info->isAppraised);
    EXPECT_EQ(info->appraiseNumber, foundation::Number(5));
    // Building again from the same comment shows that the new state survives the loss of the old
    // button.
    auto rebuilt = put(info);
    EXPECT_TRUE(rebuilt->praiseButton()->isPraised());
    EXPECT_EQ(rebuilt->praiseButton()->currentTitle(), "5");
}

// A comment with pictures, a course box, a quote and folded replies.
class CommentCellPictureTest : public uitest::ScreenTest { };

// Draws one row with all its parts into a PNG for viewing. It checks that loading ends and that
// the file is written, not what the pixels look like.
TEST_F(CommentCellPictureTest, ThePicture)
{
    const char* folder = std::getenv("LUMO_COMMENT_PNG_DIR");
    // Without the variable the picture goes to the test's home folder.
    const std::filesystem::path out = folder ? std::filesystem::path(folder) : home();
    // Two of the demo's topic photos, drawn at build time.
    const auto pictures = std::filesystem::path(LUMO_DEMO_PICTURES_DIR) / "circles" / "pictures";
    std::vector<std::string> addresses;
    for (const char* name : {"topic-meeting.png", "topic-drill.png"}) {
        // The whole file is read in binary mode and served under its name. The routes are set up
        // before the cell exists, so its picture requests find an answer.
        std::ifstream file(pictures / name, std::ios::binary);
        service.on("GET", std::string("pic/") + name,
            testsupport::Reply::bytes(std::string(std::istreambuf_iterator<char>(file), {}), "image/png"));
        addresses.push_back(service.url(std::string("pic/") + name));
    }
    auto holder = std::make_shared<kit::ViewController>();
    present(holder, {375, 667});
    holder->view()->setBackgroundColor(graphics::Color::white());
    // Three replies are one more than the row shows folded, so the line for more replies is in the
    // picture as well.
    const Json replies = Json::array({reply(201, "我也觉得第三讲最好[微笑]"), reply(202, "收藏了，周末学"), reply(203, "同感")});
    auto info = LumoCommentInfo::initWithDictionary(Json{{"commentId", 11}, {"userName", "陈晓"}, {"level", 6},
        {"hits", 23}, {"createTime", 1700000000000LL}, {"anonymousFlag", 0},
        {"commentRemark", "第三讲的倾听练习很实用[赞]，推荐配合这门课一起学。"}, {"imgURLs", addresses},
        {"attachCourses", {{{"courseId", 1}, {"title", "沟通的艺术：从倾听开始"}}}},
        {"newParentCommentVo", {{"commentId", 10}, {"userName", "小王"}, {"commentRemark", "有没有练习倾听的课？"},
                                   {"createTime", 1699990000000LL}}},
        {"comtReplyLs", replies}});
    // No delegate is set and the section is left at its defaults, since nothing is tapped here.
    auto cell = LumoCommentCell::initWithCommentInfo(info, std::make_shared<LumoBaseCommentSectionInfo>());
    cell->setFrame({0, 0, cell->frame().width(), cell->frame().height()});
    holder->view()->addSubview(cell);
    // Pictures arrive asynchronously, so the drawing waits until no address is pending, up to a
    // limit of 10. A timeout is reported but the snapshot is still taken, which shows what was
    // loaded by then.
    EXPECT_TRUE(runUntil([] { return net::ImageLoader::shared().pendingAddresses().empty(); }, 10));
    settle();
    ASSERT_TRUE(snapshot(out / "comment-cell-375x667.png"));
}

} // namespace

// The assessment introduction: the details row with and without a cover, its height (the title
// counted with all its lines), the start row at the bottom of the visible table or 74 high under
// long details, and the start button's answering screen.
#include "tests/assessment/HomeTest.h"

#include "assessment/answering/LumoAssessmentDetailViewController.h"
#include "assessment/home/LumoAssessmentIntroductionCell.h"
#include "assessment/home/LumoAssessmentIntroductionViewController.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

#include <gtest/gtest.h>

using namespace kit::testing;
using foundation::Json;

namespace assessmenttest {
namespace {

// Three paragraphs split by blank lines; the adjacent literals join into one string. One copy
// fills the first picture, and two copies joined make the details taller than the table at both
// tested screen sizes.
constexpr const char* kIntroductionLongDescription
    = "本测评依据胜任力模型设计，共二十道单选题，从目标设定、团队激励、沟通反馈、决策判断、变革推动五个维度评估"
      "你的领导行为。每道题请选择最符合你日常工作表现的一项，没有对错之分。\n\n完成后系统会生成个人报告，给出"
      "各维度的得分、所处等级以及与同行的对比，并推荐与薄弱维度相关的课程，帮助你制定下一阶段的成长计划。\n\n"
      "建议在安静的环境中一次完成，预计用时十五分钟。中途离开将不会保存答案。";

// Two kinds of test share this fixture. Some build a cell by hand and read its frames straight
// after setModel; the others go through open(), which puts the whole screen on a navigation stack
// and lets it settle, so that row heights and taps can be checked in place.
class AssessmentIntroductionTest : public HomeTest {
protected:
    // Gives the expected height of a wrapped text. The height limit of 1e9 is never reached, so
    // only the width decides the number of lines; with a width of 1e9 as well, the result is the
    // height of a single line.
    static double textHeight(const std::string& text, double size, double width)
    {
        return graphics::TextMeasurer::boundingSize(text, graphics::Font::system(size), {width, 1e9}).height;
    }

    // The introduction of the record pushed above a root screen.
    std::shared_ptr<LumoAssessmentIntroductionViewController> open(const Json& dictionary, kit::Size size = {375, 667})
    {
        // The plain root screen goes in first, so the introduction is second on the stack and can
        // be popped. The model is set before the push, so the record is already there when the
        // table first asks for its rows.
        navigation_ = present(std::make_shared<kit::ViewController>(), size);
        auto screen = std::make_shared<LumoAssessmentIntroductionViewController>();
        screen->model = record(dictionary);
        navigation_->pushViewController(screen, false);
        settle();
        return screen;
    }

    static std::shared_ptr<LumoAssessmentIntroductionCell> details(LumoAssessmentIntroductionViewController& screen)
    {
        return std::dynamic_pointer_cast<LumoAssessmentIntroductionCell>(screen.tableView()->cellForRow({0, 0}));
    }

    // Null until open() runs and replaced by each call, so a test must open a screen before it
    // reads or pops the stack.
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(AssessmentIntroductionTest, TheDetailsRowWithAndWithoutCover)
{
    for (const double width : {320.0, 375.0}) {
        // The cell stands alone here, with no table to give it a width, so its layout follows the
        // main screen's. The size must be set before the cell gets its model: 320 gives a text
        // width of 290, and 375 gives 345.
        kit::Screen::main().setSize({width, 667});
        const double textWidth = width - 30;
        for (const bool withCover : {true, false}) {
            SCOPED_TRACE(testing::Message() << width << (withCover ? " cover" : " no cover"));
            const auto model = record(item(5, "领导力测评", "第一段\n第二段", withCover, 88));
            auto cell = LumoAssessmentIntroductionCell::initWithStyle(kit::TableViewCellStyle::Default, "x");
            cell->setModel(model);
            EXPECT_EQ(cell->backgroundColor(), graphics::Color::rgb(251, 251, 251));
            EXPECT_EQ(cell->selectionStyle(), kit::TableViewCellSelectionStyle::None);

            const auto& title = *cell->titleLabel();
            EXPECT_EQ(title.text(), "领导力测评");
            EXPECT_EQ(title.font(), graphics::Font::system(17));
            EXPECT_EQ(title.textColor(), graphics::Color::rgb(51, 51, 51));
            EXPECT_EQ(title.numberOfLines(), 0);
            EXPECT_EQ(title.frame(), (kit::Rect{15, 15, textWidth, textHeight("领导力测评", 17, textWidth)}));

            const auto& count = *cell->countLabel();
            EXPECT_EQ(count.text(), "88人进行过测试");
            EXPECT_EQ(count.font(), graphics::Font::system(10));
            EXPECT_EQ(count.textColor(), graphics::Color::rgb(153, 153, 153));
            // Only the origin is fixed; the label's own height is read back from its frame for the
            // checks further down.
            EXPECT_EQ(count.frame().origin, (kit::Point{15, title.frame().maxY() + 15}));

            const auto& line = *cell->lineView();
            EXPECT_EQ(line.frame(), (kit::Rect{15, count.frame().maxY() + 15, textWidth, 0.3}));
            EXPECT_EQ(line.backgroundColor(), graphics::Color::rgb(204, 204, 204));

            const auto& desc = *cell->descLabel();
            EXPECT_EQ(desc.text(), "第一段\n第二段");
            EXPECT_EQ(desc.font(), graphics::Font::system(16));
            EXPECT_EQ(desc.numberOfLines(), 0);
            // The cover's height comes from the width alone, 345 * 0.44 = 151.8, so the row height
            // does not depend on the picture having arrived.
            const double cover = withCover ? textWidth * 0.44 : 0;
            EXPECT_EQ(cell->coverView()->isHidden(), !withCover);
            if (withCover) {
                const kit::Rect frame = cell->coverView()->frame();
                EXPECT_EQ(frame.x(), 15);
                // A tolerance is used because the line's 0.3 makes the summed position inexact in
                // floating point.
                EXPECT_NEAR(frame.y(), line.frame().maxY() + 15, 1e-9);
                EXPECT_EQ(frame.size, (kit::Size{textWidth, cover}));
                EXPECT_DOUBLE_EQ(desc.frame().y(), cell->coverView()->frame().maxY() + 15);
            } else {
                EXPECT_DOUBLE_EQ(desc.frame().y(), line.frame().maxY() + 15) << "no gap for a missing cover";
            }
            // The 90.3 is six gaps of 15 plus the line's 0.3: above the title, after the title,
            // count, line and cover, and below the description. The sum is the same without a
            // cover, where the description moves up by one gap and 30 remains beneath it.
            EXPECT_DOUBLE_EQ(LumoAssessmentIntroductionCell::getCellHeightWithModel(model),
                title.frame().height() + count.frame().height() + desc.frame().height() + cover + 90.3);
        }
    }
}

TEST_F(AssessmentIntroductionTest, ALongTitleWrapsAndTheRowMakesRoomForIt)
{
    const std::string title = "面向一线管理者的领导力与团队协作综合能力测评（二〇二六年第三季度版）";
    const auto model = record(item(5, title, "简介"));
    auto cell = LumoAssessmentIntroductionCell::initWithStyle(kit::TableViewCellStyle::Default, "x");
    cell->setModel(model);
    // One character at an unbounded width gives the height of one line. Half a line more tells a
    // wrapped title from a single line, and the assertion stops the test there, since a title that
    // fits would prove nothing about making room.
    const double oneLine = textHeight("测", 17, 1e9);
    ASSERT_GT(cell->titleLabel()->frame().height(), 1.5 * oneLine) << "the title wraps";
    EXPECT_GE(cell->countLabel()->frame().y(), cell->titleLabel()->frame().maxY() + 15);
    // The height computed from the model alone must match the frame setModel gave the cell; if
    // they differed, the table would reserve the wrong space.
    EXPECT_DOUBLE_EQ(LumoAssessmentIntroductionCell::getCellHeightWithModel(model), cell->frame().height());
    // Without a cover the row keeps the cover's gap at its bottom.
    EXPECT_NEAR(cell->descLabel()->frame().maxY() + 30, cell->frame().height(), 1e-9) << "all content inside the row";
}

TEST_F(AssessmentIntroductionTest, TheParticipantsShowZeroForAMissingCount)
{
    // The count is absent in the first record and an explicit null in the second; both must read
    // as zero.
    for (const Json& dictionary : {Json{{"id", 1}, {"name", "甲"}}, Json{{"id", 1}, {"joinedUserCount", nullptr}}}) {
        SCOPED_TRACE(dictionary.dump());
        auto cell = LumoAssessmentIntroductionCell::initWithStyle(kit::TableViewCellStyle::Default, "x");
        cell->setModel(record(dictionary));
        EXPECT_EQ(cell->countLabel()->text(), "0人进行过测试");
    }
}

// The start row takes what the details leave of the visible table, but at least 74, which is the
// 44 high button with 15 above and below. At 667 the table shows 603, so details of 200 would
// leave a start row of 403, and details above 529 give the fixed 74.
TEST_F(AssessmentIntroductionTest, TheStartRowSitsAtTheBottomOrUnderLongDetails)
{
    struct Case {
        const char* name;
        std::string description;
        bool withCover;
    };
    const Case cases[] = {
        {"short", "十五分钟了解你的领导风格。", false},
        {"short with cover", "十五分钟了解你的领导风格。", true},
        {"long", std::string(kIntroductionLongDescription) + "\n" + kIntroductionLongDescription, true},
    };
    for (const kit::Size size : {kit::Size{375, 667}, kit::Size{320, 480}}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " " << size.height);
            auto screen = open(item(5, "领导力测评", c.description, c.withCover), size);
            EXPECT_EQ(screen->title(), "测评简介");
            auto& table = *screen->tableView();
            const double visible = size.height - 64;
            EXPECT_EQ(table.frame().height(), visible);
            EXPECT_EQ(table.separatorStyle(), kit::TableViewSeparatorStyle::None);
            EXPECT_EQ(table.backgroundColor(), graphics::Color::rgb(251, 251, 251));
            EXPECT_EQ(table.numberOfSections(), 1);
            EXPECT_EQ(table.numberOfRows(0), 2);

            const double detailsHeight = LumoAssessmentIntroductionCell::getCellHeightWithModel(screen->model);
            EXPECT_EQ(table.rectForRow({0, 0}).height(), detailsHeight);
            const bool tall = detailsHeight > visible - 74;
            // Makes sure each case really takes its intended branch at both sizes. The comparison
            // may be strict, as both formulas give 74 when the details are exactly visible - 74.
            EXPECT_EQ(tall, std::string(c.name) == "long");
            const double startHeight = tall ? 74 : visible - detailsHeight;
            EXPECT_DOUBLE_EQ(table.rectForRow({0, 1}).height(), startHeight);

            // Under long details the start row begins below the visible part, so it is scrolled
            // into view before its button is searched for in the view tree.
            table.scrollRectToVisible(table.rectForRow({0, 1}), false);
            settle();
            auto* button = dynamic_cast<kit::Button*>(findText("开始测试", screen->view().get()));
            ASSERT_TRUE(button);
            EXPECT_EQ(button->frame(), (kit::Rect{15, startHeight - 15 - 44, size.width - 30, 44}));
            EXPECT_EQ(button->backgroundColor(), LumoKitStyle::themeColor());
            EXPECT_EQ(button->layer().cornerRadius(), 3);
            EXPECT_TRUE(button->clipsToBounds());
            // The button's frame is relative to its row. Converted to the table's content
            // coordinates, it can be compared with the row heights whatever the scroll position.
            const kit::Rect inTable = button->convertRectTo(button->bounds(), &table);
            EXPECT_DOUBLE_EQ(inTable.maxY(), detailsHeight + startHeight - 15);
            if (!tall) {
                EXPECT_DOUBLE_EQ(inTable.maxY(), visible - 15) << "the button at the bottom of the visible table";
            }
        }
    }
}

TEST_F(AssessmentIntroductionTest, StartPushesTheAnsweringScreenOfTheAssessment)
{
    // The answering screen starts its paper; an empty paper keeps it quiet.
    service.on("*", "exam/startNewExam", testsupport::Reply::json({{"flag", true}, {"result", Json::array()}}));
    auto screen = open(item(31, "领导力测评", "简介"));
    screen->tableView()->scrollRectToVisible(screen->tableView()->rectForRow({0, 1}), false);
    settle();
    ASSERT_TRUE(tapText("开始测试"));
    advance(1);
    settle();
    auto answering = std::dynamic_pointer_cast<LumoAssessmentDetailViewController>(navigation_->topViewController());
    ASSERT_TRUE(answering);
    // The record's id becomes the page id, and the exam id is the 500 + id that item() puts in, so
    // 531 shows that the two were not swapped.
    EXPECT_EQ(answering->pageId.integerValue(), 31);
    EXPECT_EQ(answering->examId.integerValue(), 531);
    // The three are the root, the introduction and the answering screen.
    EXPECT_EQ(navigation_->viewControllers().size(), 3u) << "the introduction stays beneath";
    EXPECT_TRUE(service.requests("exam/startNewExam").size() <= 1);
    navigation_->popViewController(false);
    settle();
    EXPECT_EQ(navigation_->topViewController(), screen);
}

TEST_F(AssessmentIntroductionTest, PictureOfTheIntroduction)
{
    auto screen = open(item(5, "领导力360度测评", kIntroductionLongDescription, true, 1286));
    // Waits until the cover has been requested, then settles so that it can be drawn before the
    // picture is kept.
    ASSERT_TRUE(runUntil([&] { return service.count(kCoverPath) >= 1; }));
    settle();
    // The pictures are only written, not compared. A failed write fails the test, but the
    // assertion sits inside the helper, so the steps after it still run.
    keepSnapshot("assessment-introduction.png");

    // Details taller than the table: the start row is 74 high, reached by scrolling.
    navigation_->popViewController(false);
    settle();
    // Built by hand rather than with open(), so it goes onto the same navigation stack, which the
    // pop has just taken back to its root.
    auto longer = std::make_shared<LumoAssessmentIntroductionViewController>();
    longer->model = record(item(6, "面向一线管理者的领导力与团队协作综合能力测评（第三季度版）",
        std::string(kIntroductionLongDescription) + "\n\n" + kIntroductionLongDescription, true, 57));
    navigation_->pushViewController(longer, false);
    settle();
    longer->tableView()->scrollRectToVisible(longer->tableView()->rectForRow({0, 1}), false);
    settle();
    keepSnapshot("assessment-introduction-bottom.png");
}

} // namespace
} // namespace assessmenttest

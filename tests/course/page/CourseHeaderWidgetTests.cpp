// The course page's widget grid: the column rule, the grid's layout and height, the widget
// button's rectangles, and a tap reaching the delegate with its widget.
#include "course/page/LumoCourseHeaderWidgetCell.h"
#include "course/page/LumoCourseHeaderWidgetColumnCountInfo.h"

#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using foundation::Json;

// Each info goes through the same two factories, a function configuration first and the widget
// info from it, so the tests exercise that path too. The entries share one item code and differ in
// their names, which end in the index; later checks use that name to tell which widget landed on
// which button. A count of 0 gives an empty list.
LumoCourseHeaderWidgetCell::WidgetInfos widgets(int count)
{
    LumoCourseHeaderWidgetCell::WidgetInfos infos;
    for (int i = 0; i < count; ++i) {
        auto function = LumoFunctionConfig::initWithDictionary(
            Json{{"itemCode", "FUN_STUDY_COURSE_PAGE_SHOTCUT_LM"}, {"itemName", "栏目" + std::to_string(i)}});
        infos.push_back(LumoCourseHeaderWidgetInfo::initWithFunctionConfig(function));
    }
    return infos;
}

// Keeps the tag and the shared pointer of each tap, so a test can check both the position and that
// the very same info object came back, not an equal one.
class WidgetTapRecorder : public LumoCourseHeaderWidgetCellDelegate {
public:
    void clickWidgetButton(
        LumoCourseHeaderWidgetButton& button, const std::shared_ptr<LumoCourseHeaderWidgetInfo>& widgetInfo) override
    {
        taps.push_back({button.tag(), widgetInfo});
    }
    std::vector<std::pair<int, std::shared_ptr<LumoCourseHeaderWidgetInfo>>> taps;
};

class CourseHeaderWidgetTest : public kit::testing::KitTest { };

TEST_F(CourseHeaderWidgetTest, ColumnCountsAndHeightsForOneToThirteenWidgets)
{
    struct Case {
        long widgets;
        long columns;
        double height;
    };
    // Up to five widgets stay in one row; from six on they wrap. Rows are the count divided by the
    // columns, rounded up, and each further row adds 95: 11 widgets in 4 columns need 3 rows, so
    // 119 + 2 * 95 = 309. No widgets still give a height of 97.
    const Case cases[] = {{0, 0, 97}, {1, 1, 119}, {2, 2, 119}, {3, 3, 119}, {4, 4, 119}, {5, 5, 119},
        {6, 3, 214}, {7, 4, 214}, {8, 4, 214}, {9, 5, 214}, {10, 5, 214}, {11, 4, 309}, {12, 4, 309},
        {13, 5, 309}};
    kit::Screen::main().setSize({375, 667});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widgets);
        EXPECT_EQ(LumoCourseHeaderWidgetCell::getColumnCountWithNumber(c.widgets), c.columns);
        EXPECT_EQ(LumoCourseHeaderWidgetCell::heightForNumber(c.widgets), c.height);
        // The height worked out from the count alone must match the frame of a cell really built,
        // because the page's row height comes from heightForNumber without looking at a cell.
        const auto cell = LumoCourseHeaderWidgetCell::initWithWidgetInfos(widgets(static_cast<int>(c.widgets)));
        EXPECT_EQ(cell->frame().height(), c.height);
        EXPECT_EQ(cell->buttons().size(), static_cast<std::size_t>(c.widgets));
    }
    EXPECT_EQ(LumoCourseHeaderWidgetCell::height(), 112);
}

TEST_F(CourseHeaderWidgetTest, CandidatesCountRowsAndEmptyPlaces)
{
    // The first argument is the widget count, the second the candidate columns. Seven in 3 columns
    // need 3 rows, which is 9 places, so 2 stay empty.
    const auto seven = LumoCourseHeaderWidgetColumnCountInfo::initWithNumber(7, 3);
    EXPECT_EQ(seven.count, 3);
    EXPECT_EQ(seven.lines, 3);
    EXPECT_EQ(seven.spaces, 2);
    const auto full = LumoCourseHeaderWidgetColumnCountInfo::initWithNumber(8, 4);
    EXPECT_EQ(full.lines, 2);
    EXPECT_EQ(full.spaces, 0);
}

TEST_F(CourseHeaderWidgetTest, ButtonsSitInEvenColumnsAndRows)
{
    struct Case {
        double width;
        int widgets;
        int index;
        kit::Rect frame;
    };
    // A button is centred in its column, so x is (column + 0.5) * width / columns - 32, half of
    // the 64 wide button. For 7 widgets on a 320 screen there are 4 columns of 80; index 6 is
    // column 2 of the second row, giving 200 - 32 and y = 22 + 95 = 117.
    const Case cases[] = {
        {375, 10, 0, {37.5 - 32, 22, 64, 75}},
        {375, 10, 4, {337.5 - 32, 22, 64, 75}},
        {375, 10, 5, {37.5 - 32, 117, 64, 75}},
        {375, 10, 9, {337.5 - 32, 117, 64, 75}},
        {320, 2, 1, {240 - 32, 22, 64, 75}},
        {320, 7, 6, {200 - 32, 117, 64, 75}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.widgets << " " << c.index);
        // The size has to be set before the cell is made, since the cell takes its width from the
        // main screen.
        kit::Screen::main().setSize({c.width, 568});
        const auto cell = LumoCourseHeaderWidgetCell::initWithWidgetInfos(widgets(c.widgets));
        const auto& button = cell->buttons()[static_cast<std::size_t>(c.index)];
        EXPECT_EQ(button->frame(), c.frame);
        EXPECT_EQ(button->tag(), c.index);
        EXPECT_EQ(button->titleForState(kit::ControlStates::Normal), "栏目" + std::to_string(c.index));
        EXPECT_EQ(cell->frame().width(), c.width);
    }
}

TEST_F(CourseHeaderWidgetTest, TheButtonCentresItsIconOverItsTitle)
{
    const auto button = LumoCourseHeaderWidgetButton::initWithSize({64, 75});
    // Icon and title are centred as one block: 48 for the icon, a gap of 10 and 14 for the title
    // make 72. In a height of 75 the block starts at 1.5, and the title at 1.5 + 48 + 10 = 59.5;
    // in a height of 100 they start at 14 and 72.
    EXPECT_EQ(button->imageRectForContentRect(button->bounds()), kit::Rect(8, 1.5, 48, 48));
    EXPECT_EQ(button->titleRectForContentRect(button->bounds()), kit::Rect(0, 59.5, 64, 14));
    EXPECT_EQ(button->titleLabel()->font(), graphics::Font::system(13));
    EXPECT_EQ(button->titleColorForState(kit::ControlStates::Normal), graphics::Color::rgb(102, 102, 102));

    const auto tall = LumoCourseHeaderWidgetButton::initWithSize({80, 100});
    EXPECT_EQ(tall->imageRectForContentRect(tall->bounds()), kit::Rect(16, 14, 48, 48));
    EXPECT_EQ(tall->titleRectForContentRect(tall->bounds()), kit::Rect(0, 72, 80, 14));
}

TEST_F(CourseHeaderWidgetTest, AWidgetWithoutIconShowsThePlaceholder)
{
    const auto cell = LumoCourseHeaderWidgetCell::initWithWidgetInfos(widgets(1));
    // The helper's configuration has no icon attribute, so an image here can't come from the
    // configuration.
    EXPECT_FALSE(cell->buttons()[0]->imageForState(kit::ControlStates::Normal).isNull());
}

TEST_F(CourseHeaderWidgetTest, ATapTellsTheDelegateWithTheWidgetAtTheButtonsTag)
{
    auto infos = widgets(6);
    auto cell = LumoCourseHeaderWidgetCell::initWithWidgetInfos(infos);
    auto recorder = std::make_shared<WidgetTapRecorder>();
    cell->setDelegate(recorder);
    // Calls the handler directly instead of sending a touch. Button 4 must lead to infos[4],
    // compared by pointer.
    cell->clickButton(*cell->buttons()[4]);
    ASSERT_EQ(recorder->taps.size(), 1u);
    EXPECT_EQ(recorder->taps[0].first, 4);
    EXPECT_EQ(recorder->taps[0].second, infos[4]);

    // Drops the test's own reference; the tap that follows has nobody to tell and must simply
    // return.
    recorder.reset();
    cell->clickButton(*cell->buttons()[0]); // the delegate is held weakly
}

} // namespace

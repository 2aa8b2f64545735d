/*
 * Checks the border lines of a segmented control in three ways: by the frames of its border views,
 * by the pixels of a rendered screen and by the text of its dump. The fixture selects the first of
 * two sections and gives it an opaque white box, which would cover any line drawn below it. Border
 * type, width and colour are set first, then a layout places the lines, and only then are frames
 * or pixels read.
 */
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/controls/IndicatorSegmentedControl.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

using namespace kit;
using namespace kit::testing;

namespace {

class SegmentBorderTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        root = std::make_shared<ViewController>();
        show(root, {320, 568});
        control = std::make_shared<IndicatorSegmentedControl>(std::vector<std::string>{"One", "Two"});
        // Each section is 100 by 40, so the box of the selected one covers the left half of the
        // control.
        control->setFrame({0, 100, 200, 40});
        control->setBackgroundColor(Color::white());
        control->setSelectionStyle(IndicatorSegmentedControl::SelectionStyle::Box);
        control->setSelectionIndicatorLocation(IndicatorSegmentedControl::SelectionIndicatorLocation::None);
        control->setSelectionIndicatorColor(Color::white());
        // At full opacity the box hides whatever lies under it, so a grey pixel within the box
        // proves that the line is drawn above.
        control->setSelectionIndicatorBoxOpacity(1);
        control->setSelectedSegmentIndex(0);
        root->view()->addSubview(control);
    }

    // A pixel of the control, which lies 100 points down the screen.
    Color pixel(const graphics::BitmapContext& context, int x, int y) const { return context.pixelAt(x, 100 + y); }

    std::shared_ptr<ViewController> root;
    std::shared_ptr<IndicatorSegmentedControl> control;
};

TEST_F(SegmentBorderTest, ChosenEdgesAreLaidOutDrawnOverTheBoxAndDumped)
{
    const Color grey = Color::rgb(229, 229, 229);
    // The edges are bit flags, so any set of them can be combined. Left is kept out to show that
    // an edge not chosen gets no view.
    control->setBorderType(IndicatorSegmentedControl::BorderTop | IndicatorSegmentedControl::BorderBottom |
        IndicatorSegmentedControl::BorderRight);
    control->setBorderWidth(2);
    control->setBorderColor(grey);
    control->layoutIfNeeded();

    ASSERT_TRUE(control->borderView(IndicatorSegmentedControl::BorderTop));
    EXPECT_EQ(control->borderView(IndicatorSegmentedControl::BorderTop)->frame(), Rect(0, 0, 200, 2));
    // A line lies inside the control's bounds: the bottom one starts at 40 - 2 = 38, the right one
    // at 200 - 2 = 198.
    EXPECT_EQ(control->borderView(IndicatorSegmentedControl::BorderBottom)->frame(), Rect(0, 38, 200, 2));
    EXPECT_EQ(control->borderView(IndicatorSegmentedControl::BorderRight)->frame(), Rect(198, 0, 2, 40));
    EXPECT_FALSE(control->borderView(IndicatorSegmentedControl::BorderLeft));

    // The white box of the selected first section does not hide the lines.
    graphics::BitmapContext context({320, 200}, 1);
    root->view()->render(context);
    // x 50 lies within the selected box, so this pixel and the next one test line over box. The
    // right edge at x 199 belongs to the section that is not selected.
    EXPECT_EQ(pixel(context, 50, 0), grey) << "top";
    EXPECT_EQ(pixel(context, 50, 39), grey) << "bottom";
    EXPECT_EQ(pixel(context, 199, 20), grey) << "right";
    EXPECT_EQ(pixel(context, 0, 20), Color::white()) << "no left edge";
    EXPECT_EQ(pixel(context, 20, 20), Color::white()) << "inside";

    EXPECT_THAT(dump(*control), ::testing::HasSubstr("border top,bottom,right 2"));
}

TEST_F(SegmentBorderTest, BorderFollowsResizeAndCanBeTakenAway)
{
    control->setBorderType(IndicatorSegmentedControl::BorderBottom);
    control->setBorderWidth(0.5);
    // The border is chosen before the resize, so the line has to move with the new size: 44 - 0.5
    // = 43.5, at the full width of 300.
    control->setFrame({0, 100, 300, 44});
    control->layoutIfNeeded();
    EXPECT_EQ(control->borderView(IndicatorSegmentedControl::BorderBottom)->frame(), Rect(0, 43.5, 300, 0.5));

    // New sections keep the border above their titles.
    control->setSectionTitles({"A", "B", "C"});
    control->layoutIfNeeded();
    // The last subview is drawn on top, so the line must still be last after the titles were
    // replaced.
    EXPECT_EQ(control->subviews().back(), control->borderView(IndicatorSegmentedControl::BorderBottom));

    control->setBorderType(IndicatorSegmentedControl::BorderNone);
    EXPECT_FALSE(control->borderView(IndicatorSegmentedControl::BorderBottom));
    EXPECT_THAT(dump(*control), ::testing::Not(::testing::HasSubstr("border")));
}

} // namespace

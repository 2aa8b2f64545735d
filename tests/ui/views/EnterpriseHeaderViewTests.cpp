// The enterprise header row: its parts placed from the bar and the screen width at every width
// the tests use, a long title held to 200 points, the button's look and tag, and a tap on the
// button reaching the owner's target.
#include "ui/views/EnterpriseHeaderView.h"
#include "ui/views/LumoVerticalLineView.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

namespace {

using graphics::Color;

class EnterpriseHeaderViewTest : public kit::testing::KitTest {};

TEST_F(EnterpriseHeaderViewTest, PartsArePlacedFromTheBarAndTheScreenWidth)
{
    for (const double width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        // The width has to be set before the header is made, since its frame and the parts on the
        // right are expected to follow the screen's width.
        kit::Screen::main().setSize({width, 667});
        auto header = EnterpriseHeaderView::initWithLabelTitle("企业课程", "更多");
        EXPECT_EQ(header->frame(), (kit::Rect{0, 0, width, 13 + 10 + 15}));
        EXPECT_EQ(header->backgroundColor(), Color::white());

        EXPECT_EQ(header->bar()->frame(), (kit::Rect{15, 15, 2.5, 13}));
        // This is 21.5, the line on which the title and the button are centred; the arrow sits one
        // point lower.
        const double barMiddle = 15 + 13 / 2.0;

        const kit::Label& label = *header->titleLabel();
        EXPECT_EQ(label.text(), "企业课程");
        EXPECT_EQ(label.font().pointSize(), 16);
        EXPECT_EQ(label.textColor(), Color::rgb(51, 51, 51));
        // The bar's left edge at 15, its width of 2.5 and a gap of 4 put the title at 21.5.
        EXPECT_DOUBLE_EQ(label.frame().x(), 2.5 + 4 + 15);
        EXPECT_DOUBLE_EQ(label.frame().midY(), barMiddle);
        EXPECT_DOUBLE_EQ(label.frame().width(),
            UILabelResize::measuredSize("企业课程", 200, graphics::Font::system(16)).width) << "as wide as its text";

        // At a width of 375 the arrow starts at 353, which leaves 14 points to its right, and at a
        // height of 18.5.
        EXPECT_EQ(header->arrowImageView()->frame(), (kit::Rect{width - 14 - 8, barMiddle + 1 - 4, 8, 8}));
        EXPECT_FALSE(header->arrowImageView()->image().isNull());

        const kit::Button& button = *header->rightButton();
        // At a width of 375 the button starts at 267 and ends 8 points from the edge, so its area
        // spans the arrow as well.
        EXPECT_EQ(button.frame(), (kit::Rect{width - 8 - 100, barMiddle - 20, 100, 40}));
        EXPECT_EQ(button.titleForState(kit::ControlStates::Normal), "更多");
        EXPECT_EQ(button.titleColorForState(kit::ControlStates::Normal), Color::rgb(102, 102, 102));
        EXPECT_EQ(button.titleLabel()->font().pointSize(), 15);
        EXPECT_EQ(header->viewWithTag(EnterpriseHeaderView::kButtonTag), header->rightButton().get());
    }
}

TEST_F(EnterpriseHeaderViewTest, ALongTitleStopsAt200Points)
{
    // Eighty letters without a space leave no word boundary to break at, so the title can wrap
    // only between characters.
    const std::string title(80, 'W');
    auto header = EnterpriseHeaderView::initWithLabelTitle(title, "");
    // Wrapped lines: as wide as the widest line that fits 200 points.
    EXPECT_LE(header->titleLabel()->frame().width(), 200);
    // A line falls short of 200 by less than one more letter, so the lower bound shows that the
    // limit is used and the title is not cut much earlier.
    EXPECT_GT(header->titleLabel()->frame().width(), 180);
    EXPECT_GT(header->titleLabel()->frame().height(), graphics::Font::system(16).pointSize()) << "it wraps";
    // The wrapped label grows equally up and down from the middle of the bar.
    EXPECT_DOUBLE_EQ(header->titleLabel()->frame().midY(), 15 + 13 / 2.0);
}

TEST_F(EnterpriseHeaderViewTest, TheButtonReachesTheOwnersTarget)
{
    auto screen = std::make_shared<kit::ViewController>();
    show(screen, {375, 667});
    auto header = EnterpriseHeaderView::initWithLabelTitle("企业课程", "更多");
    // Away from the top edge, the tap hits the button only if the header's own offset is counted
    // in.
    UIViewFrame::setY(*header, 100);
    screen->view()->addSubview(header);
    int taps = 0;
    // The header offers its button and the owner attaches the action to it, so the tap must arrive
    // without any forwarding by the header.
    header->rightButton()->addAction(kit::ControlEvent::TouchUpInside, [&taps](kit::Control&) { ++taps; });
    kit::testing::settle();
    ASSERT_TRUE(kit::testing::tap(*header->rightButton()));
    EXPECT_EQ(taps, 1);
}

} // namespace

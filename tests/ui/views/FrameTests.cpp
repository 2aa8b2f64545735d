/*
 * Checks the view helpers by exact numbers: frame changes through anchors, label sizes, scaling
 * with the screen width, a stroked line, animation curves and the reveal push. Label expectations
 * are computed with the same font and text measurer instead of being written as literals, so they
 * follow the font's metrics. Frame expectations are plain arithmetic on origin, size and anchor.
 * Tests that depend on the screen set its size first, because the helpers read it when they are
 * called.
 */
#include "ui/screens/UINavigationControllerPushAnimation.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewAnimationOptionsForCurve.h"
#include "ui/views/UIViewAutoResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Label.h"
#include "platform/kit/Layer.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kit::Point;
using kit::Rect;
using kit::Size;

class FrameTest : public kit::testing::KitTest {};

// Counts the frame changes that reach the view's own setter.
class CountingView : public kit::View {
public:
    using View::View;
    // Each call counts, even one that leaves the frame as it was. A frame set by the base
    // constructor would not count, since virtual calls made there do not reach this override.
    void setFrame(const Rect& frame) override
    {
        ++frameSets;
        View::setFrame(frame);
    }
    int frameSets = 0;
};

TEST_F(FrameTest, AnchorPlacementKeepsTheSize)
{
    // The position is where the anchor point of the view lands, so the origin is the position less
    // the anchor times the size. For anchor (1, 1), position (100, 50) and size 40 by 20 that
    // gives (60, 30).
    struct Case {
        Point anchor;
        Point position;
        Point origin;
    } cases[] = {
        {{1, 1}, {100, 50}, {60, 30}},
        {{0.5, 0.5}, {100, 50}, {80, 40}},
        {{0, 0}, {7, 9}, {7, 9}},
        {{1, 0}, {320, 10}, {280, 10}},
        {{0, 0.5}, {15, 22}, {15, 12}},
    };
    for (const auto& c : cases) {
        auto view = UIViewFrame::initWithSize({40, 20});
        UIViewFrame::setPosition(*view, c.position, c.anchor);
        EXPECT_EQ(view->frame(), Rect(c.origin, {40, 20})) << c.anchor.x << "," << c.anchor.y;
    }

    auto view = UIViewFrame::initWithSize({20, 20});
    UIViewFrame::setOrigin(*view, {10, 10});
    // Setting the anchor takes the present origin as the position and moves the view: 10 - 0.5 *
    // 20 gives 0 on both axes. A second call would therefore move it again.
    UIViewFrame::setAnchorPoint(*view, {0.5, 0.5});
    EXPECT_EQ(UIViewFrame::origin(*view), Point(0, 0));
}

TEST_F(FrameTest, PiecewiseChangesAllReachTheFrameSetter)
{
    auto view = UIViewFrame::initWithSize<CountingView>({40, 20});
    EXPECT_EQ(view->frame(), Rect(0, 0, 40, 20));

    UIViewFrame::setX(*view, 5);
    UIViewFrame::setY(*view, 6);
    UIViewFrame::setWidth(*view, 50);
    UIViewFrame::setHeight(*view, 30);
    EXPECT_EQ(view->frame(), Rect(5, 6, 50, 30));
    EXPECT_EQ(UIViewFrame::right(*view), 55);
    EXPECT_EQ(UIViewFrame::bottom(*view), 36);

    UIViewFrame::setSize(*view, {10, 10});
    UIViewFrame::setOrigin(*view, {1, 2});
    UIViewFrame::setPosition(*view, {100, 100}, {1, 1});
    UIViewFrame::setAnchorPoint(*view, {0.5, 0});
    // Eight helper calls make eight frame changes, so creating the view adds none. A helper that
    // set x and y separately would break this count.
    EXPECT_EQ(view->frameSets, 8);
    // Position (100, 100) with anchor (1, 1) puts the 10 by 10 view at (90, 90); the anchor (0.5,
    // 0) then moves it 5 points left, to 85.
    EXPECT_EQ(view->frame(), Rect(85, 90, 10, 10));
}

// Label geometry through the pinned font: every number is the text measurer's.
class LabelResizeTest : public kit::testing::KitTest {
protected:
    const graphics::Font font = graphics::Font::system(16);
    double line() const { return font.lineHeight(); }
};

TEST_F(LabelResizeTest, SelfSizingLabelsTakeTheMeasuredSize)
{
    // With false as the last argument the label shrinks to its text and 200 is just the limit.
    // Without that argument, as in the next label, the full 200 points are kept and only the
    // height follows the text.
    auto narrow = UILabelResize::initResizeLabelWithText("短文", 200, font, false);
    EXPECT_DOUBLE_EQ(narrow->frame().height(), line());
    EXPECT_LT(narrow->frame().width(), 200);
    EXPECT_DOUBLE_EQ(narrow->frame().width(), graphics::TextMeasurer::lineWidth("短文", font));
    EXPECT_EQ(narrow->frame().origin, Point(0, 0));
    EXPECT_EQ(narrow->numberOfLines(), 0);
    EXPECT_EQ(narrow->lineBreakMode(), graphics::LineBreakMode::CharWrap);
    EXPECT_EQ(narrow->font(), font);

    auto fixed = UILabelResize::initResizeLabelWithText("短文", 200, font);
    EXPECT_EQ(fixed->frame().size, Size(200, line()));

    // The run of 120 letters has no place to break between words, so the line count depends on
    // wrapping by character.
    const std::string paragraph = std::string(120, 'x') + "学习是一件快乐的事情，我们每天都要认真学习新的知识。";
    auto wrapped = UILabelResize::initResizeLabelWithText(paragraph, 100, font);
    const auto lines = graphics::TextMeasurer::lineCount(paragraph, font, 100);
    // Guards the height check below, which would prove little if the paragraph fitted on one line.
    EXPECT_GT(lines, 3u);
    EXPECT_DOUBLE_EQ(wrapped->frame().height(), static_cast<double>(lines) * line());

    auto empty = UILabelResize::initResizeLabelWithText("", 200, font);
    // An empty text measures no height at all, not one empty line.
    EXPECT_EQ(empty->frame().size, Size(200, 0));
}

TEST_F(LabelResizeTest, TheLabelShowsItsTextAsGivenAndMeasuresASafeCopy)
{
    // The two bytes are the start of a three-byte UTF-8 character whose last byte is missing. The
    // literal is split before abc because those letters are hex digits and would otherwise be read
    // as part of the escape.
    const std::string broken = std::string("名字") + "\xE5\xAD" + "abc";
    auto label = UILabelResize::initResizeLabelWithText(broken, 200, font, false);
    EXPECT_EQ(label->text(), broken);
    EXPECT_DOUBLE_EQ(label->frame().height(), line());
    // The label is wider than the same text without the broken bytes, so the measured copy puts
    // something visible in their place instead of dropping them.
    EXPECT_GT(label->frame().width(), graphics::TextMeasurer::lineWidth("名字abc", font));
}

TEST_F(LabelResizeTest, LineLabelsAreAsHighAsTheirLinesPlusOnePoint)
{
    // The text is one line break fewer than the lines asked for, and its measured height plus 1 is
    // the label's height. For 0 and 1 lines the text is empty and measures 0, so just the 1
    // remains.
    struct Case {
        int lines;
        const char* text;
        double height;
    } cases[] = {
        {0, "", 1},
        {1, "", 1},
        {2, "\n", 2 * line() + 1},
        {3, "\n\n", 3 * line() + 1},
    };
    for (const auto& c : cases) {
        auto label = UILabelResize::initResizeLabelWithLines(c.lines, 120, font);
        EXPECT_EQ(label->text(), c.text) << c.lines;
        EXPECT_DOUBLE_EQ(label->frame().height(), c.height) << c.lines;
        EXPECT_DOUBLE_EQ(label->frame().width(), 120) << c.lines;
        EXPECT_EQ(label->numberOfLines(), c.lines);
    }
}

TEST_F(LabelResizeTest, CappedLabelsStayBetweenTheFontAndTheirLines)
{
    const std::string paragraph = "学习是一件快乐的事情，我们每天都要认真学习新的知识，也要把学到的用在工作中。";
    // The limit acts through the frame's height, two lines plus 1, while numberOfLines stays 0 and
    // the text is kept whole.
    auto capped = UILabelResize::initLabelWithMaxLines(2, paragraph, 100, font);
    EXPECT_DOUBLE_EQ(capped->frame().height(), 2 * line() + 1);
    EXPECT_DOUBLE_EQ(capped->frame().width(), 100);
    EXPECT_EQ(capped->numberOfLines(), 0);
    EXPECT_EQ(capped->text(), paragraph);

    // Forty lines are far more than the paragraph needs, so the measured height applies, here
    // without the extra point.
    auto roomy = UILabelResize::initLabelWithMaxLines(40, paragraph, 100, font);
    EXPECT_DOUBLE_EQ(roomy->frame().height(), UILabelResize::measuredSize(paragraph, 100, font).height);

    // Never lower than the point size + 4, even for nothing.
    EXPECT_DOUBLE_EQ(UILabelResize::initLabelWithMaxLines(2, "", 100, font)->frame().height(), 20);
    // A limit of 0 lines would come to a height of 1, so the lower bound of 16 + 4 decides.
    EXPECT_DOUBLE_EQ(UILabelResize::initLabelWithMaxLines(0, "一行", 100, font)->frame().height(), 20);
    const auto small = graphics::Font::system(10);
    // At 10 points the lower bound is 14, and the single line counts only if it is higher than
    // that.
    EXPECT_DOUBLE_EQ(UILabelResize::initLabelWithMaxLines(3, "一行", 100, small)->frame().height(),
        std::max(small.lineHeight(), 14.0));
}

TEST_F(LabelResizeTest, SizeForWidthResizesTheLabelToItsText)
{
    // The label starts with a wrong size and a limit of one line, so that both changes can be
    // seen. Its origin (5, 6) has to survive the resize.
    auto label = std::make_shared<kit::Label>(Rect(5, 6, 300, 80));
    label->setFont(font);
    label->setText("短文");
    label->setNumberOfLines(1);

    const Size size = UILabelResize::getStringSizeForWidth(*label, 300);
    EXPECT_EQ(size, Size(graphics::TextMeasurer::lineWidth("短文", font), line()));
    EXPECT_EQ(label->frame(), Rect(Point(5, 6), size));
    EXPECT_EQ(label->numberOfLines(), 0);
    EXPECT_EQ(label->lineBreakMode(), graphics::LineBreakMode::CharWrap);

    UILabelResize::setText(*label, "标题", graphics::Font::boldSystem(18), kit::Color::rgb(51, 51, 51),
        graphics::TextAlignment::Center);
    EXPECT_EQ(label->text(), "标题");
    EXPECT_EQ(label->font(), graphics::Font::boldSystem(18));
    EXPECT_EQ(label->textColor(), kit::Color::rgb(51, 51, 51));
    EXPECT_EQ(label->textAlignment(), graphics::TextAlignment::Center);
    EXPECT_EQ(label->backgroundColor(), kit::Color::clear());
}

TEST_F(FrameTest, HeightsScaleWithTheScreenWidth)
{
    // Heights are scaled by the screen width over 320: 100 * 375 / 320 is 117.1875, and at 320 the
    // height stays as it is.
    struct Case {
        Size screen;
        double height;
    } cases[] = {{{320, 568}, 100}, {{375, 667}, 117.1875}, {{414, 736}, 129.375}};
    for (const auto& c : cases) {
        kit::Screen::main().setSize(c.screen);
        auto view = UIViewFrame::initWithSize({50, 100});
        UIViewAutoResize::autoResizeHeight(*view);
        EXPECT_DOUBLE_EQ(UIViewFrame::height(*view), c.height) << c.screen.width;
    }
    auto view = UIViewFrame::initWithSize({50, 100});
    // The height comes from the view's own width, 50 * 0.75 = 37.5; the old height and the screen
    // width, still 414 from the loop, play no part.
    UIViewAutoResize::autoResizeHeightWithAspectRatio(*view, 0.75);
    EXPECT_EQ(view->frame().size, Size(50, 37.5));
}

TEST_F(FrameTest, OneStrokedLine)
{
    graphics::BitmapContext context({20, 20});
    // A stroke 2 points wide around y = 10 covers 9 to 11, which fills pixel rows 9 and 10
    // completely. Row 3 must stay transparent.
    UIViewAutoResize::drawLineWithLineWidth(context, 2, kit::Color::rgb(255, 0, 0), {0, 10}, {20, 10});
    EXPECT_EQ(context.pixelAt(10, 10), kit::Color::rgb(255, 0, 0));
    EXPECT_EQ(context.pixelAt(10, 9), kit::Color::rgb(255, 0, 0));
    EXPECT_EQ(context.pixelAt(10, 3).alpha, 0);
}

TEST(AnimationCurveTest, KeyboardCurvesBecomeOptions)
{
    // The option is the curve shifted left by 16 bits, so 3 becomes 196608. Values outside 0 to 3,
    // negative ones included, give 0 instead of spilling into other option bits.
    struct Case {
        long curve;
        kit::AnimationOptions options;
    } cases[] = {{0, 0}, {1, 65536}, {2, 131072}, {3, 196608}, {4, 0}, {7, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(UIViewAnimationOptionsForCurve::animationOptionsForCurve(c.curve), c.options) << c.curve;
    EXPECT_EQ(kit::curveOf(UIViewAnimationOptionsForCurve::animationOptionsForCurve(3)), kit::AnimationCurve::Linear);
}

TEST_F(FrameTest, RevealPushAtBothScreenSizes)
{
    using Push = UINavigationControllerPushAnimation;
    for (Size screen : {Size{320, 568}, Size{375, 667}}) {
        auto root = std::make_shared<kit::ViewController>();
        auto navigation = std::make_shared<kit::NavigationController>(root);
        show(navigation, screen);
        auto next = std::make_shared<kit::ViewController>();

        // With 1 as the third argument the call does nothing: no push and no transition. The same
        // call with 0 does both.
        Push::pushViewController(*navigation, next, 1, Push::kTransitionFromLeft);
        EXPECT_EQ(navigation->topViewController(), root);
        EXPECT_EQ(navigation->view()->layer().animationForKey(Push::kTransitionKey), nullptr);

        Push::pushViewController(*navigation, next, 0, Push::kTransitionFromLeft);
        EXPECT_EQ(navigation->topViewController(), next);
        // The pointer belongs to the layer's running animation, so it is read before the clock
        // advances and the layer drops that animation.
        const auto* transition = navigation->view()->layer().animationForKey(Push::kTransitionKey);
        ASSERT_NE(transition, nullptr);
        EXPECT_EQ(transition->kind, kit::LayerAnimation::Kind::Transition);
        EXPECT_EQ(transition->transitionType, "reveal");
        EXPECT_EQ(transition->transitionSubtype, "fromLeft");
        EXPECT_DOUBLE_EQ(transition->duration, 0.5);
        kit::testing::settle();
        EXPECT_EQ(next->view()->frame().width(), screen.width);

        // Just past the duration of 0.5, when the finished transition must have removed itself
        // from the layer.
        advance(0.6);
        EXPECT_EQ(navigation->view()->layer().animationForKey(Push::kTransitionKey), nullptr);

        bool completed = false;
        // Without a controller nothing is pushed and only the transition is added, under the same
        // key. The completion has run by the time the call returns, not when the animation ends.
        Push::coreAnimationWithController(*navigation, nullptr, 0.25, "fade", "fromTop", [&] { completed = true; });
        EXPECT_TRUE(completed);
        EXPECT_EQ(navigation->view()->layer().animationForKey(Push::kTransitionKey)->transitionType, "fade");
    }
}

} // namespace

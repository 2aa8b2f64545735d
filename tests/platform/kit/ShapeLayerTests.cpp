/*
 * Checks ShapeLayer by the pixels it draws, by the path helpers pathLength and trimmedPath, and by
 * its animations and layer tree. The fixture puts one layer in a host view; a test changes the
 * layer and calls drawn(), which renders the host into a new bitmap, so a picture shows the state
 * at that call. A stroke end is a fraction of the path's length, so a cut can be checked as a
 * point on the path or as a pixel on a line. Animations move when advance() adds time, changing
 * the presented value while the model value stays.
 */
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/ShapeLayer.h"
#include "platform/kit/View.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

using namespace kit;
using namespace kit::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr double kPi = std::numbers::pi;
const graphics::Color kInk = graphics::Color::rgb(255, 0, 0);
const graphics::Color kPaper = graphics::Color::white();

// A view that draws a shape layer as its content.
class ShapeHostView : public View {
public:
    explicit ShapeHostView(std::shared_ptr<ShapeLayer> shape) : View(Rect{0, 0, 100, 100}), shape_(std::move(shape))
    {
        setBackgroundColor(kPaper);
    }
    void drawRect(graphics::Context& context, const Rect&) override { shape_->draw(context); }

private:
    std::shared_ptr<ShapeLayer> shape_;
};

class ShapeLayerTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        shape = std::make_shared<ShapeLayer>();
        shape->setFrame({0, 0, 100, 100});
        // Host and fixture share the same layer, so a change made through shape shows in the next
        // picture without telling the host.
        host = std::make_shared<ShapeHostView>(shape);
    }

    // The picture the host view draws.
    std::unique_ptr<graphics::BitmapContext> drawn() const
    {
        // One pixel stands for one point here, so the tests can use layer coordinates as pixel
        // positions.
        auto context = std::make_unique<graphics::BitmapContext>(Size{100, 100});
        host->render(*context);
        return context;
    }

    // A horizontal line from (10, 50) to (90, 50), stroked only.
    void useLine(double width, graphics::LineCap cap)
    {
        shape->setPath(graphics::Path::line({10, 50}, {90, 50}));
        shape->setFillColor(graphics::Color::clear());
        shape->setStrokeColor(kInk);
        shape->setLineWidth(width);
        shape->setLineCap(cap);
    }

    std::shared_ptr<ShapeLayer> shape;
    std::shared_ptr<ShapeHostView> host;
};

TEST_F(ShapeLayerTest, StrokeEndCutsTheStrokeAlongThePath)
{
    struct Case {
        double strokeEnd;
        graphics::LineCap cap;
        std::vector<int> inked; // x of pixels on the line that carry ink
        std::vector<int> bare;  // x of pixels on the line that do not
    };
    // The line is 80 long and starts at x 10, so a stroke end of 0.5 cuts at 10 + 0.5 * 80 = 50:
    // pixel 48 has ink and 52 has none. With width 12 a round end goes on to 56, which is why 53
    // is inked and 58 is bare. The samples keep a little away from the cut, where a pixel may be a
    // blend.
    const Case cases[] = {
        {1, graphics::LineCap::Butt, {12, 50, 88}, {5, 95}},
        {0.5, graphics::LineCap::Butt, {12, 48}, {52, 88}},
        // A round end reaches half the line width past the cut.
        {0.5, graphics::LineCap::Round, {12, 48, 53}, {58, 88}},
        {0.25, graphics::LineCap::Butt, {12, 28}, {32, 50}},
        // Nothing at all for 0: not even a round dot.
        {0, graphics::LineCap::Round, {}, {10, 12, 50}},
        {-1, graphics::LineCap::Round, {}, {10, 12}},
        {std::nan(""), graphics::LineCap::Round, {}, {10, 12}},
        // Past the end is the whole line.
        {3, graphics::LineCap::Butt, {12, 88}, {95}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strokeEnd);
        useLine(12, c.cap);
        shape->setStrokeEnd(c.strokeEnd);
        const auto picture = drawn();
        for (int x : c.inked)
            EXPECT_EQ(picture->pixelAt(x, 50), kInk) << "x " << x;
        for (int x : c.bare)
            EXPECT_EQ(picture->pixelAt(x, 50), kPaper) << "x " << x;
    }
}

TEST_F(ShapeLayerTest, FillsUnderTheStrokeAndSublayersDrawOverInTheirFrames)
{
    const graphics::Color fill = graphics::Color::rgb(0, 0, 255);
    const graphics::Color over = graphics::Color::rgb(0, 128, 0);
    shape->setFrame({20, 20, 60, 60});
    // The path is in the layer's own space, so its left edge falls on x 20 of the view. A stroke
    // of width 4 is centred on that edge and covers 18 to 22; the fill shows from there inwards.
    shape->setPath(graphics::Path::rect({0, 0, 60, 60}));
    shape->setFillColor(fill);
    shape->setStrokeColor(kInk);
    shape->setLineWidth(4);
    auto sub = std::make_shared<ShapeLayer>();
    sub->setFrame({30, 30, 10, 10}); // in the shape's space: (50, 50) on the view
    sub->setPath(graphics::Path::rect({0, 0, 10, 10}));
    sub->setFillColor(over);
    shape->addSublayer(sub);

    const auto picture = drawn();
    EXPECT_EQ(picture->pixelAt(10, 10), kPaper) << "outside the frame";
    EXPECT_EQ(picture->pixelAt(20, 40), kInk) << "the stroke on the path's edge";
    // This pixel would have the sublayer's colour if its frame were taken in the view's space
    // instead of the shape's.
    EXPECT_EQ(picture->pixelAt(30, 30), fill);
    EXPECT_EQ(picture->pixelAt(55, 55), over);
    EXPECT_EQ(picture->pixelAt(45, 45), fill);

    sub->setHidden(true);
    EXPECT_EQ(drawn()->pixelAt(55, 55), fill);
}

TEST_F(ShapeLayerTest, LengthsAndCutsOfLinesArcsCurvesAndClosings)
{
    graphics::Path mixed;
    mixed.moveTo({0, 0});
    mixed.lineTo({30, 0});                               // 30
    // Goes round (30, 10) from the top to the bottom. It starts at (30, 0), where the line before
    // it ends, so no joining line adds to the length.
    mixed.addArc({30, 10}, 10, -kPi / 2, kPi / 2, true); // half a turn: 10π
    mixed.close();                                       // from (30, 20) back to (0, 0): √1300
    const double closing = std::sqrt(1300.0);
    EXPECT_NEAR(pathLength(mixed), 30 + 10 * kPi + closing, 1e-9);

    // A straight cubic is as long as its chord.
    graphics::Path curve;
    curve.moveTo({0, 0});
    curve.curveTo({10, 0}, {20, 0}, {30, 0});
    EXPECT_NEAR(pathLength(curve), 30, 1e-6);
    // The control points are evenly spaced, so the curve runs at an even pace and half its length
    // ends at x 15.
    const auto half = trimmedPath(curve, 0.5).bounds();
    EXPECT_NEAR(half.maxX(), 15, 1e-6);

    // Cut inside the arc: the arc stops a quarter turn in, at its rightmost point.
    const double toQuarter = (30 + 5 * kPi) / pathLength(mixed);
    const auto cut = trimmedPath(mixed, toQuarter);
    // The pointer leads into the path's own elements, so the trimmed path is kept in a variable
    // that outlives it. It is null if the last element is of another kind, hence the assertion
    // before its use.
    const auto* arc = std::get_if<graphics::Path::Arc>(&cut.elements().back());
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->endAngle, 0, 1e-9);
    EXPECT_NEAR(cut.bounds().maxX(), 40, 1e-9);
    EXPECT_NEAR(cut.bounds().maxY(), 10, 1e-9);

    // Cut inside the closing line: a line part of the way back, not a closing.
    const auto nearlyClosed = trimmedPath(mixed, (30 + 10 * kPi + closing / 2) / pathLength(mixed));
    const auto* line = std::get_if<graphics::Path::LineTo>(&nearlyClosed.elements().back());
    ASSERT_NE(line, nullptr);
    // Half way from (30, 20) back to (0, 0).
    EXPECT_NEAR(line->point.x, 15, 1e-9);
    EXPECT_NEAR(line->point.y, 10, 1e-9);

    // At 1 the path comes back equal, with its closing still a closing and not turned into a line.
    EXPECT_EQ(trimmedPath(mixed, 1), mixed);
    EXPECT_TRUE(trimmedPath(mixed, 0).isEmpty());

    // A counter-clockwise full turn from the left: a quarter reaches the bottom.
    const auto ring = graphics::Path::arc({50, 50}, 40, kPi, -kPi, false);
    EXPECT_NEAR(pathLength(ring), 80 * kPi, 1e-9);
    const auto quarterRing = trimmedPath(ring, 0.25);
    const auto* quarter = std::get_if<graphics::Path::Arc>(&quarterRing.elements().back());
    ASSERT_NE(quarter, nullptr);
    // A quarter of the full turn is π/2, taken off the start angle because the arc runs towards
    // smaller angles: π - π/2 = π/2. With y growing downwards that is the point (50, 90).
    EXPECT_NEAR(quarter->endAngle, kPi / 2, 1e-9);
}

TEST_F(ShapeLayerTest, StrokeEndAnimationRunsOnTheClockAndIsDrawn)
{
    useLine(4, graphics::LineCap::Butt);
    shape->setStrokeEnd(1);
    std::vector<bool> stops;
    LayerAnimation grow;
    grow.keyPath = "strokeEnd";
    grow.fromValue = 0;
    grow.toValue = 1;
    grow.duration = 0; // the default time
    // The list is captured by reference, while the layer belongs to the fixture and outlives it.
    // The animation must therefore have ended or been removed before the test returns.
    grow.didStop = [&stops](bool finished) { stops.push_back(finished); };
    shape->addAnimation(grow, "grow");
    ASSERT_NE(shape->animationForKey("grow"), nullptr);
    EXPECT_DOUBLE_EQ(shape->animationForKey("grow")->duration, ShapeLayer::kDefaultAnimationDuration);
    // The presented value starts at fromValue as soon as the animation is added, before time
    // moves. The bare pixel below shows that drawing uses this value, since the model's 1 would
    // ink it.
    EXPECT_DOUBLE_EQ(shape->presentationStrokeEnd(), 0);
    EXPECT_EQ(drawn()->pixelAt(12, 50), kPaper);

    advance(0.1);
    // 0.1 of the default 0.25 seconds is 0.4 of the way. The cut is then at x 10 + 0.4 * 80 = 42,
    // between the two pixels checked below.
    EXPECT_NEAR(shape->presentationStrokeEnd(), 0.4, 1e-5) << "linear without a timing function";
    EXPECT_DOUBLE_EQ(shape->strokeEnd(), 1) << "the model value stays";
    auto picture = drawn();
    EXPECT_EQ(picture->pixelAt(30, 50), kInk);
    EXPECT_EQ(picture->pixelAt(60, 50), kPaper);
    EXPECT_THAT(stops, IsEmpty());

    // Brings the time to 0.25, the exact end. The animation is dropped and reports that it
    // finished, and the stroke end falls back to the model's 1.
    advance(0.15);
    EXPECT_THAT(shape->animationKeys(), IsEmpty());
    EXPECT_THAT(stops, ElementsAre(true));
    EXPECT_DOUBLE_EQ(shape->presentationStrokeEnd(), 1);
    EXPECT_EQ(drawn()->pixelAt(88, 50), kInk);
}

TEST_F(ShapeLayerTest, AnimationTimingReplacementAndFilling)
{
    // The model value matters twice below: byValue counts from it, and it is what shows again once
    // the animations are gone.
    shape->setStrokeEnd(0.5);
    LayerAnimation eased;
    eased.keyPath = "strokeEnd";
    eased.fromValue = 0;
    eased.toValue = 1;
    eased.duration = 1;
    eased.timingFunction = "easeIn";
    std::vector<bool> stops;
    eased.didStop = [&stops](bool finished) { stops.push_back(finished); };
    shape->addAnimation(eased, "k");
    advance(0.5);
    EXPECT_LT(shape->presentationStrokeEnd(), 0.5) << "ease-in is behind linear at half time";

    // Another key path is kept and timed, but does not move the stroke end.
    LayerAnimation fade;
    fade.keyPath = "opacity";
    fade.fromValue = 0;
    fade.toValue = 1;
    shape->addAnimation(fade, "fade");
    // Read while both animations run and before "k" is replaced, as the replacement starts again
    // from 0.5.
    const double before = shape->presentationStrokeEnd();

    // Replacing under the same key stops the old one unfinished; the new one draws from now.
    LayerAnimation held;
    held.keyPath = "strokeEnd";
    held.byValue = 0.25; // from the model's 0.5 to 0.75
    held.duration = 0.5;
    held.removedOnCompletion = false;
    held.fillMode = "forwards";
    shape->addAnimation(held, "k");
    EXPECT_THAT(stops, ElementsAre(false));
    EXPECT_LT(before, 0.5);
    EXPECT_DOUBLE_EQ(shape->presentationStrokeEnd(), 0.5);
    advance(0.25);
    // Half of the 0.5 seconds has passed, so half of the 0.25 is added: 0.5 + 0.125.
    EXPECT_NEAR(shape->presentationStrokeEnd(), 0.625, 1e-5);
    advance(1);
    // The fade is gone from the keys because it did not ask to stay, while "k" turned off
    // removedOnCompletion.
    EXPECT_THAT(shape->animationKeys(), ElementsAre("k")) << "kept after its time";
    EXPECT_DOUBLE_EQ(shape->presentationStrokeEnd(), 0.75) << "held at its end";
    shape->removeAllAnimations();
    EXPECT_DOUBLE_EQ(shape->presentationStrokeEnd(), 0.5);
}

// A layer that counts its layout passes.
class CountingLayer : public ShapeLayer {
public:
    void layoutSublayers() override { ++layouts; }
    int layouts = 0;
};

TEST_F(ShapeLayerTest, SublayersMoveBetweenSuperlayersAndLayoutFollowsTheSize)
{
    auto other = std::make_shared<ShapeLayer>();
    auto child = std::make_shared<CountingLayer>();
    shape->addSublayer(child);
    EXPECT_EQ(child->superlayer(), shape.get());
    // Adding the layer elsewhere has to take it out of its first superlayer, so that it is not
    // listed in two places.
    other->addSublayer(child);
    EXPECT_THAT(shape->sublayers(), IsEmpty());
    ASSERT_EQ(other->sublayers().size(), 1u);
    EXPECT_EQ(child->superlayer(), other.get());

    // The first frame changes the size and causes the one layout pass; the second keeps 10 by 10
    // and changes the origin alone.
    child->setFrame({0, 0, 10, 10});
    child->setFrame({5, 5, 10, 10});
    EXPECT_EQ(child->layouts, 1) << "a move alone lays nothing out";

    std::weak_ptr<ShapeLayer> weak = child;
    // The list in other now holds the last strong reference. Removing the layer must destroy it,
    // which also shows that the first superlayer kept none.
    child.reset();
    other->sublayers().front()->removeFromSuperlayer();
    EXPECT_TRUE(weak.expired());
    EXPECT_THAT(other->sublayers(), IsEmpty());
}

} // namespace

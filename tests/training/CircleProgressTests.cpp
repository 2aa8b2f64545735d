/*
 * Draws a progress ring into an off-screen bitmap and reads single pixels back, and inspects the
 * stroke animation behind it. The fixture puts one laid-out ring on a white screen. The tests then
 * set a fraction, a size or a tint and compare colours, layer values and the label. A change of
 * fraction runs over a quarter of a second, so a test has to advance the clock before it can
 * expect the new arc in the pixels.
 */
#include "training/CircleProgressView.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Font.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace circleprogresstest {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

const graphics::Color kProgress = graphics::Color::rgb(255, 130, 0);
const graphics::Color kTrack = graphics::Color::rgb(224, 229, 232);
const graphics::Color kText = graphics::Color::rgb(51, 51, 51);
constexpr double kSide = 70;

// A 70-point ring as the study statistics show it, on a white screen.
class CircleProgressTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        root = std::make_shared<kit::ViewController>();
        show(root, {375, 667});
        root->view()->setBackgroundColor(graphics::Color::white());
        // The x of 152.5 centres the ring on the 375-point screen: (375 - 70) / 2.
        ring = std::make_shared<CircleProgressView>(kit::Rect{152.5, 100, kSide, kSide});
        ring->setProgressColor(kProgress);
        ring->setProgressBackgroundColor(kTrack);
        ring->progressLabel()->setTextColor(kText);
        ring->progressLabel()->setFont(graphics::Font::boldSystem(17));
        ring->progressLabel()->setText("25%");
        root->view()->addSubview(ring);
        // Lays the ring out now, so the tests start from placed layers and a placed label.
        ring->layoutIfNeeded();
    }

    // The colour drawn on the middle of the ring's stroke where a fraction of the ring ends
    // (the ring starts at the leftmost point and runs down through the bottom).
    graphics::Color colourAtFraction(double fraction) const
    {
        graphics::BitmapContext context({kSide, kSide});
        context.setFillColor(graphics::Color::white());
        context.fillRect({0, 0, kSide, kSide});
        // The ring sits at (152.5, 100) on its screen; shifting by minus that origin brings its
        // top left corner to pixel (0, 0) of the 70-point bitmap.
        context.translate(-ring->frame().x(), -ring->frame().y());
        ring->render(context);
        // Bitmap y grows downwards, so a falling angle runs from the left through the bottom. A
        // fraction of 0.125 gives 3π/4 and, with radius 34, pixel (10, 59) at the lower left.
        const double angle = std::numbers::pi - 2 * std::numbers::pi * fraction;
        // One point inside the edge keeps the sample on the bitmap: at 0.25 the y is 35 + 34 = 69,
        // the last row, where the full radius would give 70.
        const double radius = kSide / 2 - 1;
        return context.pixelAt(int(kSide / 2 + radius * std::cos(angle)), int(kSide / 2 + radius * std::sin(angle)));
    }

    const kit::ShapeLayer& arc() const { return *ring->progressLayer()->progressLayer(); }

    std::shared_ptr<kit::ViewController> root;
    std::shared_ptr<CircleProgressView> ring;
};

TEST_F(CircleProgressTest, AQuarterIsTheLowerLeftQuarter)
{
    ring->setPercent(0.25);
    advance(0.25);
    struct Case {
        double fraction;
        graphics::Color colour;
    };
    // The samples keep clear of 0 and 0.25, the two ends of the arc, where a pixel may be partly
    // covered.
    const Case cases[] = {
        {0.02, kProgress}, {0.125, kProgress}, {0.22, kProgress}, // left to bottom
        {0.3, kTrack}, {0.5, kTrack}, {0.75, kTrack}, {0.95, kTrack},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colourAtFraction(c.fraction), c.colour) << c.fraction;
    // This bitmap gets no white fill first, unlike the one in colourAtFraction, so the white read
    // at (35, 12), 23 points above the centre, has to come from the ring itself.
    graphics::BitmapContext inside({kSide, kSide});
    inside.translate(-ring->frame().x(), -ring->frame().y());
    ring->render(inside);
    EXPECT_EQ(inside.pixelAt(35, 12), graphics::Color::white()) << "the ring is filled white inside";
    EXPECT_EQ(ring->progressLabel()->center(), (kit::Point{35, 35})) << "the label sits in the middle";
    EXPECT_THAT(kit::testing::dump(*ring), ::testing::HasSubstr("percent 25%"));
    ASSERT_TRUE(kit::testing::keepSnapshot(home() / "circle-progress-quarter.png"));
}

TEST_F(CircleProgressTest, StrokeEndAnimatesOverAQuarterSecond)
{
    ring->setPercent(0.25);
    EXPECT_DOUBLE_EQ(ring->progressLayer()->initialProgress(), 0);
    EXPECT_DOUBLE_EQ(ring->progressLayer()->percent(), 0.25);
    EXPECT_DOUBLE_EQ(arc().strokeEnd(), 0.25) << "the model value is set at once";
    const auto keys = arc().animationKeys();
    ASSERT_THAT(keys, SizeIs(1));
    const kit::LayerAnimation* animation = arc().animationForKey(keys.front());
    EXPECT_EQ(animation->keyPath, "strokeEnd");
    EXPECT_EQ(animation->fromValue, 0.0);
    EXPECT_EQ(animation->toValue, 0.25);
    EXPECT_DOUBLE_EQ(animation->duration, 0.25);
    EXPECT_TRUE(animation->removedOnCompletion);

    EXPECT_EQ(colourAtFraction(0.02), kTrack) << "nothing drawn at the start";
    advance(0.125);
    // Half of the duration gives half of the way from 0 to 0.25, so the stroke moves at an even
    // pace; 0.05 is then covered and 0.2 is not.
    EXPECT_NEAR(arc().presentationStrokeEnd(), 0.125, 1e-5);
    EXPECT_EQ(colourAtFraction(0.05), kProgress);
    EXPECT_EQ(colourAtFraction(0.2), kTrack);
    advance(0.125);
    EXPECT_THAT(arc().animationKeys(), IsEmpty()) << "removed when done";
    EXPECT_EQ(colourAtFraction(0.2), kProgress);

    // The next change starts from the fraction shown; one past 1 draws the whole ring.
    ring->setPercent(1.5);
    EXPECT_DOUBLE_EQ(ring->progressLayer()->initialProgress(), 0.25);
    EXPECT_EQ(arc().animationForKey(arc().animationKeys().front())->fromValue, 0.25);
    advance(0.25);
    // The value is kept as given, not cut to 1, while the drawing ends at the full ring.
    EXPECT_DOUBLE_EQ(ring->percent(), 1.5);
    EXPECT_EQ(colourAtFraction(0.95), kProgress);
}

TEST_F(CircleProgressTest, RingFollowsTheViewsSizeAndTint)
{
    ring->setFrame({100, 100, 100, 100});
    ring->layoutIfNeeded();
    EXPECT_EQ(ring->progressLayer()->frame(), (kit::Rect{0, 0, 100, 100}));
    // The path is a circle as wide as the view, so its length is 100π; track and arc have to
    // follow a resize together.
    EXPECT_NEAR(kit::pathLength(ring->progressLayer()->path()), 100 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(kit::pathLength(arc().path()), 100 * std::numbers::pi, 1e-9);
    EXPECT_EQ(ring->progressLabel()->center(), (kit::Point{50, 50}));

    const graphics::Color tint = graphics::Color::rgb(1, 204, 130);
    // The tint replaces both the progress colour and the text colour that SetUp gave.
    ring->setTintColor(tint);
    EXPECT_EQ(arc().strokeColor(), tint);
    EXPECT_EQ(ring->progressLabel()->textColor(), tint);
}

} // namespace
} // namespace circleprogresstest

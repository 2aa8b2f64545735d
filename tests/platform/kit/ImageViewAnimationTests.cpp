/*
 * Plays frame animations on an image view and checks which picture is current by moving the test's
 * clock and reading a painted pixel. The fixture shows a root controller, puts a black still image
 * in its view and hands over three frames in other colours, but leaves starting, duration and
 * repeat count to each test. A frame index alone could be right while the drawing lags behind, so
 * most steps look at both.
 */
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

using namespace kit;
using namespace kit::testing;
using ::testing::HasSubstr;

namespace {

// The still image shares no colour with a frame, so one pixel tells whether the view paints a
// frame, and which, or has gone back to its image.
const graphics::Color kStillColour = graphics::Color::rgb(0, 0, 0);
const graphics::Color kFrameColours[] = {
    graphics::Color::rgb(255, 0, 0), graphics::Color::rgb(0, 255, 0), graphics::Color::rgb(0, 0, 255)};

class ImageViewAnimationTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        root = std::make_shared<ViewController>();
        show(root);
        imageView = std::make_shared<ImageView>(graphics::Image::filled(kStillColour, {10, 10}));
        root->view()->addSubview(imageView);
        std::vector<graphics::Image> frames;
        for (const auto& colour : kFrameColours)
            frames.push_back(graphics::Image::filled(colour, {10, 10}));
        imageView->setAnimationImages(std::move(frames));
    }

    // The colour the view paints at its centre.
    graphics::Color drawnColour() const
    {
        // A new bitmap for each call, so the pixel cannot be a leftover of an earlier drawing.
        graphics::BitmapContext context({10, 10});
        imageView->render(context);
        return context.pixelAt(5, 5);
    }

    std::shared_ptr<ViewController> root;
    std::shared_ptr<ImageView> imageView;
};

TEST_F(ImageViewAnimationTest, FramesFollowTheClockAndRepeatForEver)
{
    imageView->setAnimationDuration(0.3); // 0.1 s a frame
    imageView->startAnimating();
    ASSERT_TRUE(imageView->isAnimating());
    EXPECT_EQ(imageView->animationFrameIndex(), 0u);
    EXPECT_EQ(drawnColour(), kFrameColours[0]);

    struct Step {
        double advance;
        std::size_t index;
    };
    // A step landing between fires and one skipping several frames at once.
    const Step steps[] = {{0.1, 1}, {0.05, 1}, {0.05, 2}, {0.1, 0}, {0.5, 2}, {3.0, 2}};
    // Adding up the steps gives 0.1, 0.15, 0.2, 0.3, 0.8 and 3.8 s. At 0.1 s a frame, 0.8 s is
    // frame 8 and 8 mod 3 is 2; 3.8 s is frame 38 and 38 mod 3 is 2 again. The index follows the
    // total time, not the number of times the clock was moved.
    double elapsed = 0;
    for (const auto& step : steps) {
        elapsed += step.advance;
        SCOPED_TRACE(elapsed);
        advance(step.advance);
        EXPECT_TRUE(imageView->isAnimating());
        EXPECT_EQ(imageView->animationFrameIndex(), step.index);
        EXPECT_EQ(drawnColour(), kFrameColours[step.index]);
        EXPECT_TRUE(imageView->currentImage().samePixels(imageView->animationImages()[step.index]));
    }
    EXPECT_THAT(dump(*imageView), HasSubstr("animating 3 frames"));

    imageView->stopAnimating();
    EXPECT_FALSE(imageView->isAnimating());
    EXPECT_EQ(drawnColour(), kStillColour) << "stopping shows the image again";
    EXPECT_THAT(dump(*imageView), ::testing::Not(HasSubstr("animating")));
}

TEST_F(ImageViewAnimationTest, AFiniteAnimationEndsByItselfOnTheStillImage)
{
    imageView->setAnimationRepeatCount(2); // no duration: a thirtieth of a second a frame
    imageView->startAnimating();
    // Two cycles of three frames make six. After five of them the index is 5 mod 3 = 2, the last
    // frame of the second cycle; one more thirtieth ends the run.
    advance(5.0 / 30);
    EXPECT_TRUE(imageView->isAnimating());
    EXPECT_EQ(imageView->animationFrameIndex(), 2u);
    advance(1.0 / 30);
    EXPECT_FALSE(imageView->isAnimating()) << "two cycles of three frames are over";
    EXPECT_EQ(drawnColour(), kStillColour);

    imageView->startAnimating();
    EXPECT_TRUE(imageView->isAnimating()) << "it can run again";
    EXPECT_EQ(imageView->animationFrameIndex(), 0u);
}

TEST_F(ImageViewAnimationTest, NothingToAnimateAndNewImagesWhileRunning)
{
    // With an empty list a start has no effect, and isAnimating() stays false.
    imageView->setAnimationImages({});
    imageView->startAnimating();
    EXPECT_FALSE(imageView->isAnimating());

    imageView->setAnimationImages({graphics::Image::filled(kFrameColours[1], {10, 10})});
    imageView->setAnimationDuration(1);
    imageView->startAnimating();
    advance(0.5);
    // The swap comes half way through a one second cycle. Two images get 0.5 s each, so had the
    // old start time been kept, the second one would show at once; the first one showing proves
    // that the time starts again at zero.
    imageView->setAnimationImages({graphics::Image::filled(kFrameColours[2], {10, 10}),
        graphics::Image::filled(kFrameColours[0], {10, 10})});
    EXPECT_TRUE(imageView->isAnimating()) << "new images restart a running animation";
    EXPECT_EQ(drawnColour(), kFrameColours[2]);
    advance(0.5);
    EXPECT_EQ(drawnColour(), kFrameColours[0]);
}

TEST_F(ImageViewAnimationTest, AViewThatGoesAwayTakesItsTimerAlong)
{
    imageView->startAnimating();
    std::weak_ptr<ImageView> weak = imageView;
    // The superview lets go here and the fixture on the next line. With both owners gone, only a
    // reference held by the timer could keep the view alive.
    imageView->removeFromSuperview();
    imageView.reset();
    EXPECT_TRUE(weak.expired()) << "the running timer does not keep the view";
    advance(1); // fires nothing into the freed view (the sanitizers watch)
}

} // namespace

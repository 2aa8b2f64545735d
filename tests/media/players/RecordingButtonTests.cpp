/*
 * Drives the recording button's progress ring on the test clock and checks its state and its drawn
 * pixels. Each test gets a fresh 88 by 88 button, sets a duration, calls play() and then steps
 * time with advance(), so the ring moves just as far as the test lets it. The ring stays at zero
 * for the first quarter second and then grows in steps up to full. Filling up ends the ticking but
 * not the run, which lasts until stop().
 */
#include "media/players/LumoRecordingButton.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

namespace {

class RecordingButtonTest : public kit::testing::KitTest {
protected:
    std::shared_ptr<LumoRecordingButton> button = LumoRecordingButton::initWithSize({88, 88});
};

TEST_F(RecordingButtonTest, RingTicksFromAQuarterSecondToFull)
{
    struct Case {
        double duration;
        double fullAfter;
    };
    const Case cases[] = {{0, 10}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        button->setDuration(c.duration);
        button->play();
        EXPECT_TRUE(button->isRunning());
        EXPECT_TRUE(button->isShowProgress());
        advance(0.24);
        EXPECT_EQ(button->progress(), 0);
        advance(0.02);
        EXPECT_NEAR(button->currentTime(), 0.1, 1e-9);
        // With steps of 0.1 s after the first at 0.25 s, a duration of 3 takes its 30th and last
        // step at 3.15 s. The clock stands at 0.24 + 0.02 + 2.85 = 3.11 s here, and the next
        // advance carries it to 3.41 s.
        advance(0.15 + c.fullAfter - 0.3); // just before the last step
        EXPECT_LT(button->progress(), 1);
        advance(0.3);
        EXPECT_GE(button->progress(), 0.999f);
        advance(0.3);
        EXPECT_FALSE(button->isTicking());
        EXPECT_TRUE(button->isRunning()); // a full ring keeps running until stopped
        button->stop();
    }
}

TEST_F(RecordingButtonTest, StopRunsEndBlockOnceAndFullRingRunsNone)
{
    int starts = 0, ends = 0;
    button->setStartBlock([&] { ++starts; });
    button->setEndBlock([&] { ++ends; });
    button->setDuration(1);
    button->play();
    // Three seconds run far past the one-second duration, so a ring that ended itself when full
    // would have called the end block by now.
    advance(3);
    EXPECT_EQ(ends, 0);
    button->stop();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(button->isRunning());
    EXPECT_EQ(button->progressColor(), kit::Color::clear());
    advance(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(RecordingButtonTest, PauseFreezesUntilANewPlay)
{
    button->play();
    advance(1.05);
    button->pause();
    float frozen = button->progress();
    advance(2);
    EXPECT_EQ(button->progress(), frozen);
    button->play();
    // A new play starts again from zero instead of resuming at the frozen value, and the
    // quarter-second wait applies afresh.
    EXPECT_EQ(button->progress(), 0);
    advance(0.3);
    EXPECT_NEAR(button->currentTime(), 0.1, 1e-9);
}

TEST_F(RecordingButtonTest, DrawsTheArcClockwiseFromTwelve)
{
    const auto back = kit::Color::rgb(204, 204, 204);
    button->setBackColor(back);
    button->setLineWidth(6);
    button->setDuration(4);
    button->play();
    advance(1.25); // a quarter and a bit
    graphics::BitmapContext context({88, 88});
    // The sampled pixels lie 40 to 41.2 points from the centre at (44, 44), inside the 6 point
    // stroke along the edge.
    button->drawRect(context, button->bounds());
    const auto progress = kit::Color::rgb(21, 139, 224);
    EXPECT_EQ(context.pixelAt(44 + 20, 8).rgbValue(), progress.rgbValue()); // right of twelve
    EXPECT_EQ(context.pixelAt(84, 44).rgbValue(), progress.rgbValue());     // three o'clock
    EXPECT_EQ(context.pixelAt(44, 84).rgbValue(), back.rgbValue());         // six o'clock
    EXPECT_EQ(context.pixelAt(3, 44).rgbValue(), back.rgbValue());          // nine o'clock
}

} // namespace

// The streaming player: the box it opens in, following the device between box and full screen,
// the dismissal, the overlay's slider callbacks and the still frame of an address.
#include "media/players/LumoStreamingMediaPlayerContrller.h"
#include "media/players/LumoStreamingMediaPlayerContrllerCategories.h"

#include "tests/media/players/PlaybackTest.h"

#include "platform/kit/Animation.h"
#include "platform/kit/Application.h"
#include "platform/kit/Device.h"
#include "platform/kit/Window.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

using kit::DeviceOrientation;
using Show = LumoStreamingMediaPlayerContrllerShow;

namespace {

// For a rotation, a is the cosine and b the sine, so atan2 gives the angle with its sign. A
// quarter turn with a = 0 and b = -1 gives -pi/2. An even scale would cancel out.
double angleOf(const kit::Transform& t) { return std::atan2(t.b, t.a); }

// Opens the player on a local clip and turns the simulated device, counting the calls that
// announce each change of size.
class StreamingPlayerTest : public playbacktest::PlaybackTest {
protected:
    std::shared_ptr<LumoStreamingMediaPlayerContrller> open()
    {
        auto player = Show::showStremingPlayerControllerByVideoURL(local("clip.mp4"), {});
        // Both hooks capture the fixture, so they are meant to run only while the test is alive.
        // They are set after the player is created and so do not count anything that happens
        // during creation.
        player->willChangeToFullscreenMode = [this] { ++fullscreenCalls; };
        player->willTransformedSmallScreen = [this] { ++smallCalls; };
        // Gives the opening animation time to end, so tests read the resting frame and alpha.
        advance(0.5);
        return player;
    }
    void turn(DeviceOrientation orientation)
    {
        // The player hears of the turn through the device, not by a direct call, and the wait lets
        // the rotation finish before anything is measured.
        kit::Device::current().setOrientation(orientation);
        advance(0.6);
    }
    int fullscreenCalls = 0;
    int smallCalls = 0;
};

TEST_F(StreamingPlayerTest, OpensInABoxAtTheTopOfTheWindowAndPlays)
{
    const auto player = open();
    // The box takes the window's full width at 16:9: 375 * 9 / 16 = 210.9375.
    EXPECT_EQ(player->view()->frame(), (kit::Rect{0, 0, 375, 210.9375}));
    EXPECT_EQ(player->view()->superview(), window_.get());
    EXPECT_EQ(player->view()->alpha(), 1);
    EXPECT_TRUE(kit::Application::shared().isStatusBarHidden());
    EXPECT_EQ(player->controlStyle(), devices::MovieControlStyle::None);
    // The clip loads while the clock runs, so the state is awaited instead of being read at once.
    ASSERT_TRUE(runUntil([&] { return player->loadState() != devices::MovieLoadState::kUnknown; }));
    EXPECT_EQ(player->playbackState(), devices::MoviePlaybackState::Playing);
}

TEST_F(StreamingPlayerTest, FollowsTheDeviceBetweenBoxAndFullScreen)
{
    const auto player = open();
    // Taken before any turn, to prove later that the way back restores the very same frame.
    const kit::Rect box = player->view()->frame();

    turn(DeviceOrientation::LandscapeLeft);
    turn(DeviceOrientation::LandscapeRight);
    EXPECT_EQ(fullscreenCalls, 1) << "landscape twice rotates once";
    EXPECT_TRUE(player->isFullscreenMode());
    EXPECT_NEAR(angleOf(player->view()->transform()), -std::numbers::pi / 2, 1e-9);
    // The bounds keep the upright size of 375 by 667. It is the transform alone that lays the view
    // on its side, and the inner player view fills those unrotated bounds.
    EXPECT_EQ(player->view()->bounds().size, (kit::Size{375, 667}));
    EXPECT_EQ(player->playerView()->frame(), (kit::Rect{0, 0, 375, 667}));

    turn(DeviceOrientation::FaceUp);
    EXPECT_TRUE(player->isFullscreenMode()) << "face up changes nothing";
    EXPECT_EQ(smallCalls, 0);

    turn(DeviceOrientation::Portrait);
    EXPECT_EQ(smallCalls, 1);
    EXPECT_FALSE(player->isFullscreenMode());
    EXPECT_EQ(player->view()->transform(), kit::Transform::identity());
    EXPECT_EQ(player->view()->frame(), box);
    EXPECT_FALSE(kit::Application::shared().isStatusBarHidden());

    // Back in the box, neither of these orientations counts as a change, so both counters keep the
    // value 1.
    turn(DeviceOrientation::PortraitUpsideDown);
    turn(DeviceOrientation::FaceDown);
    EXPECT_EQ(smallCalls, 1);
    EXPECT_EQ(fullscreenCalls, 1);
}

TEST_F(StreamingPlayerTest, DismissFadesOutAndCallsBackOnce)
{
    const auto player = open();
    int completions = 0;
    // The player already comes with a completion block, and that block takes the view out of the
    // window. The replacement calls it on, since otherwise the superview check below would fail.
    auto remove = player->dimissCompleteBlock;
    player->dimissCompleteBlock = [&] {
        ++completions;
        remove();
    };
    LumoStreamingMediaPlayerContrllerAnimation::dismissPlayerController(player);
    // Playback stops at once, before the fade has begun to run down.
    EXPECT_EQ(player->playbackState(), devices::MoviePlaybackState::Stopped);
    // At 0.4 s the fade is still going on. A completion here would remove the view while it is
    // partly visible.
    advance(0.4);
    EXPECT_EQ(completions, 0) << "after the fade";
    advance(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(player->view()->superview(), nullptr);
    EXPECT_FALSE(kit::Application::shared().isStatusBarHidden());
    EXPECT_EQ(kit::Application::shared().lastStatusBarAnimation(), kit::StatusBarAnimation::Fade);
}

TEST_F(StreamingPlayerTest, OverlaySliderReportsThroughItsCallbacks)
{
    auto overlay = std::make_shared<LumoStreamingMediaPlayerView>(kit::Rect{0, 0, 300, 90});
    overlay->setup();
    // The bar is 30 high at the bottom of the 90 high overlay, hence y = 60. The slider keeps 5
    // points free on every side: 300 - 10 = 290 wide and 30 - 10 = 20 high.
    EXPECT_EQ(overlay->bottomBar()->frame(), (kit::Rect{0, 60, 300, 30}));
    EXPECT_EQ(overlay->progressSlider()->frame(), (kit::Rect{5, 5, 290, 20}));
    EXPECT_EQ(overlay->progressSlider()->maximumValue(), 100);

    std::vector<std::string> calls;
    overlay->sliderDidChange = [&](long value) { calls.push_back("changed " + std::to_string(value)); };
    overlay->sliderTouchBegan = [&] { calls.push_back("began"); };
    // Ten times the value keeps one decimal in the text, so the log shows that the end callback
    // gets the fraction while the change callback gets a whole number.
    overlay->sliderTouchEnd = [&](double value) { calls.push_back("ended " + std::to_string(static_cast<int>(value * 10))); };
    overlay->progressSlider()->sendActions(kit::ControlEvent::TouchDown);
    overlay->progressSlider()->setValue(42.7f);
    overlay->progressSlider()->sendActions(kit::ControlEvent::ValueChanged);
    // Lifting the finger outside the slider still ends the touch. 42.7 is reported as 42 on change
    // and as 42.7, logged as 427, at the end.
    overlay->progressSlider()->sendActions(kit::ControlEvent::TouchUpOutside);
    EXPECT_THAT(calls, ::testing::ElementsAre("began", "changed 42", "ended 427"));
}

TEST_F(StreamingPlayerTest, StillFrameIsTakenAtSixtiethsOfASecond)
{
    // The time is given in sixtieths of a second: 120 is 2 s and gives frame 20, 30 is half a
    // second and gives frame 5, so the clip runs at 10 frames a second.
    struct Case {
        long t;
        int frame;
    };
    for (const auto& c : {Case{120, 20}, Case{0, 0}, Case{30, 5}}) {
        const auto image = LumoStreamingMediaPlayerContrllerThumbnailImage::thumbnailImageForVideoURL(served("clip.mp4"), c.t);
        EXPECT_EQ(testmedia::readFrameNumber(image), c.frame) << c.t;
    }
    // An address without a video yields a null image, which callers can test for.
    EXPECT_TRUE(LumoStreamingMediaPlayerContrllerThumbnailImage::thumbnailImageForVideoURL(missing(), 60).isNull());
}

} // namespace

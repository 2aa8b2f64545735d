// The course video player: its default frame, full screen and back, the 0.4 s ticks, the end of
// the video, the application's events, seeking, the measured duration, unplayable content and
// the picture it shows.
#include "media/players/OrvBaseVideoPlayerController.h"
#include "media/players/OrvBaseVideoPlayerControllerCategories.h"

#include "tests/media/players/PlaybackTest.h"

#include "platform/devices/media/AudioSession.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/Window.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

using namespace kit::testing;
using devices::MoviePlaybackState;
using Animation = OrvBaseVideoPlayerControllerAnimation;
using VideoPlayerShow = OrvBaseVideoPlayerControllerShow;

namespace {

// For a pure rotation by an angle t the matrix holds a = cos t and b = sin t, so atan2 gives t
// back with its sign, between -pi and pi. A quarter turn has a near 0 and b near 1 and gives about
// 1.5708, where a division of b by a would break down.
double angleOfVideoPlayer(const kit::Transform& t) { return std::atan2(t.b, t.a); }

class VideoPlayerTest : public playbacktest::PlaybackTest {
protected:
    // 16:9 at the screen width of 375: 375 * 9 / 16 = 210.9375. The value is exact in binary, so
    // frames built from it can be compared with EXPECT_EQ.
    static constexpr kit::Rect kMediaArea{0, 64, 375, 210.9375};

    // A player as a course screen hosts it: hidden in its media area, then shown and playing.
    std::shared_ptr<OrvBaseVideoPlayerController> host(const std::string& address)
    {
        // Both callbacks run later, when the screen mode changes, so they read `current` only
        // after it is set below. The first also puts the view back under the host view, because
        // full screen moves it to the window.
        auto player = VideoPlayerShow::showStremingPlayerControllerByFrame(
            kMediaArea,
            [this](bool flag) {
                smallCalls.push_back(flag);
                hostView().addSubview(current->view());
            },
            [this](bool flag) { fullscreenCalls.push_back(flag); }, {});
        // A raw pointer on purpose: a shared one held by the fixture would keep the player alive
        // after the test drops it and fail the expiry check of the picture test. It is valid only
        // while the shared pointer returned here lives.
        current = player.get();
        player->currentPlayTime = [this](double position) { positions.push_back(position); };
        player->hiddenVideoView(true);
        hostView().addSubview(player->view());
        player->hiddenVideoView(false);
        // The address comes last, when the callbacks are connected and the view is in place and
        // visible, so that no early position report is lost.
        player->setUrl(address);
        settle();
        return player;
    }
    // The running timer serves as the sign that playback has begun, since the position reports
    // depend on it. ASSERT_TRUE returns from the function it stands in, so this helper has to
    // return void.
    void waitUntilPlaying(const OrvBaseVideoPlayerController& player)
    {
        ASSERT_TRUE(runUntil([&] { return player.isTimerRunning(); }));
    }

    OrvBaseVideoPlayerController* current = nullptr;
    // The flags handed to the callbacks, in order: going to full screen adds true to
    // fullscreenCalls, coming back adds false to smallCalls. Their sizes count the changes of
    // mode, which shows whether a repeated request was ignored.
    std::vector<bool> smallCalls;
    std::vector<bool> fullscreenCalls;
    // Reported positions in seconds. Tests clear the list before they measure a stretch of time,
    // because it also holds the ticks since the start of playback.
    std::vector<double> positions;
};

TEST_F(VideoPlayerTest, FrameWithoutWidthOrHeightIsSixteenByNine)
{
    // One missing side is enough for the default frame, and the given origin is dropped with it:
    // {10, 10, 0, 100} becomes {0, 0, 375, 210.9375}.
    for (const kit::Rect frame : {kit::Rect{}, kit::Rect{10, 10, 0, 100}, kit::Rect{10, 10, 100, 0}}) {
        const auto player = VideoPlayerShow::showStremingPlayerControllerByFrame(frame, {}, {}, {});
        EXPECT_EQ(player->view()->frame(), (kit::Rect{0, 0, 375, 210.9375}));
        EXPECT_EQ(player->playerView()->frame(), (kit::Rect{0, 0, 375, 210.9375}));
    }
    const auto kept = VideoPlayerShow::showStremingPlayerControllerByFrame({5, 6, 200, 100}, {}, {}, {});
    EXPECT_EQ(kept->view()->frame(), (kit::Rect{5, 6, 200, 100}));
    // duration() is the 0.5 s of the full screen transition; the length of the video is read
    // through videoDuration() and maxValue().
    EXPECT_EQ(kept->duration(), 0.5) << "the transition length";
}

TEST_F(VideoPlayerTest, FullScreenAndBack)
{
    const auto player = host(local("clip.mp4"));
    auto& scaling = *player->playerView()->operationView()->scalingButton();

    // Two taps and a direct call fall into the same 0.5 s transition, since the clock does not
    // move between them. Only the first may count, hence the single `true` expected below.
    ASSERT_TRUE(tap(scaling));
    ASSERT_TRUE(tap(scaling)) << "a second tap within the transition";
    Animation::transformedIntoFullScreen(player, 3);
    advance(0.6);
    EXPECT_TRUE(player->isFullscreenMode());
    EXPECT_THAT(fullscreenCalls, ::testing::ElementsAre(true));
    EXPECT_EQ(player->view()->superview(), window_.get());
    // The bounds are in the view's own unturned coordinates, so the long side comes first, while
    // the centre is the middle of the upright 375 x 667 window. The frame checked below is the box
    // around the turned bounds and therefore has its sides swapped back.
    EXPECT_EQ(player->view()->bounds().size, (kit::Size{667, 375}));
    EXPECT_EQ(player->view()->center(), (kit::Point{187.5, 333.5}));
    EXPECT_NEAR(angleOfVideoPlayer(player->view()->transform()), std::numbers::pi / 2, 1e-9) << "the button turns by +pi/2";
    EXPECT_EQ(player->view()->frame(), (kit::Rect{0, 0, 375, 667}));
    EXPECT_EQ(player->playerView()->frame(), (kit::Rect{0, 0, 667, 375}));
    EXPECT_TRUE(kit::Application::shared().isStatusBarHidden());
    EXPECT_EQ(kit::Application::shared().lastStatusBarAnimation(), kit::StatusBarAnimation::Fade);

    Animation::transformedIntoFullScreen(player, 4);
    advance(0.6);
    EXPECT_EQ(fullscreenCalls.size(), 1u) << "full screen while full screen changes nothing";

    // The way back through the back button, which shows in full screen only.
    scaling.setSelected(true);
    // The test shows the button itself, because the tap has to land on a visible view.
    player->playerView()->backButton()->setHidden(false);
    ASSERT_TRUE(tap(*player->playerView()->backButton()));
    // Checked before the clock moves: the button hides with the tap, not at the end of the
    // transition.
    EXPECT_TRUE(player->playerView()->backButton()->isHidden());
    advance(0.6);
    EXPECT_FALSE(player->isFullscreenMode());
    EXPECT_THAT(smallCalls, ::testing::ElementsAre(false));
    // The view is back here because the fixture's callback added it again; its old frame has to
    // return as well.
    EXPECT_EQ(player->view()->superview(), &hostView());
    EXPECT_EQ(player->view()->frame(), kMediaArea);
    EXPECT_EQ(player->playerView()->frame(), (kit::Rect{0, 0, 375, 210.9375}));
    EXPECT_FALSE(kit::Application::shared().isStatusBarHidden());

    Animation::transformedIntoSmallScreen(player);
    advance(0.6);
    EXPECT_EQ(smallCalls.size(), 1u) << "inline while inline changes nothing";
}

TEST_F(VideoPlayerTest, TicksEveryFourTenthsAlsoWhilePausedByTheButton)
{
    const auto player = host(local("clip.mp4"));
    waitUntilPlaying(*player);
    EXPECT_FALSE(player->playerView()->activityIndicatorView()->isAnimating());
    positions.clear();
    // Ticks fall at 0.4, 0.8 and 1.2 s; the next one, at 1.6 s, lies outside the 1.3 s.
    advance(1.3);
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_NEAR(positions[0], 0.4, 0.01);
    EXPECT_NEAR(positions[2], 1.2, 0.01);

    ASSERT_TRUE(tap(*player->playerView()->operationView()->playButton()));
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Paused);
    const double paused = player->currentPlaybackTime();
    EXPECT_GE(paused, 1.3);
    positions.clear();
    // The timer keeps its rhythm through the pause: from 1.3 to 2.1 s it ticks at 1.6 and 2.0 s,
    // and both ticks report the same standing position.
    advance(0.8);
    EXPECT_THAT(positions, ::testing::ElementsAre(paused, paused));
}

TEST_F(VideoPlayerTest, EndOfTheVideoReturnsToTheStartPaused)
{
    const auto player = host(local("clip.mp4"));
    waitUntilPlaying(*player);
    // The length is measured apart from the start of playback, so the test waits for it before
    // running past the end.
    ASSERT_TRUE(runUntil([&] { return player->maxValue() == kClipSeconds; }));
    advance(kClipSeconds + 0.5);

    const auto& bar = *player->playerView()->operationView();
    EXPECT_EQ(bar.maxProgess(), kClipSeconds);
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Paused);
    EXPECT_EQ(player->currentPlaybackTime(), 0);
    EXPECT_TRUE(bar.playButton()->isSelected()) << "the paused look";
    EXPECT_FALSE(player->isTimerRunning());
    positions.clear();
    // A timer still running would tick twice in this second, at 0.4 and 0.8 s.
    advance(1);
    EXPECT_TRUE(positions.empty());
}

TEST_F(VideoPlayerTest, ApplicationEventsPauseAndResume)
{
    struct Case {
        const char* name;
        // The state the player is put into before the event. A case that ends in Playing starts
        // paused and the background and stop cases start playing, so the event must cause the
        // change; "new output" starts paused to show that it does not resume playback.
        bool pausedBefore;
        std::function<void()> event;
        MoviePlaybackState after;
    };
    auto& center = foundation::NotificationCenter::defaultCenter();
    const std::vector<Case> cases = {
        {"old output gone", true, [] { devices::AudioSession::shared().injectRouteChange(2); }, MoviePlaybackState::Playing},
        {"new output", true, [] { devices::AudioSession::shared().injectRouteChange(1); }, MoviePlaybackState::Paused},
        {"background", false, [&] { center.post(kit::Application::DidEnterBackgroundNotification); },
            MoviePlaybackState::Paused},
        {"stop notification", false, [&] { center.post(OrvBaseVideoPlayerController::kStopPlayNotification); },
            MoviePlaybackState::Paused},
        {"pause notification resumes", true,
            [&] { center.post(OrvBaseVideoPlayerController::kPausePlayNotification); }, MoviePlaybackState::Playing},
    };
    const auto player = host(local("clip.mp4"));
    waitUntilPlaying(*player);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One player serves all the cases, so the starting state is set anew and does not depend
        // on the case before.
        if (c.pausedBefore)
            player->pause();
        else
            player->play();
        c.event();
        settle();
        EXPECT_EQ(player->playbackState(), c.after);
    }
}

TEST_F(VideoPlayerTest, SeeksToTheAbsoluteValue)
{
    const auto player = host(local("demo-video.mp4"));
    waitUntilPlaying(*player);
    player->pause();
    // The sign is dropped: -12 seeks to 12 s. The second seek follows at once, and the position
    // has to settle at 3, so the later request wins.
    EXPECT_EQ(player->updateCurrentPlaybackTime(-12), 12);
    EXPECT_EQ(player->updateCurrentPlaybackTime(-3), 3);
    ASSERT_TRUE(runUntil([&] { return std::fabs(player->currentPlaybackTime() - 3) < 0.01; }));

    // The slider's release seeks and plays.
    player->touchEndedForValue(1.5);
    ASSERT_TRUE(runUntil([&] { return std::fabs(player->currentPlaybackTime() - 1.5) < 0.01; }));
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Playing);
    EXPECT_TRUE(player->isTimerRunning());
}

TEST_F(VideoPlayerTest, DurationOfANetworkAddressArrivesLater)
{
    const auto player = host(served("clip.mp4"));
    waitUntilPlaying(*player);
    // Playback can begin while the length is still unknown; until it is measured, maxValue() is 0.
    ASSERT_TRUE(runUntil([&] { return player->maxValue() > 0; }));
    EXPECT_EQ(player->maxValue(), kClipSeconds);
    EXPECT_EQ(player->playerView()->operationView()->maxProgess(), kClipSeconds);
    EXPECT_EQ(player->videoDuration(), kClipSeconds);
}

TEST_F(VideoPlayerTest, UnplayableContentStopsTheBusyIndicator)
{
    for (const std::string& address : {local("not-media.m4a"), missing()}) {
        SCOPED_TRACE(address);
        const auto player = host(address);
        ASSERT_TRUE(runUntil([&] { return !player->playerView()->activityIndicatorView()->isAnimating(); }));
        EXPECT_EQ(player->maxValue(), 0);
        // Takes the view off the host so that the next address starts with a fresh player alone on
        // the screen.
        player->view()->removeFromSuperview();
    }
}

TEST_F(VideoPlayerTest, PictureShowsTheFrameOfThePosition)
{
    auto player = host(local("clip.mp4"));
    waitUntilPlaying(*player);
    advance(2);
    // Paused first, so that the picture stands still while it is read. Two seconds of playback
    // have to show frame number 20.
    ASSERT_TRUE(tap(*player->playerView()->operationView()->playButton()));
    settle();
    EXPECT_EQ(testmedia::readFrameNumber(picture(*player->view()).resized({160, 90})), 20);
    ASSERT_TRUE(snapshot(home() / "inline.png"));

    Animation::transformedIntoFullScreen(player, 4);
    advance(0.6);
    ASSERT_TRUE(snapshot(home() / "fullscreen.png"));

    std::weak_ptr<OrvBaseVideoPlayerController> weak = player;
    player->signal_stopVideoPlay();
    settle();
    // The view is taken out of its superview before the last shared pointer is dropped, so that
    // the check below is about owners inside the player, such as its timer, and not about the view
    // hierarchy.
    player->view()->removeFromSuperview();
    player.reset();
    EXPECT_TRUE(weak.expired()) << "its timer, callbacks and observers do not keep it alive";
    // Runs the clock over two tick times after the player is gone, so that a timer left behind
    // would fire here, inside the test.
    advance(1);
}

} // namespace

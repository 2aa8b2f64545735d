// The course video player's overlay and control bar: showing and hiding the bar, seeking by
// horizontal pans, brightness and volume by vertical pans, the time text, the buttons and the
// seek slider's touches.
#include "media/players/OrvBaseVideoPlayerView.h"

#include "app/helpers/LumoBundleImage.h"
#include "platform/devices/media/AudioSession.h"
#include "platform/devices/media/SystemVolume.h"
#include "platform/devices/reset/Devices.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

using namespace kit::testing;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

constexpr double kWidth = 375;
// 16:9 for the width above: 375 * 9 / 16.
constexpr double kHeight = 210.9375;

// A dark ground on which the white track and the light text of the overlay stand out in the
// snapshot.
class VideoOverlayDarkScreen : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::rgb(24, 26, 30)); }
};

// What the player hears from its overlay.
struct Player : OrvBaseVideoPlayerViewDelegate {
    // The overlay can ask which callbacks its delegate takes. Both answers are true, so the two
    // counters below record each call that is made.
    bool answersProgessControlEventTouchBeganForSlider() const override { return true; }
    void progessControlEventTouchBeganForSlider(kit::Slider* slider) override
    {
        ++began;
        // The slider handed over is the shared volume slider, not the seek slider of the bar,
        // although the call announces the start of a seek.
        EXPECT_EQ(slider, OrvBaseVideoPlayerView::shareVolumeInstance()->slider().get());
    }
    bool answersProgessControlEventTouchEndedForValue() const override { return true; }
    void progessControlEventTouchEndedForValue(double value) override { ended.push_back(value); }

    int began = 0;
    std::vector<double> ended;
};

// Puts one overlay on a dark screen and records what it reports along both routes: the callbacks
// given at creation and the delegate. Gestures go to the clear mask that lies over the video.
class VideoOverlayTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        devices::resetAll();
        screen = std::make_shared<VideoOverlayDarkScreen>();
        show(screen);
        OrvProgressProperty property;
        property.minimumTrackTintColor = graphics::Color::white();
        property.maximumTrackTintColor = graphics::Color::lightGray().withAlpha(0.4);
        property.thumbImage = LumoBundleImage::named("course_icon_point");
        // The callbacks are told apart by position alone: slider change, play, scaling, pan seek,
        // touch end, touch begin. Four of them take a plain double, so two swapped ones would
        // still compile and fill the wrong list.
        overlay = OrvBaseVideoPlayerView::showVideoPlayerViewForProgressProperty(
            property, {0, 0, kWidth, kHeight}, [this](double v) { changed.push_back(v); },
            [this](kit::Button& b) { plays.push_back(b.isSelected()); },
            [this](kit::Button& b) { scalings.push_back({&b, b.isSelected()}); },
            [this](double v) { seeks.push_back(v); }, [this](double v) { touchEnds.push_back(v); },
            [this](double v) { touchBegins.push_back(v); });
        overlay->setDelegate(player);
        screen->view()->addSubview(overlay);
        // The callbacks become active one loop turn after creation. Without this wait, the first
        // tap of a test could go unheard.
        settle();
    }
    void TearDown() override
    {
        // The overlay's callbacks capture the fixture, so the test lets go of it before the
        // devices and the kit are taken down.
        overlay.reset();
        devices::resetAll();
        KitTest::TearDown();
    }

    OrvVideoPlayerOperationView& bar() { return *overlay->operationView(); }
    // Each step lasts 1/64 s, so a velocity of 640 moves the finger 10 points a step. The first
    // steps only make the pan begin; just the later ones are reported as changes.
    void pan(kit::Point from, kit::Point velocity, int steps)
    {
        dragAtVelocity(*overlay->clearMask(), from, velocity, steps);
    }

    std::shared_ptr<VideoOverlayDarkScreen> screen;
    std::shared_ptr<OrvBaseVideoPlayerView> overlay;
    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::vector<double> changed, seeks, touchEnds, touchBegins;
    std::vector<bool> plays;
    // The pointer is kept only to see which button reported. The selected state is copied at the
    // time of the call, because the button may change afterwards.
    struct Scaling {
        kit::Button* button;
        bool selected;
    };
    std::vector<Scaling> scalings;
};

TEST_F(VideoOverlayTest, LaysOutTheBarButtonsAndIndicators)
{
    EXPECT_EQ(bar().frame(), (kit::Rect{0, kHeight - 50, kWidth, 50}));
    EXPECT_EQ(bar().playButton()->frame(), (kit::Rect{0, 0, 50, 50}));
    EXPECT_EQ(bar().scalingButton()->frame(), (kit::Rect{kWidth - 50, 0, 50, 50}));
    // The slider leaves 60 points on both sides for the 50 wide buttons and is centred in the bar:
    // (50 - 45) / 2 = 2.5.
    EXPECT_EQ(bar().videoProgess()->frame(), (kit::Rect{60, 2.5, kWidth - 120, 45}));
    // Starts 14 points into the slider and ends with it: 74 + 241 = 315, the same right edge as 60
    // + 255.
    EXPECT_EQ(bar().videoTimeLabel()->frame(), (kit::Rect{60 + 14, 38, kWidth - 60 - 14 - 60, 10}));
    EXPECT_EQ(bar().videoTimeLabel()->text(), "00:00:00/00:00:00");
    EXPECT_EQ(overlay->backButton()->frame(), (kit::Rect{15, 15, 42, 42}));
    EXPECT_TRUE(overlay->backButton()->isHidden());
    // The three indicators share one square in the middle, at x = 127.5 and y = 45.46875.
    const kit::Rect centred{(kWidth - 120) / 2, (kHeight - 120) / 2, 120, 120};
    EXPECT_EQ(overlay->volumeIndicatorView()->frame(), centred);
    EXPECT_EQ(overlay->brightnessIndicatorView()->frame(), centred);
    EXPECT_EQ(overlay->timeIndicatorView()->frame(), centred);
    EXPECT_TRUE(overlay->activityIndicatorView()->isAnimating()) << "busy until the player says otherwise";
    EXPECT_EQ(overlay->activityIndicatorView()->frame().size, (kit::Size{44, 44}));

    overlay->activityAnimationByIsStartAnimation(false);
    EXPECT_FALSE(overlay->activityIndicatorView()->isAnimating());
    overlay->activityAnimationByIsStartAnimation(true);
    EXPECT_TRUE(overlay->activityIndicatorView()->isAnimating());
}

TEST_F(VideoOverlayTest, ATapTogglesTheBarAndEveryShowHidesItSixSecondsLater)
{
    const kit::Point surface{60, 90}; // clear of the bar and the busy indicator
    // An assertion inside a lambda leaves only the lambda, so a missed tap is reported here while
    // the test itself goes on to its next check.
    auto tapSurface = [&] { ASSERT_TRUE(tap(*overlay->clearMask(), surface)); };
    // The flag and the alpha are checked together, since the flag decides what the next tap does
    // and the alpha is what the user sees.
    auto hidden = [&] { return bar().isHide() && bar().alpha() == 0; };
    auto shown = [&] { return !bar().isHide() && bar().alpha() == 1; };

    ASSERT_TRUE(shown()) << "the bar starts visible";
    tapSurface(); // hide
    advance(0.5);
    ASSERT_TRUE(hidden());
    tapSurface(); // show: its hide comes 6 s after the fade-in
    advance(0.5);
    ASSERT_TRUE(shown());
    advance(1.5);
    tapSurface(); // hide by hand, 2 s after the show
    advance(0.5);
    ASSERT_TRUE(hidden());
    advance(1.5);
    tapSurface(); // show again, 4 s after the first show
    advance(0.5);
    ASSERT_TRUE(shown());
    // The first show's hide, never cancelled, fires 6 s after its fade-in ended (near 6.9 s),
    // well before the second one (near 11 s).
    advance(2.3);
    // The advances since the first tap add up to 0.5 + 0.5 + 1.5 + 0.5 + 1.5 + 0.5 + 2.3 = 7.3 s,
    // which is past the first hide and well short of the second.
    EXPECT_TRUE(hidden()) << "the first hide still fades the bar out";

    // The owner shows the player: the bar hides 6 s later without any tap.
    advance(5);
    // The clock is now near 12.3 s, so the second show's hide has fired as well and no earlier
    // timer can disturb this part. The alpha is set by hand, without a tap that would start a hide
    // of its own.
    bar().setAlpha(1);
    overlay->dispath_afterHideAnimation();
    // 5.9 s and then 0.2 s more bracket the six seconds from both sides.
    advance(5.9);
    EXPECT_EQ(bar().alpha(), 1);
    advance(0.2);
    EXPECT_EQ(bar().alpha(), 0);
}

TEST_F(VideoOverlayTest, HorizontalPansSeekByAFraction200OfTheVelocityWithinTheDuration)
{
    // Each change adds the velocity divided by 200: 640 gives 3.2, so 30 becomes 33.2, 36.4 and
    // 39.6. The result is held between zero and the duration: 97 + 3.2 would be 100.2 and becomes
    // 100, and 4 - 6.4 becomes 0.
    struct Case {
        const char* name;
        double position;
        double duration;
        double vx;
        std::vector<double> seeks;
        unsigned arrow; // 0 rewind, 1 fast forward
    };
    // Four steps of 1/64 s: the pan begins at the first (10 points), then changes three times.
    const Case cases[] = {
        {"forward", 30, 100, 640, {33.2, 36.4, 39.6}, 1},
        {"backward", 30, 100, -640, {26.8, 23.6, 20.4}, 0},
        {"past the end", 97, 100, 640, {100, 100, 100}, 1},
        {"past the start", 4, 100, -1280, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One overlay serves all cases, so the records are emptied and the position is set anew
        // before each pan.
        seeks.clear();
        player->ended.clear();
        player->began = 0;
        overlay->setTimeLabelValues(c.position, c.duration);
        pan({100, 80}, {c.vx, 0}, 4);

        ASSERT_EQ(seeks.size(), c.seeks.size());
        for (std::size_t i = 0; i < seeks.size(); ++i)
            EXPECT_NEAR(seeks[i], c.seeks[i], 1e-9);
        EXPECT_EQ(player->began, 1) << "the player pauses at the start";
        ASSERT_EQ(player->ended.size(), 1u);
        EXPECT_NEAR(player->ended[0], c.seeks.back(), 1e-9) << "and seeks to the end position";
        EXPECT_NEAR(overlay->value(), c.seeks.back(), 1e-9);
        // The tolerance is wider than above because the slider stores a float, which cannot hold
        // 39.6 to nine decimals.
        EXPECT_NEAR(bar().videoProgess()->value(), c.seeks.back(), 1e-4) << "the slider follows";

        auto& indicator = *overlay->timeIndicatorView();
        EXPECT_FALSE(indicator.isHidden());
        EXPECT_EQ(indicator.timeLabel()->text(), bar().videoTimeLabel()->text());
        EXPECT_EQ(indicator.indiccatorType(), c.arrow);
        // The two arrow pictures are compared by their pixels: the high one for fast forward, the
        // other for rewind.
        EXPECT_TRUE(indicator.arrowImageView()->image().samePixels(c.arrow ? indicator.highLogo() : indicator.logo()));
        advance(2);
        EXPECT_TRUE(indicator.isHidden()) << "fades a second after the last change";
    }
    EXPECT_EQ(devices::AudioSession::shared().category(), devices::AudioCategory::Playback)
        << "looking up the volume slider sets the playback category";
}

TEST_F(VideoOverlayTest, WithoutADurationAHorizontalPanNeitherPausesNorSeeks)
{
    // A zero duration leaves no range to seek in. The pan must then be dropped whole: a start
    // without an end would leave the player paused, and holding the position within 0 to 0 would
    // lose the 12.
    overlay->setTimeLabelValues(12, 0);
    pan({100, 80}, {640, 0}, 4);
    EXPECT_EQ(player->began, 0) << "no pause that nothing would end";
    EXPECT_THAT(player->ended, IsEmpty());
    EXPECT_THAT(seeks, IsEmpty());
    EXPECT_TRUE(overlay->timeIndicatorView()->isHidden());
    EXPECT_EQ(overlay->value(), 12);
}

TEST_F(VideoOverlayTest, VerticalPansSetBrightnessOnTheLeftAndVolumeOnTheRight)
{
    // The side is chosen by where the pan starts, and the exact middle counts as left. Upward
    // velocity is negative, hence the division by -10000: -640 adds 0.064 per change, and three
    // changes take 0.5 to 0.692.
    struct Case {
        const char* name;
        double x;
        double vy;
        double brightness;
        double volume;
    };
    // Three changes of vy / -10000 each.
    const Case cases[] = {
        {"left half, up", kWidth * 0.25, -640, 0.5 + 3 * 0.064, 0.5},
        {"middle line, down", kWidth * 0.5, 640, 0.5 - 3 * 0.064, 0.5},
        {"right half, up", kWidth * 0.75, -640, 0.5, 0.5 + 3 * 0.064},
        {"right half, down", kWidth * 0.75, 1280, 0.5, 0.5 - 3 * 0.128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit::Screen::main().setBrightness(0.5);
        // Through the process's one volume slider: it outlives the notification observers
        // that each test starts without.
        overlay->volumeViewSlider()->setValue(0.5);
        // The indicators of the case before must be gone, or the visibility checks at the end
        // would see the wrong one.
        advance(2); // the indicators fade
        // Starting at y = 150 keeps the touch above the bar, whose top edge is at 160.9375.
        pan({c.x, 150}, {0, c.vy}, 4);
        EXPECT_NEAR(kit::Screen::main().brightness(), c.brightness, 1e-9);
        // The volume passes through a float slider, so it is compared more loosely than the
        // brightness.
        EXPECT_NEAR(devices::SystemVolume::shared().volume(), c.volume, 1e-6);
        EXPECT_FALSE(overlay->isVolume()) << "reset at the end of the pan";
        EXPECT_EQ(player->began, 0);
        EXPECT_THAT(player->ended, IsEmpty());
        // Exactly one of the two values moves in each case, so a changed volume tells which
        // indicator has to show.
        const bool volume = c.volume != 0.5;
        EXPECT_EQ(overlay->volumeIndicatorView()->isHidden(), !volume);
        EXPECT_EQ(overlay->brightnessIndicatorView()->isHidden(), volume);
    }
}

TEST_F(VideoOverlayTest, AnExactlyDiagonalStartKeepsTheLastDirection)
{
    overlay->setTimeLabelValues(30, 100);
    pan({100, 80}, {640, 0}, 4); // horizontal, to 39.6
    seeks.clear();
    player->ended.clear();
    // At 320 the finger moves 5 points a step on each axis, so the pan needs two steps to begin
    // and leaves two changes of -320 / 200 = -1.6.
    pan({300, 150}, {-320, -320}, 4); // begins at step 2: two changes of -1.6
    EXPECT_EQ(seeks.size(), 2u);
    EXPECT_NEAR(seeks.back(), 39.6 - 3.2, 1e-9) << "seeks on from the last pan's position";
    // The count was not cleared and still holds the 1 of the first pan. The end list was cleared,
    // so its single entry below belongs to the diagonal pan.
    EXPECT_EQ(player->began, 1) << "no new start was decided";
    ASSERT_EQ(player->ended.size(), 1u);
    EXPECT_EQ(kit::Screen::main().brightness(), 0.5);

    pan({100, 150}, {0, -640}, 4); // vertical on the left
    const double brightness = kit::Screen::main().brightness();
    seeks.clear();
    // The side is remembered along with the direction: x = 300 lies in the right half, yet
    // brightness moves, by 320 / 10000 = 0.032 for each of the two changes.
    pan({300, 150}, {320, -320}, 4); // diagonal on the right: still vertical, still brightness
    EXPECT_THAT(seeks, IsEmpty());
    EXPECT_NEAR(kit::Screen::main().brightness(), brightness + 2 * 0.032, 1e-9);
    EXPECT_EQ(devices::SystemVolume::shared().volume(), 0.5);
}

TEST_F(VideoOverlayTest, TheTimeTextShowsHoursMinutesAndWholeSeconds)
{
    // Fractions are cut, so 3599.99 reads 00:59:59. Hours are not wrapped or limited to two
    // digits: 360000 s is 100 hours.
    struct Case {
        double position;
        double duration;
        const char* text;
    };
    const Case cases[] = {
        {65, 3720, "00:01:05/01:02:00"},
        {59.7, 60, "00:00:59/00:01:00"},
        {0, 0, "00:00:00/00:00:00"},
        {3599.99, 360000, "00:59:59/100:00:00"},
    };
    for (const auto& c : cases) {
        // The call returns the same text it puts on the label, so both are checked.
        EXPECT_EQ(overlay->setTimeLabelValues(c.position, c.duration), c.text);
        EXPECT_EQ(bar().videoTimeLabel()->text(), c.text);
        EXPECT_FLOAT_EQ(bar().videoProgess()->maximumValue(), float(c.duration)) << c.text;
    }
    // The slider takes the position before the duration, within the range it has then, as the
    // ticks do: a tick that raises the maximum places the thumb from the next one on.
    overlay->setTimeLabelValues(10, 0);
    // The maximum is still 0 when the slider is given 65, so it stays at 0, and only then does the
    // range grow to 3720. The next call finds room for 65.4.
    overlay->setTimeLabelValues(65, 3720);
    EXPECT_EQ(bar().videoProgess()->value(), 0);
    overlay->setTimeLabelValues(65.4, 3720);
    EXPECT_FLOAT_EQ(bar().videoProgess()->value(), 65.4f);
    overlay->setMaxValue(80);
    EXPECT_EQ(overlay->maxValue(), 80);
    EXPECT_FLOAT_EQ(bar().videoProgess()->maximumValue(), 80);
}

TEST_F(VideoOverlayTest, ButtonsToggleTheirLookBeforeTheOwnerHearsAndBackLeavesFullScreen)
{
    // On the play button, selected means paused and shows the start picture. On the scaling
    // button, selected means full screen and shows the shrink picture.
    auto& play = *bar().playButton();
    auto& scaling = *bar().scalingButton();
    auto image = [](kit::Button& b) { return b.imageForState(kit::ControlStates::Normal); };
    auto is = [](const graphics::Image& shown, const char* name) { return shown.samePixels(LumoBundleImage::named(name)); };

    EXPECT_TRUE(is(image(play), "course_icon_pause"));
    ASSERT_TRUE(tap(play));
    EXPECT_THAT(plays, ElementsAre(true)) << "selected: the paused look";
    EXPECT_TRUE(is(image(play), "course_icon_start"));
    // The owner can change the look without a tap: this call brings back the playing look, and
    // updateState() below returns to the paused one.
    overlay->updateSelectedState();
    EXPECT_FALSE(play.isSelected());
    EXPECT_TRUE(is(image(play), "course_icon_pause"));
    overlay->updateState();
    EXPECT_TRUE(play.isSelected());
    EXPECT_TRUE(is(image(play), "course_icon_start"));

    ASSERT_TRUE(tap(scaling));
    ASSERT_EQ(scalings.size(), 1u);
    EXPECT_TRUE(scalings[0].selected) << "full screen";
    EXPECT_TRUE(is(image(scaling), "course_icon_shrink"));
    EXPECT_FALSE(overlay->backButton()->isHidden()) << "the back button shows in full screen";

    ASSERT_TRUE(tap(*overlay->backButton()));
    ASSERT_EQ(scalings.size(), 2u);
    // Leaving by the back button reports through the scaling callback but passes the back button
    // itself, so the owner must read the state from the button it is given. The scaling button is
    // reset too, which keeps its next tap an entry into full screen.
    EXPECT_EQ(scalings[1].button, overlay->backButton().get());
    EXPECT_FALSE(scalings[1].selected) << "so the owner leaves full screen";
    EXPECT_TRUE(overlay->backButton()->isHidden());
    EXPECT_FALSE(scaling.isSelected());
    EXPECT_TRUE(is(image(scaling), "course_icon_screen"));
}

TEST_F(VideoOverlayTest, TheOwnersCallbacksArriveOneLoopTurnLater)
{
    OrvProgressProperty property;
    // This counter hides the fixture's list of the same name, so only the fresh overlay is counted
    // here.
    int plays = 0;
    auto fresh = OrvBaseVideoPlayerView::showVideoPlayerViewForProgressProperty(
        property, {0, 0, kWidth, kHeight}, {}, [&](kit::Button&) { ++plays; }, {}, {}, {}, {});
    screen->view()->addSubview(fresh);
    // Sent at once, before the loop has turned, so the owner's callback is not yet in place.
    fresh->operationView()->playButton()->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(plays, 0);
    EXPECT_TRUE(fresh->operationView()->playButton()->isSelected()) << "the look still changes";
    settle();
    fresh->operationView()->playButton()->sendActions(kit::ControlEvent::TouchUpInside);
    // Two presses, but one call: the early press is dropped, not kept and delivered later.
    EXPECT_EQ(plays, 1);
}

TEST_F(VideoOverlayTest, TheSliderReportsTouchDownChangesAndEveryKindOfTouchEnd)
{
    overlay->setTimeLabelValues(0, 100);
    auto& slider = *bar().videoProgess();
    const kit::Point thumb = slider.thumbRect().center();

    // The drag starts on the thumb itself, with the position at 0. The begin callback therefore
    // reports 0, the value before the move.
    drag(slider, thumb, {60, 0});
    ASSERT_EQ(touchBegins.size(), 1u);
    EXPECT_EQ(touchBegins[0], 0);
    ASSERT_FALSE(changed.empty());
    ASSERT_EQ(touchEnds.size(), 1u) << "up inside";
    EXPECT_GT(touchEnds[0], 0);
    // The end repeats the last change exactly, so an owner that seeks only on release lands where
    // the thumb was left.
    EXPECT_EQ(touchEnds[0], changed.back());
    EXPECT_NEAR(overlay->value(), changed.back(), 1e-4) << "the time text follows the slider";
    EXPECT_FALSE(bar().playButton()->isSelected()) << "the playing look while seeking";

    // The thumb has moved, so its place is read again to catch it for the second drag.
    const kit::Point moved = slider.thumbRect().center();
    drag(slider, moved, {40, 200}); // lifted far below: up outside
    EXPECT_EQ(touchEnds.size(), 2u);
    // A cancelled touch must report an end too, or an owner that pauses at the start of a touch
    // would wait for it without end.
    slider.sendActions(kit::ControlEvent::TouchCancel);
    EXPECT_EQ(touchEnds.size(), 3u);
}

TEST_F(VideoOverlayTest, SnapshotOverADarkBackground)
{
    // Stops the spinning indicator, so the picture does not depend on the moment it is taken.
    overlay->activityAnimationByIsStartAnimation(false);
    overlay->setTimeLabelValues(65, 3720);
    devices::SystemVolume::shared().setVolume(0.7);
    const auto path = std::filesystem::path(::testing::TempDir()) / "video-overlay.png";
    ASSERT_TRUE(snapshot(path));
    // Only a written, non-empty file is required. The pixels are not compared, so a change of look
    // does not fail this test.
    EXPECT_TRUE(std::filesystem::file_size(path) > 0);
}

} // namespace

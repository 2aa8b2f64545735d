// The video player's volume, brightness and seek-time indicators: their level cells and
// pictures, how they keep out of each other's way and when they fade.
#include "media/players/OrvBaseVideoPlayerView.h"

#include "app/helpers/LumoBundleImage.h"
#include "platform/devices/media/SystemVolume.h"
#include "platform/devices/reset/Devices.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using namespace kit::testing;

namespace {

class DarkScreen : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::rgb(24, 26, 30)); }
};

class PlayerIndicatorTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // Volume and brightness belong to shared devices, not to the overlay, so they are reset
        // before and after each test to keep one test's levels out of the next.
        devices::resetAll();
        screen = std::make_shared<DarkScreen>();
        show(screen);
        // The height is 375 * 9 / 16, a 16:9 picture across the width.
        overlay = OrvBaseVideoPlayerView::initWithFrame({0, 0, 375, 210.9375}, {});
        overlay->activityAnimationByIsStartAnimation(false);
        screen->view()->addSubview(overlay);
        settle();
    }
    void TearDown() override
    {
        overlay.reset();
        devices::resetAll();
        KitTest::TearDown();
    }

    // The indexes of the cells that show.
    static std::vector<int> shownCells(const OrvBasePlayerIndicatorView& indicator)
    {
        std::vector<int> shown;
        // Walks the cells in order, so the result compares directly with range().
        for (std::size_t i = 0; i < indicator.blocksArray().size(); ++i)
            if (!indicator.blocksArray()[i]->isHidden())
                shown.push_back(int(i));
        return shown;
    }
    // The last index is included: range(0) is one cell and range(15) all sixteen.
    static std::vector<int> range(int last)
    {
        std::vector<int> cells;
        for (int i = 0; i <= last; ++i)
            cells.push_back(i);
        return cells;
    }
    // The overlay's accessibility identifier serves as the flag its indicators share: it is set
    // while one is up and cleared when a fade ends.
    bool flagSet() const { return overlay->accessibilityIdentifier().has_value(); }

    std::shared_ptr<DarkScreen> screen;
    std::shared_ptr<OrvBaseVideoPlayerView> overlay;
};

TEST_F(PlayerIndicatorTest, TheVolumeShowsItsLevelInCellsAndMuteAtZero)
{
    auto& volume = *overlay->volumeIndicatorView();
    ASSERT_TRUE(volume.isHidden()) << "hidden until the first change";
    ASSERT_EQ(volume.blocksArray().size(), 16u);
    // Cells are 6.5 points apart and 5.5 wide, which leaves a gap of 1; the last starts at 98.5
    // and ends at 104.
    EXPECT_EQ(volume.blocksArray()[15]->frame(), (kit::Rect{1 + 6.5 * 15, 1, 5.5, 2.75}));
    EXPECT_EQ(volume.volumeImageView()->frame(), (kit::Rect{34, 21, 50, 50}));

    struct Case {
        double volume;
        std::vector<int> cells;
        const char* picture;
    };
    // The last cell shown is the whole part of level * 16, held at 15. So 0.5 shows cells 0 to 8,
    // 0.03 gives 0.48 and shows cell 0, and 0.0625 gives exactly 1 and shows two. Cell 0 stays
    // even at zero, where only the picture tells mute from a very low level.
    const Case cases[] = {
        {1, range(15), "bg_video_player_volume"},
        {0.5, range(8), "bg_video_player_volume"},
        {0, range(0), "bg_video_player_volumeMute"},
        {0.03, range(0), "bg_video_player_volume"},
        {0.0625, range(1), "bg_video_player_volume"},
    };
    for (const auto& c : cases) {
        // The checks follow without moving the clock: the indicator has to change within the call.
        devices::SystemVolume::shared().setVolume(c.volume);
        EXPECT_FALSE(volume.isHidden()) << c.volume;
        EXPECT_EQ(shownCells(volume), c.cells) << c.volume;
        EXPECT_TRUE(volume.volumeImageView()->image().samePixels(LumoBundleImage::named(c.picture))) << c.volume;
    }
}

TEST_F(PlayerIndicatorTest, ABrightnessChangeHidesTheVolumeIndicatorAtOnce)
{
    auto& volume = *overlay->volumeIndicatorView();
    auto& brightness = *overlay->brightnessIndicatorView();
    devices::SystemVolume::shared().setVolume(0.8);
    ASSERT_FALSE(volume.isHidden());
    ASSERT_TRUE(flagSet());
    // Half a second sets the two fades apart: the volume's is due at 1 s, the brightness's at 1.5
    // s.
    advance(0.5);
    kit::Screen::main().setBrightness(0.25);
    // Hidden at once, half a second before its own fade is due, because the flag was set when the
    // brightness changed.
    EXPECT_TRUE(volume.isHidden());
    EXPECT_FALSE(brightness.isHidden());
    // 0.25 * 16 is 4, so cells 0 to 4 show.
    EXPECT_EQ(shownCells(brightness), range(4));

    // The hidden volume indicator's fade-out still runs and clears the flag it shares.
    advance(0.85); // 1.35 s: the volume's fade (from 1 s) is over, the brightness's (1.5 s) not begun
    // The flag does not record which indicator set it, so the end of the volume's fade clears it
    // while the brightness is still up.
    EXPECT_FALSE(flagSet());
    EXPECT_FALSE(brightness.isHidden()) << "its own fade comes later";
    overlay->timeIndicatorView()->setIndicatorTime("00:01:05/01:02:00");
    EXPECT_FALSE(brightness.isHidden()) << "with the flag clear nothing is hidden";
    EXPECT_EQ(overlay->timeIndicatorView()->timeLabel()->text(), "00:01:05/01:02:00");
}

TEST_F(PlayerIndicatorTest, EachFadesOneSecondAfterItsLastChange)
{
    // The step number passed to change gives a new value each time: volume rises from 0.1 to 0.4,
    // brightness falls from 0.9 to 0.6, and the time runs from 00:00:00 to 00:00:03.
    struct Case {
        const char* name;
        std::function<OrvBasePlayerIndicatorView&(OrvBaseVideoPlayerView&)> indicator;
        std::function<void(int)> change;
    };
    const Case cases[] = {
        {"volume", [](OrvBaseVideoPlayerView& o) -> OrvBasePlayerIndicatorView& { return *o.volumeIndicatorView(); },
            [](int i) { devices::SystemVolume::shared().setVolume(0.1 + 0.1 * i); }},
        {"brightness",
            [](OrvBaseVideoPlayerView& o) -> OrvBasePlayerIndicatorView& { return *o.brightnessIndicatorView(); },
            [](int i) { kit::Screen::main().setBrightness(0.9 - 0.1 * i); }},
        {"time", [](OrvBaseVideoPlayerView& o) -> OrvBasePlayerIndicatorView& { return *o.timeIndicatorView(); },
            [this](int i) { overlay->timeIndicatorView()->setIndicatorTime("00:00:0" + std::to_string(i)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& indicator = c.indicator(*overlay);
        // Four changes cover 2 s, twice the delay before a fade, so the indicator stays up only if
        // each change starts the wait again.
        for (int i = 0; i < 4; ++i) {
            c.change(i);
            advance(0.5);
            EXPECT_FALSE(indicator.isHidden()) << "changes 0.5 s apart keep it up";
            EXPECT_EQ(indicator.alpha(), 1);
        }
        // The loop ended 0.5 s after the last change, so the steps from here reach 0.99 s, 1.01 s
        // and 1.31 s.
        advance(0.49); // 0.99 s after the last change
        EXPECT_FALSE(indicator.isHidden());
        EXPECT_EQ(indicator.alpha(), 1);
        advance(0.02); // the fade has begun
        // The alpha reads its final value as soon as the fade starts, while hiding waits for the
        // fade to end. Alpha 0 with the view not yet hidden therefore means a fade in progress.
        EXPECT_EQ(indicator.alpha(), 0);
        EXPECT_FALSE(indicator.isHidden());
        advance(0.3);
        EXPECT_TRUE(indicator.isHidden());
        EXPECT_EQ(indicator.alpha(), 1) << "ready for the next show";
        EXPECT_FALSE(flagSet());
    }
}

TEST_F(PlayerIndicatorTest, AnIndicatorGoneBeforeItsFadeIsNotTouched)
{
    // Placed in no view, so the local pointer is its only owner in this test and resetting it ends
    // the indicator.
    auto lone = OrvPlayerVolumeView::initWithLogo(LumoBundleImage::named("bg_video_player_volume"),
        LumoBundleImage::named("bg_video_player_volumeMute"));
    devices::SystemVolume::shared().setVolume(0.2);
    EXPECT_FALSE(lone->isHidden());
    lone.reset(); // its observer and pending fade end with it
    // Changes the volume again within the lone indicator's one-second wait: the overlay's
    // indicator must still hear it after the other observer has gone.
    devices::SystemVolume::shared().setVolume(0.4);
    EXPECT_FALSE(overlay->volumeIndicatorView()->isHidden());
    // Runs past the moment when the lone indicator's fade would have come.
    advance(2);
    EXPECT_TRUE(overlay->volumeIndicatorView()->isHidden());
}

TEST_F(PlayerIndicatorTest, SnapshotsOfEachIndicator)
{
    // Both entries are functions, so that the change is made and the view looked up when the case
    // runs, not when the table is built.
    struct Case {
        const char* name;
        std::function<void()> show;
        std::function<kit::View&()> indicator;
    };
    const Case cases[] = {
        {"volume", [] { devices::SystemVolume::shared().setVolume(0.6); },
            [this]() -> kit::View& { return *overlay->volumeIndicatorView(); }},
        {"mute", [] { devices::SystemVolume::shared().setVolume(0); },
            [this]() -> kit::View& { return *overlay->volumeIndicatorView(); }},
        {"brightness", [] { kit::Screen::main().setBrightness(0.8); },
            [this]() -> kit::View& { return *overlay->brightnessIndicatorView(); }},
        {"rewind",
            [this] {
                // The type is set before the time, because setting the time is what brings the
                // indicator up. Type 0 is the rewind case, 1 the fast-forward one.
                overlay->timeIndicatorView()->setIndiccatorType(0);
                overlay->timeIndicatorView()->setIndicatorTime("00:01:05/01:02:00");
            },
            [this]() -> kit::View& { return *overlay->timeIndicatorView(); }},
        {"fast-forward",
            [this] {
                overlay->timeIndicatorView()->setIndiccatorType(1);
                // The same view was last shown with type 0, so a new layout is asked for after the
                // switch.
                overlay->timeIndicatorView()->setNeedsLayout();
                overlay->timeIndicatorView()->setIndicatorTime("00:02:10/01:02:00");
            },
            [this]() -> kit::View& { return *overlay->timeIndicatorView(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Outlasts the one-second wait and the 0.3 s fade, so the indicator of the case before is
        // not in the picture.
        advance(2);
        c.show();
        settle();
        ASSERT_TRUE(isVisible(c.indicator()));
        // The case name goes into the file name, as in indicator-mute.png, so the pictures do not
        // overwrite each other.
        const auto path = std::filesystem::path(::testing::TempDir()) / (std::string("indicator-") + c.name + ".png");
        ASSERT_TRUE(snapshot(path));
    }
}

} // namespace

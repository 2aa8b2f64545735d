/*
 * Plays the made media through MoviePlayerController and its full-screen screen, and checks
 * notifications, positions and pictures against each other. The fixture's movie() makes a
 * controller and points a log at it, which writes one line per notification. The position moves
 * with advance(), while opening and decoding are waited for with runUntil(), so a test usually
 * plays, waits for the opening, clears the log, advances by a known time and compares. The clip's
 * frames carry their numbers, so a drawn picture tells which position it belongs to.
 */
#include "tests/platform/devices/MediaTest.h"

#include "platform/devices/media/MoviePlayerController.h"
#include "platform/devices/media/MoviePlayerViewController.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/Driver.h"
#include "tools/lumo-media/FrameCode.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace devices;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Movie = MoviePlayerController;

// Rounds to whole milliseconds, so a position such as 1.9999999 still compares equal to 2 s.
long long millis(double seconds) { return std::llround(seconds * 1000); }

class MoviePlayerTest : public devicestest::MediaTest {
protected:
    void SetUp() override
    {
        MediaTest::SetUp();
        // The observers keep the address of the log, so it has to sit in its final place before
        // watch() is called. The temporary copied from holds no tokens yet, so destroying it
        // removes no observer.
        log_ = Log{};
    }
    void TearDown() override
    {
        // Removes the observers first, so whatever the rest of the tear-down posts is no longer
        // logged.
        log_.reset();
        MediaTest::TearDown();
    }

    std::shared_ptr<Movie> movie(const std::string& address)
    {
        auto made = std::make_shared<Movie>(address);
        log_->watch(made.get());
        return made;
    }
    // The notifications of the watched movie, each with the state it tells of.
    std::vector<std::string>& log() { return log_->lines; }
    bool waitForOpening(const std::shared_ptr<Movie>& m)
    {
        // True means that the opening has ended, not that it succeeded: content that fails keeps
        // kUnknown and posts a finish instead. The finishes are not emptied by log().clear(), so
        // after one finish in a test this returns at once.
        return runUntil([&] { return m->loadState() != MovieLoadState::kUnknown || !log_->finishes.empty(); });
    }
    const std::vector<foundation::Notification>& finishes() const { return log_->finishes; }

    // The view rendered on its own at its size.
    static graphics::Image picture(kit::View& view)
    {
        // The context has the size of the view, so pixel positions in the image are positions in
        // the view. No window is needed.
        graphics::BitmapContext context(view.bounds().size);
        view.render(context);
        return context.makeImage();
    }

private:
    struct Log {
        // A plain pointer that does not own the movie; a shared one would keep a dropped
        // controller alive and spoil the test for that.
        const Movie* watched = nullptr;
        std::vector<std::string> lines;
        std::vector<foundation::Notification> finishes;
        std::vector<foundation::NotificationCenter::Token> tokens;

        void watch(const Movie* movie)
        {
            watched = movie;
            // A test may make several movies in turn. The observers are registered once and follow
            // the pointer set above; registering again would log each line twice.
            if (!tokens.empty())
                return;
            auto& center = foundation::NotificationCenter::defaultCenter();
            const auto add = [&](const char* name, std::function<std::string(const Movie&, const foundation::Notification&)> line) {
                // The line function is copied into the observer, because the observer is still
                // called after watch() has returned.
                tokens.push_back(center.addObserver(name, [this, line](const foundation::Notification& n) {
                    if (n.object.sender() == watched)
                        lines.push_back(line(*watched, n));
                }));
            };
            // The number is the state at the time of posting, not the change: play() gives 1,
            // stop() gives 0, the end of the content 2 and a stall 3.
            add(Movie::PlaybackStateDidChangeNotification, [](const Movie& m, const auto&) {
                return "playback " + std::to_string(static_cast<int>(m.playbackState()));
            });
            // The tests see 3 once content has opened, 5 during a stall and 0 after the content is
            // replaced.
            add(Movie::LoadStateDidChangeNotification,
                [](const Movie& m, const auto&) { return "load " + std::to_string(m.loadState()); });
            add(Movie::DurationAvailableNotification, [](const Movie&, const auto&) { return std::string("duration"); });
            add(Movie::ReadyForDisplayDidChangeNotification, [](const Movie& m, const auto&) {
                return std::string(m.readyForDisplay() ? "display" : "no display");
            });
            // Besides its line, the whole notification is kept, so a test can look at the error
            // inside. The reason is written as JSON: 0 at the end of the content, 1 after a
            // failure.
            add(Movie::PlaybackDidFinishNotification, [this](const Movie&, const foundation::Notification& n) {
                finishes.push_back(n);
                return "finish " + n.userInfo[Movie::PlaybackDidFinishReasonKey].dump();
            });
        }
        ~Log()
        {
            for (const auto token : tokens)
                foundation::NotificationCenter::defaultCenter().removeObserver(token);
        }
    };
    std::optional<Log> log_;
};

TEST_F(MoviePlayerTest, PlayOpensThenPlaysToTheEndWithItsNotificationsInOrder)
{
    const auto m = movie(clip());
    EXPECT_EQ(m->playbackState(), MoviePlaybackState::Stopped);
    EXPECT_EQ(m->duration(), 0) << "unknown before it opens";

    m->play();
    // The state changes to playing at once, although nothing has been opened yet.
    EXPECT_THAT(log(), ElementsAre("playback 1"));
    ASSERT_TRUE(waitForOpening(m));
    EXPECT_THAT(log(), ElementsAre("playback 1", "duration", "load 3", "display"));
    EXPECT_NEAR(m->duration(), kClipSeconds, 0.1);
    EXPECT_EQ(m->naturalSize(), (graphics::Size{160, 90}));

    advance(2);
    EXPECT_EQ(millis(m->currentPlaybackTime()), 2000);
    log().clear();
    // Two seconds are already played, so this goes about 2 s beyond the end of the 5 s clip. The
    // position must stop at the duration.
    advance(m->duration());
    EXPECT_THAT(log(), ElementsAre("playback 2", "finish 0"));
    EXPECT_EQ(millis(m->currentPlaybackTime()), millis(m->duration())) << "it rests at the end";
}

TEST_F(MoviePlayerTest, ContentThatCannotBePlayedFinishesWithTheError)
{
    // This file would open normally, so the error reported for it can only be the scripted one.
    MediaScript::shared().failOpening(media("demo-video.mp4"), {-1001, "timed out"});
    struct Case {
        const char* name;
        // A function rather than a string, because served() starts the server of the running test
        // when it is first asked for an address.
        std::function<std::string(MoviePlayerTest&)> address;
        int code;
    };
    const std::vector<Case> cases = {
        {"not media", [](MoviePlayerTest&) { return notMedia(); }, MediaErrorReason::kCannotOpen},
        {"404", [](MoviePlayerTest& t) { return t.served("gone.mp4"); }, 404},
        {"scripted", [](MoviePlayerTest&) { return media("demo-video.mp4"); }, -1001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto m = movie(c.address(*this));
        log().clear();
        m->play();
        // Waits for the three lines instead of using waitForOpening(), which would return too
        // early from the second case on, since the finish of the case before is still in the list.
        ASSERT_TRUE(runUntil([&] { return log().size() == 3; }));
        EXPECT_THAT(log(), ElementsAre("playback 1", "playback 0", "finish 1"));
        const auto& error = finishes().back().userInfo["error"];
        EXPECT_EQ(error["code"], c.code);
        EXPECT_FALSE(error["message"].get<std::string>().empty());
        EXPECT_EQ(m->loadState(), MovieLoadState::kUnknown);
    }
}

TEST_F(MoviePlayerTest, StopGoesBackToTheStartAndPlayStartsAgain)
{
    const auto m = movie(clip());
    m->play();
    ASSERT_TRUE(waitForOpening(m));
    advance(1.5);
    m->pause();
    advance(1);
    // The second that passed while paused does not count.
    EXPECT_EQ(millis(m->currentPlaybackTime()), 1500);

    log().clear();
    m->stop();
    EXPECT_EQ(m->currentPlaybackTime(), 0);
    // No waiting for an opening this time: the content is still open, so the next advance moves
    // the position at once and no "load" line appears.
    m->play();
    advance(1);
    EXPECT_EQ(millis(m->currentPlaybackTime()), 1000);
    EXPECT_THAT(log(), ElementsAre("playback 0", "playback 1")) << "the content stays open";
}

TEST_F(MoviePlayerTest, StallInterruptsWithLoadStalledThenPlaysAgain)
{
    // Playback is to stall when it reaches 1 s, for 1.5 s of the test's clock.
    MediaScript::shared().stallAt(clip(), 1, 1.5);
    const auto m = movie(clip());
    m->play();
    ASSERT_TRUE(waitForOpening(m));
    log().clear();

    advance(1);
    EXPECT_THAT(log(), ElementsAre("playback 3", "load 5"));
    advance(1);
    EXPECT_EQ(millis(m->currentPlaybackTime()), 1000) << "the position waits";
    // Completes the 1.5 s of the stall, 1 s of which passed above. Playback resumes without
    // another play(), and the last second leads to 2000 although 3.5 s have gone by on the clock.
    advance(0.5);
    EXPECT_THAT(log(), ElementsAre("playback 3", "load 5", "playback 1", "load 3"));
    advance(1);
    EXPECT_EQ(millis(m->currentPlaybackTime()), 2000);
}

TEST_F(MoviePlayerTest, CurrentTimeSeeksWithinTheContent)
{
    const auto m = movie(clip());
    m->setCurrentPlaybackTime(2);
    EXPECT_EQ(m->currentPlaybackTime(), 2) << "kept until the content opens";
    m->prepareToPlay();
    ASSERT_TRUE(waitForOpening(m));
    EXPECT_EQ(millis(m->currentPlaybackTime()), 2000);
    EXPECT_EQ(m->playbackState(), MoviePlaybackState::Stopped) << "preparing does not play";

    struct Case {
        double set;
        long long expected;
    };
    // One position inside the content and one beyond each end: -12 is held at the start, and 60 at
    // the duration.
    for (const auto& c : {Case{3.25, 3250}, Case{-12, 0}, Case{60, millis(m->duration())}}) {
        m->setCurrentPlaybackTime(c.set);
        EXPECT_EQ(millis(m->currentPlaybackTime()), c.expected) << c.set;
    }
}

TEST_F(MoviePlayerTest, ViewShowsTheFrameOfThePositionAspectFitOnBlack)
{
    struct Case {
        const char* name;
        bool served;
        kit::Size viewSize;
        double position;
        int frame;
    };
    const std::vector<Case> cases = {
        {"same size", false, {160, 90}, 2.35, 23},
        {"wider view", false, {320, 90}, 0.5, 5},
        {"taller view", false, {160, 180}, 4.0, 40},
        {"served", true, {160, 90}, 1.2, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto m = movie(c.served ? served("clip.mp4") : clip());
        m->view()->setFrame({{0, 0}, c.viewSize});
        EXPECT_EQ(picture(*m->view()).pixelAt(80, 45), graphics::Color::black()) << "nothing before it opens";

        m->play();
        ASSERT_TRUE(waitForOpening(m));
        advance(c.position);
        m->pause();
        if (c.served) {
            // The first wait ends with whatever frame is decoded first, which may belong to an
            // earlier position; the second waits for the frame of the paused position. The local
            // clip needs neither.
            ASSERT_TRUE(runUntil([&] { return !m->currentFrame().isNull(); })) << "decoded off the main thread";
            ASSERT_TRUE(runUntil([&] { return testmedia::readFrameNumber(m->currentFrame()) == c.frame; }));
        }

        const auto image = picture(*m->view());
        // The frame fills the view's width or height, centred; the rest stays black.
        const double scale = std::min(c.viewSize.width / 160, c.viewSize.height / 90);
        const kit::Rect placed{(c.viewSize.width - 160 * scale) / 2, (c.viewSize.height - 90 * scale) / 2,
            160 * scale, 90 * scale};
        EXPECT_EQ(testmedia::readFrameNumber(image.cropped(placed).resized({160, 90})), c.frame);
        if (placed.origin.x > 0) {
            EXPECT_EQ(image.pixelAt(2, static_cast<int>(c.viewSize.height / 2)), graphics::Color::black());
        }
        if (placed.origin.y > 0) {
            EXPECT_EQ(image.pixelAt(static_cast<int>(c.viewSize.width / 2), 2), graphics::Color::black());
        }
    }
}

TEST_F(MoviePlayerTest, ViewFollowsSeeksBackAndForth)
{
    const auto m = movie(clip());
    m->view()->setFrame({0, 0, 160, 90});
    m->prepareToPlay();
    ASSERT_TRUE(waitForOpening(m));
    // 0.5 s is visited twice, the second time from 3 s, so a view that only moves forward or keeps
    // an old picture would fail. 4.99 s still belongs to frame 49.
    for (const auto& [position, frame] : std::vector<std::pair<double, int>>{{0.5, 5}, {3.0, 30}, {0.5, 5}, {4.99, 49}}) {
        m->setCurrentPlaybackTime(position);
        // The picture is taken straight after the seek, with no turn of the loop between, so the
        // view has to find the new frame while drawing.
        EXPECT_EQ(testmedia::readFrameNumber(picture(*m->view())), frame) << position;
        EXPECT_EQ(testmedia::readFrameNumber(m->currentFrame()), frame) << "asked, the same frame";
    }
}

TEST_F(MoviePlayerTest, ImageGeneratorGivesTheFrameAtATime)
{
    struct Case {
        MediaTime time;
        int frame;
    };
    AssetImageGenerator generator(URLAsset::create(clip()));
    generator.appliesPreferredTrackTransform = true;
    generator.apertureMode = "encodedPixels";
    // A time is a value over a scale: 120/60 is 2 s and shows frame 20, 37/10 is 3.7 s and shows
    // frame 37.
    for (const auto& c : {Case{{120, 60}, 20}, Case{{0, 1}, 0}, Case{{37, 10}, 37}}) {
        SCOPED_TRACE(c.frame);
        Error error;
        const auto image = generator.copyImageAtTime(c.time, &error);
        EXPECT_FALSE(error);
        EXPECT_EQ(image.pixelWidth(), 160);
        EXPECT_EQ(testmedia::readFrameNumber(image), c.frame);
    }

    // The first opens but has no picture, the second does not open at all. Both must give a null
    // image and a message.
    for (const auto& address : {tone(), notMedia()}) {
        SCOPED_TRACE(address);
        Error error;
        EXPECT_TRUE(AssetImageGenerator(URLAsset::create(address)).copyImageAtTime({1, 1}, &error).isNull());
        EXPECT_FALSE(error.message.empty());
    }
}

TEST_F(MoviePlayerTest, DroppedControllerEndsItsPlaybackAndItsViewDrawsBlack)
{
    auto m = movie(clip());
    const auto view = m->view();
    view->setFrame({0, 0, 160, 90});
    m->play();
    ASSERT_TRUE(waitForOpening(m));
    advance(1);
    // Makes sure a real frame is on show first, so the black at the end is a change and not a view
    // that never drew.
    ASSERT_EQ(testmedia::readFrameNumber(picture(*view)), 10);

    std::weak_ptr<Movie> weak = m;
    // Drops the only reference the test holds, while the clip is still playing and the test keeps
    // the view.
    m.reset();
    EXPECT_TRUE(weak.expired()) << "its timers and observers do not keep it alive";
    // Cleared after the drop, so only what would be posted by a playback that went on is counted.
    log().clear();
    advance(10);
    EXPECT_THAT(log(), IsEmpty());
    EXPECT_EQ(picture(*view).pixelAt(80, 45), graphics::Color::black());
}

TEST_F(MoviePlayerTest, NewContentStopsTheOldAndOpensAtTheNextPlay)
{
    const auto m = movie(clip());
    m->play();
    ASSERT_TRUE(waitForOpening(m));
    advance(1);
    log().clear();

    m->setContentURL(tone());
    EXPECT_THAT(log(), ElementsAre("playback 0", "load 0", "no display"));
    EXPECT_EQ(m->duration(), 0);
    // The clip had about 4 s left, so if it were still playing it would have finished by now and
    // added lines.
    advance(10);
    EXPECT_EQ(log().size(), 3u) << "the old content plays no more";

    m->play();
    // Replacing the content set the load state back to 0, so this really waits for the tone to
    // open.
    ASSERT_TRUE(waitForOpening(m));
    EXPECT_THAT(log(), ElementsAre("playback 0", "load 0", "no display", "playback 1", "duration", "load 3"))
        << "sound only: never ready for display";
    EXPECT_NEAR(m->duration(), kToneSeconds, 0.1);
}

} // namespace

// ---- The full-screen player screen ----

TEST(MoviePlayerTimeText, WholeSecondsAsMinutesOrHours)
{
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut off, not rounded, so 4.9 reads "0:04". 3725 is 3600 + 2 * 60 + 5, and the
    // minutes get a leading zero only once there are hours. Negative times and NaN read as zero.
    for (const auto& c : {Case{0, "0:00"}, Case{4.9, "0:04"}, Case{65, "1:05"}, Case{3599, "59:59"}, Case{3725, "1:02:05"},
             Case{-3, "0:00"}, Case{NAN, "0:00"}})
        EXPECT_EQ(MoviePlayerViewController::timeText(c.seconds), c.text) << c.seconds;
}

TEST_F(MoviePlayerTest, TheFullScreenControlsFollowPlaybackAndDriveIt)
{
    auto screen = std::make_shared<MoviePlayerViewController>(clip());
    auto window = std::make_shared<kit::Window>(kit::Screen::main().bounds());
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    const auto& player = screen->moviePlayer();
    player->play();
    // The fixture's log does not watch this player, which the screen made for itself. Its duration
    // stays 0 until the content has opened.
    ASSERT_TRUE(runUntil([&] { return player->duration() > 0; }));
    advance(2);

    // Along the foot, over the picture: play / pause, the time played, the scrubber, the time left.
    const auto& bar = screen->controlBar();
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isHidden());
    const kit::Rect bounds = screen->view()->bounds();
    EXPECT_EQ(bar->frame().maxY(), bounds.height());
    EXPECT_EQ(bar->frame().width(), bounds.width());
    EXPECT_EQ(screen->elapsedLabel()->text(), "0:02");
    // Worked out from the real duration: if that is slightly under 5 s, the rest is slightly under
    // 3 s and is cut to "0:02", so a fixed text would be fragile.
    EXPECT_EQ(screen->remainingLabel()->text(), "-" + MoviePlayerViewController::timeText(player->duration() - 2));
    EXPECT_NEAR(screen->scrubber()->value(), 2, 0.01);
    EXPECT_NEAR(screen->scrubber()->maximumValue(), player->duration(), 0.01);
    // The parts have different types, so each is cast to a plain view to go into one list. Their
    // frames are in the bar's own coordinates and are therefore compared with its bounds, not with
    // its frame.
    for (const kit::View* part : {static_cast<const kit::View*>(screen->playPauseButton().get()),
             static_cast<const kit::View*>(screen->elapsedLabel().get()), static_cast<const kit::View*>(screen->scrubber().get()),
             static_cast<const kit::View*>(screen->remainingLabel().get())})
        EXPECT_TRUE(bar->bounds().contains(part->frame()))
            << part->frame().x() << "," << part->frame().y() << " " << part->frame().width() << "x" << part->frame().height();

    // Play / pause pauses and plays again.
    ASSERT_TRUE(kit::testing::tap(*screen->playPauseButton()));
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Paused);
    advance(1);
    EXPECT_EQ(screen->elapsedLabel()->text(), "0:02") << "paused, the time stays";
    ASSERT_TRUE(kit::testing::tap(*screen->playPauseButton()));
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Playing);

    // The scrubber seeks.
    screen->scrubber()->setValue(4);
    // The test sends the action itself, in place of a finger dragging the scrubber; the player and
    // the label must follow without any time passing.
    screen->scrubber()->sendActions(kit::ControlEvent::ValueChanged);
    EXPECT_EQ(millis(player->currentPlaybackTime()), 4000);
    EXPECT_EQ(screen->elapsedLabel()->text(), "0:04");

    // Without the full-screen style there are no controls.
    player->setControlStyle(MovieControlStyle::None);
    // Asks for a layout and runs it at once, so the hidden flags are read after the screen has
    // taken up the new style.
    screen->view()->setNeedsLayout();
    screen->view()->layoutIfNeeded();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(screen->doneButton()->isHidden());
    // Takes the window off the screen again before the test ends.
    window->setHidden(true);
}

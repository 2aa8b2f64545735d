// The inline audio bar: opening, preparing and ready, where the duration comes from, the ticks,
// the time text, seeking, the end, the stop notification, and the failure texts.
#include "media/players/LumoCourseControlView.h"

#include "app/helpers/LumoBundleImage.h"

#include "tests/media/players/PlaybackTest.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/controls/Slider.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace kit::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Stands in for the owner of a bar. The overload without an index counts in ready, which the tests
// expect to grow once per opening that gets ready; the overload with an index logs the tapped
// bar's index.
class RecordingDelegate : public LumoCourseControlViewDelegate {
public:
    bool answersClickWithIndex() const override { return answersTaps; }
    void clickWithCourseControlView(LumoCourseControlView&, long index) override { taps.push_back(index); }
    bool answersClick() const override { return true; }
    void clickWithCourseControlView(LumoCourseControlView&) override { ++ready; }

    // Off by default, so taps are left to the bar; a test that wants the delegate to answer them
    // turns this on before it makes the bar.
    bool answersTaps = false;
    std::vector<long> taps;
    int ready = 0;
};

class AudioBarTest : public playbacktest::PlaybackTest {
protected:
    // The default duration of 750 s is far from the tone's 5 s, so a text of 00:05 can only come
    // from the media and 12:30 only from the caller.
    std::shared_ptr<LumoCourseControlView> bar(const std::string& address, unsigned viewType = 1, double duration = 750)
    {
        auto view = LumoCourseControlView::initWithSize({335, 60}, viewType);
        view->setVideoDuration(duration);
        view->setMediaURLString(address);
        view->setIsControlEnable(false);
        view->setDelegate(delegate_);
        // Each bar gets its own slot, 70 points below the last: the first at y 80, the second at
        // 150. With a height of 60 they do not overlap, so a tap on one button cannot land on
        // another bar. The count runs on even after a bar is removed.
        view->setFrame({20, 80 + 70.0 * placed_++, 335, 60});
        hostView().addSubview(view);
        return view;
    }
    bool isReady(const LumoCourseControlView& view)
    {
        // The item is null before opening and after a stop, so it is checked before its status is
        // read.
        return view.item() && view.item()->status() == devices::PlayerItem::Status::ReadyToPlay;
    }
    // The assertions need a function that returns void, and a failed one leaves this helper only;
    // the calling test runs on.
    void tapToReady(LumoCourseControlView& view)
    {
        ASSERT_TRUE(tap(*view.playButton()));
        ASSERT_TRUE(runUntil([&] { return isReady(view); }));
    }
    // Both signs are needed: the ring is shown and its layer carries the rotation. A false result
    // therefore means that at least one of them is missing, not that both are.
    static bool spinning(const LumoCourseControlView& view)
    {
        return !view.loadingImageView()->isHidden()
            && view.loadingImageView()->layer().animationForKey(LumoCourseControlView::kRotationAnimationKey);
    }

    // One delegate serves all bars of a test, so its counts add up over them.
    std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
    int placed_ = 0;
};

TEST_F(AudioBarTest, LayoutOfTheBar)
{
    // Two heights show that the button follows the bar: 60 gives a 50 by 50 button with radius 25,
    // 50 gives 40 by 40 with radius 20.
    for (const double height : {60.0, 50.0}) {
        SCOPED_TRACE(height);
        auto view = LumoCourseControlView::initWithSize({300, height});
        view->layoutIfNeeded();
        // No view type was passed, so 3 is the default.
        EXPECT_EQ(view->viewType(), 3u);
        EXPECT_EQ(view->playButton()->frame(), (kit::Rect{5, 5, height - 10, height - 10}));
        EXPECT_EQ(view->playButton()->layer().cornerRadius(), (height - 10) / 2);
        EXPECT_EQ(view->playButton()->tag(), LumoCourseControlView::kPlayButtonTag);
        EXPECT_EQ(view->playProgressLabel()->text(), "00:00 / 00:00");
        EXPECT_EQ(view->playProgressLabel()->frame().maxX(), 295);
        // The slider starts at the full height because the button takes height - 10 with 5 points
        // on either side.
        EXPECT_EQ(view->playSlider()->frame().x(), height);
    }
}

TEST_F(AudioBarTest, OpensPreparesAndGetsReady)
{
    // Served over the fake service rather than read from disk, so the opening state can be seen
    // between the tap and the arrival of the item.
    auto view = bar(served("tone.m4a"));
    ASSERT_TRUE(tap(*view->playButton()));
    EXPECT_TRUE(spinning(*view)) << "opening";
    // The flag is already set while there is no item yet; it does not prove that anything sounds.
    EXPECT_TRUE(view->isPlaying());
    EXPECT_FALSE(view->item());

    // Preparing lies between two states and is over once the wait returns, so it has to be sampled
    // inside the condition. The flag latches: one sighting is enough, and later rounds cannot
    // clear it.
    bool sawPreparing = false;
    ASSERT_TRUE(runUntil([&] {
        if (view->item() && view->item()->status() == devices::PlayerItem::Status::Unknown)
            sawPreparing = sawPreparing || (!view->isPlaying() && !spinning(*view));
        return isReady(*view);
    }));
    EXPECT_TRUE(sawPreparing) << "preparing: play picture, ring stopped";
    EXPECT_TRUE(view->isPlaying());
    EXPECT_TRUE(view->playSlider()->isEnabled());
    EXPECT_FALSE(spinning(*view));
    EXPECT_EQ(delegate_->ready, 1);
    EXPECT_TRUE(view->playButton()->currentBackgroundImage().samePixels(LumoBundleImage::named("course_pause.png")));
}

TEST_F(AudioBarTest, DurationFromTheMediaOrFromTheCaller)
{
    struct Case {
        unsigned viewType;
        double duration;
        std::string text;
    };
    // Types 1 and 3 replace the caller's 750 s with the length of the media, 5 s. Type 2 keeps the
    // caller's value, and 750 s is 12 minutes and 30 seconds.
    for (const auto& c : {Case{1, kToneSeconds, "00:00 / 00:05"}, Case{3, kToneSeconds, "00:00 / 00:05"},
             Case{2, 750, "00:00 / 12:30"}}) {
        SCOPED_TRACE(c.viewType);
        auto view = bar(local("tone.m4a"), c.viewType, 750);
        tapToReady(*view);
        EXPECT_NEAR(view->videoDuration(), c.duration, 0.05);
        EXPECT_NEAR(view->durationTimeInterval(), c.duration, 0.05);
        EXPECT_EQ(view->playProgressLabel()->text(), c.text);
        view->removeFromSuperview();
    }
}

TEST_F(AudioBarTest, TicksEverySecondAndStopsAtTheEnd)
{
    auto view = bar(local("tone.m4a"));
    tapToReady(*view);
    // Stops one second short of the end of the tone, so each tick is still an ordinary one. The
    // slider holds the played share: 3 of 5 seconds is 0.6.
    for (int second = 1; second <= 4; ++second) {
        advance(1);
        EXPECT_EQ(view->currentTime(), second);
        EXPECT_FLOAT_EQ(view->playSlider()->value(), second / kToneSeconds);
    }
    EXPECT_EQ(view->playProgressLabel()->text(), "00:04 / 00:05");
    ASSERT_TRUE(snapshot(home() / "bar.png"));

    // Takes the clock to 7 s, well past the 5 s of the tone, so the end has surely been handled.
    advance(3);
    EXPECT_EQ(view->videoPlayer()->rate(), 0) << "the end pauses";
    EXPECT_NEAR(view->videoPlayer()->currentTime().seconds(), kToneSeconds, 0.05);
    EXPECT_TRUE(view->isPlaying()) << "the pause picture stays until the next tap";
}

TEST_F(AudioBarTest, ZeroDurationKeepsTheSliderAtZero)
{
    // Type 2 keeps the caller's duration, here 0, so the played share would divide by zero. Two
    // seconds of play must leave slider, position and text at their start.
    auto view = bar(local("tone.m4a"), 2, 0);
    tapToReady(*view);
    advance(2);
    EXPECT_EQ(view->playSlider()->value(), 0);
    EXPECT_EQ(view->currentTime(), 0);
    EXPECT_EQ(view->playProgressLabel()->text(), "00:00 / 00:00");
}

TEST_F(AudioBarTest, SliderSeeksAndPlays)
{
    auto view = bar(local("tone.m4a"));
    tapToReady(*view);
    // Both the player and the flag are put to rest first; otherwise the checks below would pass on
    // the play that began with the tap.
    view->videoPlayer()->pause();
    view->setIsPlaying(false);

    view->playSlider()->setValue(0.6f);
    // The test sends the action itself after setting the value, as a drag by the user would.
    view->playSlider()->sendActions(kit::ControlEvent::ValueChanged);
    // The position changes at once, before the player has moved: 0.6 of 5 s is 3 s. The tolerance
    // covers 0.6f, which is not exactly 0.6.
    EXPECT_NEAR(view->currentTime(), 3, 1e-5);
    // Playing resumes later than the action, so the flag has to be waited for before the player is
    // read.
    ASSERT_TRUE(runUntil([&] { return view->isPlaying(); }));
    EXPECT_NEAR(view->videoPlayer()->currentTime().seconds(), 3, 0.05);
    EXPECT_EQ(view->videoPlayer()->rate(), 1);
}

TEST_F(AudioBarTest, TimeTexts)
{
    struct Case {
        double seconds;
        const char* text;
    };
    // 3725 s is 1 hour, 2 minutes and 5 seconds. Hours appear from 3600 s on and without a leading
    // zero, and fractions are cut, not rounded: 59.7 gives 00:59, not 01:00.
    for (const auto& c : {Case{3725, "1:02:05"}, Case{65, "01:05"}, Case{0, "00:00"}, Case{59.7, "00:59"},
             Case{3600, "1:00:00"}}) {
        EXPECT_EQ(LumoCourseControlView::getTimeString(c.seconds), c.text) << c.seconds;
    }

    // No media is opened here; the two setters alone build the text.
    auto view = LumoCourseControlView::initWithSize({335, 60});
    view->setVideoDuration(750);
    view->setCurrentTime(65);
    const auto& text = view->playProgressLabel()->attributedText();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->string(), "01:05 / 12:30");
    // In "01:05 / 12:30" the position takes indexes 0 to 4, the slash is at 6 and the last digit
    // at 12, so these checks cover both ends of the grey part.
    EXPECT_EQ(text->attributesAt(6).foregroundColor, graphics::Color::rgb(153, 153, 153));
    EXPECT_EQ(text->attributesAt(12).foregroundColor, graphics::Color::rgb(153, 153, 153));
    EXPECT_FALSE(text->attributesAt(4).foregroundColor.has_value()) << "the position keeps the label's colour";
}

TEST_F(AudioBarTest, StopNotificationDropsEveryPlayerAndALaterTapOpensAgain)
{
    auto first = bar(local("tone.m4a"));
    auto second = bar(local("tone.m4a"));
    tapToReady(*first);
    tapToReady(*second);
    // Moves both players away from 0, so that the later check can tell a fresh start from a
    // resumed one.
    advance(2);

    // One post reaches every bar, and the checks follow without a wait: the players must be gone
    // when it returns.
    foundation::NotificationCenter::defaultCenter().post(LumoCourseControlView::kStopNotification);
    for (const auto& view : {first, second}) {
        EXPECT_FALSE(view->videoPlayer());
        EXPECT_FALSE(view->item());
        EXPECT_FALSE(view->isPlaying()) << "a stopped bar shows the play picture";
        EXPECT_TRUE(view->playButton()->currentBackgroundImage().samePixels(LumoBundleImage::named("course_play.png")));
    }

    tapToReady(*first);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_NEAR(first->videoPlayer()->currentTime().seconds(), 0, 0.05) << "from the beginning";
    // The tap on the first bar must not bring back the second.
    EXPECT_FALSE(second->item());
}

TEST_F(AudioBarTest, RateChangesOfThePlayerChangeNothingOnTheBar)
{
    auto view = bar(local("tone.m4a"));
    tapToReady(*view);
    const auto pausePicture = LumoBundleImage::named("course_pause.png");
    // Held here so that the player lives on after the bar has dropped it.
    const auto player = view->videoPlayer();
    const std::string text = view->playProgressLabel()->text();

    player->pause();
    player->play();
    player->pause();
    EXPECT_EQ(player->rate(), 0);
    EXPECT_TRUE(view->isPlaying()) << "only taps, the item and owners set the flag";
    EXPECT_TRUE(view->playButton()->currentBackgroundImage().samePixels(pausePicture));
    EXPECT_EQ(view->playProgressLabel()->text(), text);
    EXPECT_FALSE(spinning(*view));

    // A player that outlives the stop and the bar reaches neither.
    foundation::NotificationCenter::defaultCenter().post(LumoCourseControlView::kStopNotification);
    // The weak pointer shows that nothing, the player held above included, still owns the bar once
    // the host and the test let go.
    std::weak_ptr<LumoCourseControlView> weak = view;
    view->removeFromSuperview();
    view.reset();
    EXPECT_TRUE(weak.expired());
    // Nothing is expected of these calls beyond coming through: a callback into the destroyed bar
    // would show here.
    player->play();
    advance(1);
    player->pause();
}

TEST_F(AudioBarTest, SecondTapWhileOpeningStartsNoSecondOpening)
{
    auto view = bar(served("tone.m4a"));
    // All three taps fall before the opening is done, since nothing waits between them.
    ASSERT_TRUE(tap(*view->playButton()));
    ASSERT_TRUE(tap(*view->playButton()));
    ASSERT_TRUE(tap(*view->playButton()));
    ASSERT_TRUE(runUntil([&] { return isReady(*view); }));
    // Leaves time for a second opening to finish; if one had been started, the ready count would
    // reach 2.
    settle();
    advance(1);
    EXPECT_EQ(delegate_->ready, 1);
    // The same item after another wait shows that no late opening replaced it.
    const auto item = view->item();
    kit::testing::settle();
    EXPECT_EQ(view->item(), item);
    EXPECT_EQ(delegate_->ready, 1);
}

TEST_F(AudioBarTest, StopWhileOpeningOpensNothing)
{
    auto view = bar(served("tone.m4a"));
    ASSERT_TRUE(tap(*view->playButton()));
    // Posted while the opening is still under way, so its late result has to be dropped rather
    // than turned into an item.
    foundation::NotificationCenter::defaultCenter().post(LumoCourseControlView::kStopNotification);
    EXPECT_FALSE(spinning(*view));
    EXPECT_FALSE(view->isPlaying());
    kit::testing::settle();
    EXPECT_FALSE(view->item());
    EXPECT_EQ(delegate_->ready, 0);
}

TEST_F(AudioBarTest, DelegateThatAnswersTapsKeepsAPlayingBarAsItIs)
{
    delegate_->answersTaps = true;
    auto view = bar(local("tone.m4a"));
    view->setIndex(4);
    tapToReady(*view);
    ASSERT_TRUE(tap(*view->playButton()));
    // The tap inside tapToReady is logged as well as the second one. The first still opens the bar
    // although the delegate answers taps; the second leaves the player running at rate 1.
    EXPECT_THAT(delegate_->taps, ElementsAre(4, 4));
    EXPECT_TRUE(view->isPlaying()) << "pausing is the delegate's business";
    EXPECT_EQ(view->videoPlayer()->rate(), 1);
}

TEST_F(AudioBarTest, FailuresShowTheirTexts)
{
    const std::string notAudio = served("not-media.m4a");
    const std::string gone = missing();
    struct Case {
        std::string name;
        std::string address;
        bool downloaded;
        // Null means that the callback itself yields no path.
        std::optional<std::string> decrypted;
        std::string text; // empty: the failure reason of the media
    };
    const std::vector<Case> cases = {
        {"empty address", "", false, {}, "无播放资源"},
        {"callback without a path", "", true, std::nullopt, "无播放资源"},
        {"bytes that are not audio", notAudio, false, {}, ""},
        {"404", gone, false, {}, ""},
        {"downloaded copy that is not audio", "", true, local("not-media.m4a"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = bar(c.address);
        // For a downloaded bar the path comes from the callback; the address is empty in these
        // cases.
        if (c.downloaded) {
            view->setIsDownloaded(true);
            view->setDecryptDownloadedFileCallback([path = c.decrypted] { return path; });
        }
        ASSERT_TRUE(tap(*view->playButton()));
        ASSERT_TRUE(runUntil([&] { return !overlayTexts().empty(); }));
        std::string expected = c.text;
        if (expected.empty()) {
            // The downloaded case without a path has a fixed text and does not get here, so the
            // optional holds a value.
            const std::string address = c.downloaded ? *c.decrypted : c.address;
            // A second asset on the same address supplies the message to compare with, so the test
            // does not depend on its wording. The question mark marks an asset that proves
            // playable against expectation.
            auto asset = devices::URLAsset::create(address);
            expected = asset->isPlayable() ? std::string("?") : asset->openError().message;
            EXPECT_FALSE(expected.empty());
            EXPECT_FALSE(view->isPlaying());
        }
        EXPECT_THAT(overlayTexts(), ElementsAre(expected));
        EXPECT_FALSE(spinning(*view));
        EXPECT_FALSE(view->item());
        // Lets the text on the overlay run out. Left standing, it would satisfy the next case's
        // wait at once and be compared with the wrong expectation.
        advance(3);
        view->removeFromSuperview();
    }
}

} // namespace

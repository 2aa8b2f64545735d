// The recording panel driven by presses on its button: a short press, a recording held and
// played back, starting over, and the level pictures.
#include "media/players/LumoRecordingView.h"

#include "platform/devices/media/Sound.h"
#include "platform/devices/reset/Devices.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using devices::Sound;

// Keeps both delegate calls in one list, so a test checks their order as well as their number.
class PressLog : public LumoRecordingDelegate {
public:
    void recordTouchDownButton(LumoRecordingButton&) override { events.push_back("down"); }
    void recordTouchUpButton(LumoRecordingButton&) override { events.push_back("up"); }
    std::vector<std::string> events;
};

class RecordingViewTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The reset comes before the scripted input is set, so each test starts from fresh devices
        // and then gets its own microphone.
        devices::resetAll();
        // Three seconds of a 441 Hz tone at half scale as the microphone.
        input.sampleRate = 44100;
        // At 44100 samples a second, one period of 441 Hz is exactly 100 samples, so 3 seconds
        // hold 300 whole waves with a peak of 0.5.
        for (int i = 0; i < 3 * 44100; ++i)
            input.samples.push_back(0.5f * static_cast<float>(std::sin(2 * M_PI * 441 * i / 44100.0)));
        // The write reports a failure through a result that tests true. Stopping here keeps a test
        // from running against a microphone file that is not there.
        ASSERT_FALSE(devices::writeSound(home() / "voice.wav", input));
        devices::AudioRecorder::setScriptedInput(home() / "voice.wav");

        auto screen = std::make_shared<kit::ViewController>();
        show(screen);
        panel = LumoRecordingView::initWithFrame({0, 100, 375, 250});
        panel->setDelegate(log);
        screen->view()->addSubview(panel);
        kit::testing::settle();
    }
    void TearDown() override
    {
        panel.reset();
        devices::resetAll();
        KitTest::TearDown();
    }

    // Goes through the touch path of the real button, so the panel reacts to down and up as it
    // would to a finger. The seconds are the time held and decide whether a recording is kept.
    void press(double seconds) { kit::testing::longPress(*panel->recordButton(), seconds); }

    Sound input;
    std::shared_ptr<PressLog> log = std::make_shared<PressLog>();
    std::shared_ptr<LumoRecordingView> panel;
};

TEST_F(RecordingViewTest, ShortPressReadsTooShortAndLeavesNoFile)
{
    // 0.6 s is refused while the 1.5 s press further down is kept, so the shortest accepted
    // recording lies between the two.
    press(0.6);
    EXPECT_EQ(panel->titleLabel()->text(), LumoRecordingView::kTooShortText);
    EXPECT_FALSE(panel->titleLabel()->isHidden());
    EXPECT_TRUE(panel->timeImageView()->isHidden());
    EXPECT_FALSE(panel->reRecordingButton()->isHidden());
    EXPECT_EQ(panel->imgInButtonName(), "start_btn.png");
    EXPECT_FALSE(panel->dataVioce());
    EXPECT_FALSE(std::filesystem::exists(LumoMp3Recorder::cafPath()));
    EXPECT_EQ(log->events, (std::vector<std::string>{"down", "up"}));

    // Holding nothing, the next press records again rather than playing.
    press(1.5);
    // A recording without a player shows that the press took the recording path. The panel picks
    // between recording and playing by whether it already holds data.
    ASSERT_TRUE(panel->dataVioce());
    EXPECT_FALSE(panel->playMyRecord());
}

TEST_F(RecordingViewTest, HeldRecordingPlaysBackAndReRecordStartsOver)
{
    auto window = panel->window();
    ASSERT_TRUE(window);
    // While held: the level picture with the running time replaces the title.
    auto touch = window->touchDown(panel->recordButton()->convertPointTo({44, 44}, nullptr));
    // 1.25 s shows as 0:01 because the running label counts whole seconds.
    advance(1.25);
    EXPECT_TRUE(panel->mp3()->isRecording());
    EXPECT_FALSE(panel->timeImageView()->isHidden());
    EXPECT_TRUE(panel->titleLabel()->isHidden());
    EXPECT_EQ(panel->imgInButtonName(), "stop_btn.png");
    EXPECT_EQ(panel->timeLabel()->text(), "0:01");
    EXPECT_EQ(panel->timeImageName(), LumoRecordingView::levelImageName(panel->mp3()->lowPassResults()));
    EXPECT_NE(panel->timeImageName(), "voice_01.png"); // the tone lifts the level
    // The press now adds up to 1.25 + 0.8 = 2.05 s. The title and the ring's duration take the
    // whole seconds, 2, while the sound file keeps the full 2.05 s.
    advance(0.8);
    window->touchUp(touch);
    kit::testing::settle();

    EXPECT_EQ(panel->titleLabel()->text(), "0:02");
    EXPECT_DOUBLE_EQ(panel->recordButton()->duration(), 2.0);
    // This has to be an assertion that stops the test, because the next line dereferences the
    // value.
    ASSERT_TRUE(panel->dataVioce());
    auto sound = devices::readSound(*panel->dataVioce());
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->container, Sound::Container::Caf);
    EXPECT_EQ(sound->sampleRate, 44100);
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->bitDepth, 16);
    EXPECT_NEAR(sound->duration(), 2.05, 0.01);
    // Compares the file with the microphone near the start, one second in and near the end. Frame
    // 88000 is at about 1.995 s, inside the 2.05 s recorded. The tolerance leaves room for
    // rounding to 16 bits.
    for (std::size_t f : {100u, 44100u, 88000u})
        EXPECT_NEAR(sound->at(f), input.at(f), 1e-3);

    // A press plays the held recording with the ring running; the recorder stays idle.
    press(0.1);
    ASSERT_TRUE(panel->playMyRecord());
    EXPECT_TRUE(panel->playMyRecord()->isPlaying());
    EXPECT_FLOAT_EQ(panel->playMyRecord()->volume(), 1);
    // Equal frame counts show that the player was given the whole recording, not a piece cut to
    // the rounded two seconds.
    EXPECT_EQ(panel->playMyRecord()->sound().frames(), sound->frames());
    EXPECT_TRUE(panel->recordButton()->isRunning());
    EXPECT_FALSE(panel->mp3()->isRecording());
    EXPECT_EQ(panel->titleLabel()->text(), "0:02");
    // 2.1 s outlasts the 2.05 s sound, so the player has stopped by itself and the ring has come
    // to its end.
    advance(2.1);
    EXPECT_FALSE(panel->playMyRecord()->isPlaying());
    EXPECT_GE(panel->recordButton()->progress(), 0.999f);

    // The second playback is cut short on purpose: starting over must stop a sound that is still
    // playing, drop the data and stop the ring, not just reset the labels.
    press(0.1);
    ASSERT_TRUE(panel->playMyRecord()->isPlaying());
    kit::testing::tap(*panel->reRecordingButton());
    EXPECT_FALSE(panel->playMyRecord()->isPlaying());
    EXPECT_FALSE(panel->dataVioce());
    EXPECT_FALSE(panel->recordButton()->isRunning());
    EXPECT_TRUE(panel->reRecordingButton()->isHidden());
    EXPECT_EQ(panel->titleLabel()->text(), LumoRecordingView::kPromptText);
    EXPECT_EQ(panel->timeLabel()->text(), "0:00");
    EXPECT_EQ(panel->imgInButtonName(), "voice_btn.png");
    EXPECT_DOUBLE_EQ(panel->recordTimes(), 0);
    // Playing back is no recording press: the delegate hears only the releases.
    EXPECT_EQ(log->events, (std::vector<std::string>{"down", "up", "up", "up"}));
}

TEST(RecordingViewTexts, LevelPicturesAndDurations)
{
    // The picture number rises by one with each tenth up to 0.4, so the highest picture shows only
    // up to that level and anything louder falls back to the fourth.
    const std::pair<float, const char*> levels[] = {
        {0.0f, "voice_01.png"},
        {0.1f, "voice_02.png"},
        {0.2f, "voice_03.png"},
        {0.3f, "voice_04.png"},
        {0.4f, "voice_05.png"},  // exactly 0.4 still counts up
        {0.41f, "voice_04.png"}, // above it the picture drops to 4
        {1.0f, "voice_04.png"},
    };
    for (const auto& [level, name] : levels) {
        SCOPED_TRACE(level);
        EXPECT_EQ(LumoRecordingView::levelImageName(level), name);
    }
    // Seconds are cut, not rounded: 0.99 gives 0:00 and 59.9 gives 0:59. Only a value a hair below
    // a whole second, such as 1.9999999, counts as that second, which absorbs floating-point
    // error. Minutes are not padded and seconds are, as in 1:05.
    const std::pair<double, const char*> durations[] = {
        {0, "0:00"}, {0.99, "0:00"}, {1.9999999, "0:02"}, {2.05, "0:02"}, {59.9, "0:59"}, {65, "1:05"}, {600, "10:00"}};
    for (const auto& [seconds, text] : durations) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(LumoRecordingView::formatDuration(seconds), text);
    }
}

} // namespace

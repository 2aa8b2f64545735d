/*
 * Drives the voice recorder with a scripted sound in place of a microphone and checks what it
 * writes and reports. The fixture writes a two-second tone, names it as the input and only then
 * makes the recorder, with a log as its delegate. Each recording runs from start through an
 * advance of the clock to stop or cancel; its results are read from the log, which gathers level
 * ticks and finished data, and from the files left in the home folder.
 */
#include "media/players/LumoMp3Recorder.h"

#include "platform/devices/media/AudioSession.h"
#include "platform/devices/media/Sound.h"
#include "platform/devices/reset/Devices.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

using devices::Sound;

// Times and volumes grow together, so equal indexes belong to the same tick. A recording that is
// stopped adds one entry to ends, with empty bytes if it was too short; a cancelled one adds none.
class VoiceLog : public LumoMp3RecorderDelegate {
public:
    void recordingVolume(float seconds, float volume) override
    {
        times.push_back(seconds);
        volumes.push_back(volume);
    }
    void endConvertWithData(const foundation::Bytes& data) override { ends.push_back(data); }
    std::vector<float> times, volumes;
    std::vector<foundation::Bytes> ends;
};

class RecorderTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        devices::resetAll();
        // Two seconds of a 441 Hz tone at half scale.
        input.sampleRate = 44100;
        // 88200 samples at 44100 per second make 2 s, and 441 Hz gives exactly 100 samples per
        // wave.
        for (int i = 0; i < 88200; ++i)
            input.samples.push_back(0.5f * static_cast<float>(std::sin(2 * M_PI * 441 * i / 44100.0)));
        // False means success here: the call hands back an error if it fails.
        ASSERT_FALSE(devices::writeSound(home() / "voice.wav", input));
        devices::AudioRecorder::setScriptedInput(home() / "voice.wav");
        recorder = LumoMp3Recorder::initWithDelegate(log);
    }
    void TearDown() override
    {
        recorder.reset();
        devices::resetAll();
        KitTest::TearDown();
    }
    Sound input;
    std::shared_ptr<VoiceLog> log = std::make_shared<VoiceLog>();
    std::shared_ptr<LumoMp3Recorder> recorder;
};

TEST_F(RecorderTest, RecordsSixteenBitMonoCafOfTheInput)
{
    recorder->startRecord();
    EXPECT_EQ(devices::AudioSession::shared().category(), devices::AudioCategory::PlayAndRecord);
    EXPECT_TRUE(devices::AudioSession::shared().isActive());
    EXPECT_TRUE(recorder->isRecording());
    advance(1.5);
    recorder->stopRecord();
    EXPECT_FALSE(recorder->isRecording());

    ASSERT_EQ(log->ends.size(), 1u);
    auto sound = devices::readSound(log->ends[0]);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->container, Sound::Container::Caf);
    EXPECT_EQ(sound->sampleRate, 44100);
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->bitDepth, 16);
    // 1.5 s at 44100 frames per second.
    ASSERT_EQ(sound->frames(), 66150u);
    // Spots near the start, in the middle and close to the end catch a shift or a gap anywhere
    // between. The tolerance leaves ample room for 16-bit rounding, whose step is about 0.00003.
    for (std::size_t f : {100u, 12345u, 66000u})
        EXPECT_NEAR(sound->at(f), input.at(f), 1e-3);
    EXPECT_TRUE(std::filesystem::exists(home() / "myRecord.caf"));
    EXPECT_FALSE(std::filesystem::exists(home() / "mp3.caf"));

    // The level smooths the peak of 0.5 (-6 dB) towards it, a twentieth each tick.
    ASSERT_GE(log->volumes.size(), 14u);
    EXPECT_NEAR(log->times[0], 0.1f, 1e-5);
    EXPECT_NEAR(log->volumes[0], 0.025f, 1e-3);
    // 0.95 * 0.025 + 0.025 = 0.04875, so the second tick gains slightly less than the first.
    EXPECT_NEAR(log->volumes[1], 0.025f + 0.95f * 0.025f, 1e-3);
}

TEST_F(RecorderTest, ShortOrCancelledRecordingsLeaveNoFile)
{
    struct Case {
        const char* name;
        double seconds;
        bool cancel;
        std::size_t ends;
    };
    // One second exactly still counts as too short. A short recording reports its end with empty
    // data, while a cancelled one reports nothing.
    const Case cases[] = {
        {"under a second", 0.6, false, 1},
        {"exactly one second", 1.0, false, 1},
        {"cancelled", 1.5, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same recorder runs all the cases, so the log is emptied to count the ends of one
        // case only.
        log->ends.clear();
        recorder->startRecord();
        advance(c.seconds);
        c.cancel ? recorder->cancelRecord() : recorder->stopRecord();
        EXPECT_FALSE(std::filesystem::exists(LumoMp3Recorder::cafPath()));
        ASSERT_EQ(log->ends.size(), c.ends);
        if (c.ends) {
            EXPECT_TRUE(log->ends[0].empty());
        }
    }
}

TEST_F(RecorderTest, StopAndCancelBeforeStartDoNothing)
{
    recorder->stopRecord();
    recorder->cancelRecord();
    EXPECT_TRUE(log->ends.empty());
    EXPECT_FALSE(recorder->isRecording());
    // With no save path set, the path is the recorder's own default.
    EXPECT_EQ(recorder->path(), LumoMp3Recorder::mp3Path());
}

TEST_F(RecorderTest, TouchesOnlyItsOwnFiles)
{
    auto elsewhere = home() / "kept.caf";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // recorder is pointed at it.
    std::ofstream(elsewhere) << "x";
    recorder->setSavePath(elsewhere);
    recorder->startRecord();
    advance(2);
    recorder->stopRecord();
    // Both deletions are called although the save path points to the kept file: they must remove
    // the recorder's own files and leave that one and the scripted input.
    recorder->deleteMp3Cache();
    recorder->deleteCafCache();
    EXPECT_FALSE(std::filesystem::exists(LumoMp3Recorder::cafPath()));
    EXPECT_TRUE(std::filesystem::exists(elsewhere));
    EXPECT_TRUE(std::filesystem::exists(home() / "voice.wav"));
}

} // namespace

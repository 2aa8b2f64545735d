/*
 * Checks recording and playback against files and a clock that the tests move by hand. A synthetic
 * sound is written to disk and named as the recorder's scripted input, advance() lets time pass,
 * and the finished take is read back and compared with the source sample by sample. The player is
 * fed whole files as bytes and follows the same clock. The input has to be in place before
 * record(), and the take is read only after stop(). Two small delegates log callbacks so that
 * their order and number can be compared.
 */
#include "DevicesTest.h"

#include "platform/devices/media/AudioPlayer.h"
#include "platform/devices/media/AudioRecorder.h"
#include "platform/devices/media/Sound.h"
#include "platform/foundation/process/AppFolders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using devices::AudioPlayer;
using devices::AudioRecorder;
using devices::AudioRecorderSettings;
using devices::Sound;

// A sound whose sample at each frame tells the frame: a slow ramp, different per channel.
Sound ramp(double rate, int channels, double seconds, Sound::Container container = Sound::Container::Wav)
{
    Sound sound;
    sound.container = container;
    sound.sampleRate = rate;
    sound.channels = channels;
    auto frames = static_cast<std::size_t>(rate * seconds);
    // Samples are interleaved by frame. Channel 0 climbs from 0 towards 0.8 and any other channel
    // holds the negated value, so taking the wrong channel shows up as a wrong sign. At 44100 Hz
    // for 3 seconds there are 132300 frames, and frame 44100 holds 0.8 / 3, about 0.267.
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            sound.samples.push_back(static_cast<float>(0.8 * static_cast<double>(f) / static_cast<double>(frames)) *
                (c == 0 ? 1.0f : -1.0f));
    return sound;
}

foundation::Bytes bytesOfFile(const std::filesystem::path& path)
{
    // Binary mode keeps line-end translation from altering the audio data. A file that cannot be
    // opened yields no bytes, so callers notice it by size or by a failed decode.
    std::ifstream in(path, std::ios::binary);
    return foundation::Bytes(std::istreambuf_iterator<char>(in), {});
}

class AudioRecorderTest : public devicestest::DevicesTest {
protected:
    std::filesystem::path home() const { return foundation::AppFolders::home(); }
    // Replaces the scripted input. The file name is fixed, so a second call in one test overwrites
    // the first sound; a recorder that should hear the new sound is started after the call.
    std::filesystem::path writeInput(const Sound& sound)
    {
        auto path = home() / "input.wav";
        // writeSound() returns an error, and false means that there is none. The file must be
        // complete before its path is handed to the recorder.
        EXPECT_FALSE(devices::writeSound(path, sound));
        AudioRecorder::setScriptedInput(path);
        return path;
    }
};

TEST_F(AudioRecorderTest, RecordsTheScriptedInputAsSixteenBitCaf)
{
    struct Case {
        double inputRate;
        int inputChannels;
        double inputSeconds;
        double recordSeconds;
    };
    const Case cases[] = {
        {44100, 1, 3.0, 2.0}, // the input's own rate
        {22050, 2, 3.0, 1.5}, // resampled, first channel kept
        {44100, 1, 1.0, 2.0}, // silence after the input ends
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inputRate);
        Sound input = ramp(c.inputRate, c.inputChannels, c.inputSeconds);
        writeInput(input);
        auto out = home() / "take.caf";
        auto recorder = AudioRecorder::create(out, AudioRecorderSettings{});
        ASSERT_TRUE(recorder);
        ASSERT_TRUE(recorder->record());
        EXPECT_TRUE(recorder->isRecording());
        advance(c.recordSeconds);
        EXPECT_NEAR(recorder->currentTime(), c.recordSeconds, 1e-6);
        recorder->stop();
        EXPECT_FALSE(recorder->isRecording());
        // Stopping rewinds the reported time to 0, so the length of a take has to be asked for
        // while it is still recording.
        EXPECT_EQ(recorder->currentTime(), 0);

        auto sound = devices::readSound(out);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->container, Sound::Container::Caf);
        EXPECT_EQ(sound->sampleRate, 44100);
        EXPECT_EQ(sound->channels, 1);
        EXPECT_EQ(sound->bitDepth, 16);
        // The take is as long as the recording, not as the input: the third case records 2 seconds
        // from a 1 second input and still has 88200 frames.
        EXPECT_EQ(sound->frames(), static_cast<std::size_t>(c.recordSeconds * 44100));
        // The probes stay below 1.5 seconds, the shortest take. Only 1.4 lies past the end of the
        // 1 second input, and there silence is expected.
        for (double t : {0.25, 0.5, 0.9, 1.4}) {
            auto frame = static_cast<std::size_t>(t * 44100);
            // The input is indexed at its own rate and the take at 44100. For the 22050 Hz input,
            // t = 0.5 is input frame 11025 and output frame 22050, and both should hold 0.8 *
            // 11025 / 66150, about 0.133.
            float expected = t < c.inputSeconds ? input.at(static_cast<std::size_t>(t * c.inputRate), 0) : 0.0f;
            // The tolerance is far wider than one 16-bit step (about 0.00003), which leaves room
            // for rounding and resampling but not for a shift in time or a wrong channel.
            EXPECT_NEAR(sound->at(frame), expected, 2e-3) << t;
        }
    }
}

// Settings are refused at two stages: an unsupported format already stops create(), while a bad
// bit depth passes create() and fails only when recording is prepared or started.
TEST_F(AudioRecorderTest, RefusesSettingsItCannotRecord)
{
    auto out = home() / "take.caf";
    AudioRecorderSettings alac;
    alac.format = 0x616c6163; // 'alac'
    devices::Error error;
    EXPECT_FALSE(AudioRecorder::create(out, alac, &error));
    EXPECT_TRUE(error);

    // 128000 is a bit rate, not a bit depth.
    AudioRecorderSettings rate;
    rate.bitDepth = 128000;
    auto recorder = AudioRecorder::create(out, rate);
    ASSERT_TRUE(recorder);
    EXPECT_FALSE(recorder->prepareToRecord());
    EXPECT_FALSE(recorder->record());
    EXPECT_TRUE(recorder->lastError());
    // Stopping a recorder that never started must be harmless and must not leave an empty file
    // behind.
    recorder->stop();
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(AudioRecorderTest, MetersThePeakOfTheLastInterval)
{
    Sound input;
    input.sampleRate = 44100;
    // The sign flips at each sample, so even a short interval contains the full amplitude. The
    // change of level falls at frame 22050, exactly 0.5 seconds in.
    for (int i = 0; i < 44100; ++i) // half a second at 0.5, then at 0.1
        input.samples.push_back((i % 2 ? -1.0f : 1.0f) * (i < 22050 ? 0.5f : 0.1f));
    writeInput(input);
    auto recorder = AudioRecorder::create(home() / "take.caf", AudioRecorderSettings{});
    // Metering is switched on before record(), so the first interval is already measured from the
    // start of the take.
    recorder->setMeteringEnabled(true);
    ASSERT_TRUE(recorder->record());
    struct Step {
        double advance;
        float peakDb;
    };
    // The steps add up to 0.1, 0.4, 0.5, 0.8, 1.0 and 1.5 seconds. The levels are 20 *
    // log10(amplitude): 0.5 gives -6.02 and 0.1 gives -20. The fourth step covers 0.5 to 0.8 only,
    // so a peak held from the louder half would fail it. The last step lies after the input's end
    // and reads the floor, -160.
    const Step steps[] = {{0.1, -6.02f}, {0.3, -6.02f}, {0.1, -6.02f}, {0.3, -20.0f}, {0.2, -20.0f}, {0.5, -160.0f}};
    for (const auto& s : steps) {
        advance(s.advance);
        recorder->updateMeters();
        EXPECT_NEAR(recorder->peakPower(0), s.peakDb, 0.05);
    }
    // The take is mono, so channel 1 does not exist and reads as silence instead of repeating
    // channel 0.
    EXPECT_EQ(recorder->peakPower(1), -160.0f);
}

TEST_F(AudioRecorderTest, DeletesOnlyItsOwnFile)
{
    writeInput(ramp(44100, 1, 1));
    auto out = home() / "take.caf";
    auto recorder = AudioRecorder::create(out, AudioRecorderSettings{});
    ASSERT_TRUE(recorder->record());
    advance(0.5);
    EXPECT_FALSE(recorder->deleteRecording()); // not while recording
    recorder->stop();
    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_TRUE(recorder->deleteRecording());
    EXPECT_FALSE(std::filesystem::exists(out));
    // The scripted input lies in the same folder and must survive the deletion.
    EXPECT_TRUE(std::filesystem::exists(home() / "input.wav"));
    // With the file already gone, a second deletion reports false.
    EXPECT_FALSE(recorder->deleteRecording());
}

// Keeps the success flag of each finish report in order. An empty list shows that no report came,
// which is what an explicit stop() should lead to.
class FinishLog : public devices::AudioPlayerDelegate {
public:
    void audioPlayerDidFinishPlaying(AudioPlayer&, bool successfully) override { finishes.push_back(successfully); }
    std::vector<bool> finishes;
};

// Turns each callback into a word, so that a test can compare kind, order and number of the events
// with one list. The success flag chooses between "finished" and "failed".
class RecorderLog : public devices::AudioRecorderDelegate {
public:
    void audioRecorderDidFinishRecording(AudioRecorder&, bool successfully) override
    {
        events.push_back(successfully ? "finished" : "failed");
    }
    void audioRecorderBeginInterruption(AudioRecorder&) override { events.push_back("begin"); }
    void audioRecorderEndInterruption(AudioRecorder&) override { events.push_back("end"); }
    std::vector<std::string> events;
};

// The settings of a voice material: AAC, 44.1 kHz, mono, lowest qualities, and a linear PCM bit
// depth that AAC does not use.
AudioRecorderSettings voiceSettings()
{
    AudioRecorderSettings settings;
    settings.format = devices::kAudioFormatMPEG4AAC;
    settings.sampleRate = 44100;
    settings.channels = 1;
    settings.bitDepth = 8;
    settings.quality = devices::AudioQuality::Min;
    settings.sampleRateConverterQuality = devices::AudioQuality::Min;
    return settings;
}

TEST_F(AudioRecorderTest, RecordsAacInAnM4aFileThatPlaysBack)
{
    Sound input = ramp(44100, 1, 3);
    writeInput(input);
    auto out = home() / "20260101120000.m4a";
    auto recorder = AudioRecorder::create(out, voiceSettings());
    ASSERT_TRUE(recorder);
    EXPECT_EQ(recorder->settings().format, devices::kAudioFormatMPEG4AAC);
    EXPECT_EQ(recorder->settings().bitDepth, 8) << "kept as given";
    EXPECT_EQ(recorder->settings().sampleRateConverterQuality, devices::AudioQuality::Min);
    ASSERT_TRUE(recorder->record());
    advance(2);
    recorder->stop();
    ASSERT_FALSE(recorder->lastError()) << recorder->lastError().message;

    const auto bytes = bytesOfFile(out);
    ASSERT_GT(bytes.size(), 8u);
    // An MPEG-4 file opens with a four-byte box size followed by the box type, so the mark sits in
    // bytes 4 to 7. The size check above keeps this range inside the buffer.
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 8), "ftyp") << "an MPEG-4 container";
    auto sound = devices::readSound(out);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->container, Sound::Container::M4a);
    EXPECT_EQ(sound->sampleRate, 44100);
    EXPECT_EQ(sound->channels, 1);
    // AAC adds a little priming at the start; the length and the ramp survive the codec.
    EXPECT_NEAR(sound->duration(), 2.0, 0.1);
    // One second into a 3 second ramp the value is about 0.267. The codec is lossy and shifts the
    // sound slightly, hence a much wider tolerance than for linear PCM.
    EXPECT_NEAR(sound->at(static_cast<std::size_t>(1.0 * 44100)), input.at(44100), 0.05);

    auto player = AudioPlayer::create(bytes);
    ASSERT_TRUE(player);
    auto log = std::make_shared<FinishLog>();
    player->setDelegate(log);
    ASSERT_TRUE(player->play());
    // The duration may be up to 2.1 seconds by the check above, so 2.2 is past the end in any
    // accepted case.
    advance(2.2);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(log->finishes, std::vector<bool>{true});

    // Bytes that only claim to be an MPEG-4 file play nothing.
    auto broken = bytes;
    // Forty bytes keep the "ftyp" mark but cut off the rest, so the player has to decode the data
    // and not just look at its start.
    broken.resize(40);
    devices::Error error;
    EXPECT_FALSE(AudioPlayer::create(broken, &error));
    EXPECT_TRUE(error);
}

TEST_F(AudioRecorderTest, InjectedSystemEventsReachTheDelegate)
{
    writeInput(ramp(44100, 1, 3));
    struct Case {
        std::string name;
        std::function<void(AudioRecorder&)> inject;
        std::vector<std::string> events;
        bool recording;
        bool written;
    };
    // An interruption stops the recording but leaves no file yet, since the take is not finished.
    // A finish writes the file whether it is reported as a success or as a failure.
    const std::vector<Case> cases = {
        {"an interruption pauses", [](AudioRecorder& r) { r.injectInterruptionBegin(); }, {"begin"}, false, false},
        {"its end does not resume",
            [](AudioRecorder& r) {
                r.injectInterruptionBegin();
                r.injectInterruptionEnd();
            },
            {"begin", "end"}, false, false},
        {"the system finishes", [](AudioRecorder& r) { r.injectFinish(); }, {"finished"}, false, true},
        {"the system fails it", [](AudioRecorder& r) { r.injectFinish(false); }, {"failed"}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto out = home() / "take.m4a";
        // The cases share one path, so a file left by an earlier case would make the last check
        // pass wrongly. Removing a file that does not exist is no error.
        std::filesystem::remove(out);
        auto recorder = AudioRecorder::create(out, voiceSettings());
        auto log = std::make_shared<RecorderLog>();
        recorder->setDelegate(log);
        ASSERT_TRUE(recorder->record());
        advance(1);
        c.inject(*recorder);
        EXPECT_EQ(log->events, c.events);
        EXPECT_EQ(recorder->isRecording(), c.recording);
        EXPECT_EQ(std::filesystem::exists(out), c.written);
    }
}

TEST_F(AudioRecorderTest, PlaysSoundsFromBytesOnTheClock)
{
    for (auto container : {Sound::Container::Wav, Sound::Container::Caf}) {
        // The name has no extension and the player sees only bytes, so the container has to be
        // recognised from the content.
        auto path = home() / "sound";
        ASSERT_FALSE(devices::writeSound(path, ramp(8000, 1, 1.5, container)));
        auto player = AudioPlayer::create(bytesOfFile(path));
        ASSERT_TRUE(player);
        auto log = std::make_shared<FinishLog>();
        player->setDelegate(log);
        EXPECT_NEAR(player->duration(), 1.5, 1e-9);
        // Volume is limited to the range's top: 3 becomes 1.
        player->setVolume(3);
        EXPECT_EQ(player->volume(), 1.0f);

        ASSERT_TRUE(player->play());
        advance(1.0);
        EXPECT_NEAR(player->currentTime(), 1.0, 1e-6);
        player->stop();
        // Two more seconds would carry a running player past the end, so an empty log shows that
        // stop() really ended playback and is not reported as a finish.
        advance(2);
        EXPECT_TRUE(log->finishes.empty());
        EXPECT_EQ(player->currentTime(), 0);

        ASSERT_TRUE(player->play());
        // This also checks the rewind: from the start, 1.4 seconds is still inside the 1.5 second
        // sound, whereas resuming at 1.0 would have ended already. The next 0.2 crosses the end
        // and gives exactly one report.
        advance(1.4);
        EXPECT_TRUE(player->isPlaying());
        advance(0.2);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(log->finishes, std::vector<bool>{true});
    }
    devices::Error error;
    EXPECT_FALSE(AudioPlayer::create(foundation::bytesOf("not a sound"), &error));
    EXPECT_TRUE(error);
}

} // namespace

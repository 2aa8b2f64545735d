#pragma once

// The device's audio recorder. Its microphone is a scripted sound file: recording for t seconds
// of the clock (virtual in tests) takes the first t seconds of that file (silence past its end),
// converted to the recorder's sample rate and channel count, and stopping writes them at the
// recorder's path: as linear PCM in a CAF file, or as AAC in an .m4a file encoded through the
// media engine's FFmpeg libraries. Metering reads the same input: the peak and average
// power of each channel over the last metering interval, in dB (0 is full scale, -160 silence).
//
// Tests and the demo inject what the system does to a recorder: an interruption (a call) that
// pauses the recording and its end, and a recording that the system finishes by itself.
//
// A recorder only ever writes and deletes the one file it was made for. Main thread only.
#include "platform/devices/Error.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace devices {

class AudioRecorder;

// Four-character format codes of the recorder's settings.
inline constexpr std::uint32_t kAudioFormatLinearPCM = 0x6c70636d; // 'lpcm'
inline constexpr std::uint32_t kAudioFormatMPEG4AAC = 0x61616320;  // 'aac '

enum class AudioQuality { Min = 0, Low = 0x20, Medium = 0x40, High = 0x60, Max = 0x7f };

struct AudioRecorderSettings {
    std::uint32_t format = kAudioFormatLinearPCM;
    double sampleRate = 44100;
    int channels = 1;
    // Bits per sample of linear PCM: 8, 16, 24 or 32; anything else makes preparing linear PCM
    // fail. AAC keeps it as given and does not use it.
    int bitDepth = 16;
    // The encoder's quality and the sample-rate converter's quality, kept as given.
    AudioQuality quality = AudioQuality::Medium;
    AudioQuality sampleRateConverterQuality = AudioQuality::Medium;
};

class AudioRecorderDelegate {
public:
    virtual ~AudioRecorderDelegate() = default;
    // After a recording is stopped; `successfully` false when the file could not be written.
    virtual void audioRecorderDidFinishRecording(AudioRecorder&, bool /*successfully*/) {}
    // An interruption paused the recording; its end does not resume it.
    virtual void audioRecorderBeginInterruption(AudioRecorder&) {}
    virtual void audioRecorderEndInterruption(AudioRecorder&) {}
};

class AudioRecorder {
public:
    // The input every recorder hears; no input (the default) records silence.
    static void setScriptedInput(std::optional<std::filesystem::path> soundFile);
    static const std::optional<std::filesystem::path>& scriptedInput();

    // Fails (nothing and the error) for a format other than linear PCM or AAC, or an empty path.
    static std::shared_ptr<AudioRecorder> create(std::filesystem::path path, AudioRecorderSettings settings,
        Error* error = nullptr);
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    const AudioRecorderSettings& settings() const { return settings_; }

    void setDelegate(std::weak_ptr<AudioRecorderDelegate> delegate) { delegate_ = std::move(delegate); }
    void setMeteringEnabled(bool enabled) { metering_ = enabled; }
    bool isMeteringEnabled() const { return metering_; }

    // Reads the input and checks the settings; false (with the reason in lastError) when the
    // bit depth of linear PCM is not one of its own or the input cannot be read.
    bool prepareToRecord();
    // Prepares when needed and starts (or resumes after pause) taking the input.
    bool record();
    void pause();
    // Ends the recording, writes the file and tells the delegate.
    void stop();
    // Removes the file; false while recording or when there is none.
    bool deleteRecording();

    bool isRecording() const { return recording_; }
    // Seconds recorded so far; 0 when not recording.
    double currentTime() const;

    // Takes the levels of the input since the last update (or since recording started).
    void updateMeters();
    float peakPower(int channel) const;
    float averagePower(int channel) const;

    const Error& lastError() const { return lastError_; }

    // What the system does: an interruption begins (a running recording pauses and the delegate
    // is told) or ends (the delegate is told); the system finishes the recording by itself (as
    // stop, the delegate told with `successfully`, or with false when the file could not be
    // written).
    void injectInterruptionBegin();
    void injectInterruptionEnd();
    void injectFinish(bool successfully = true);

private:
    AudioRecorder(std::filesystem::path path, AudioRecorderSettings settings);
    double recordedSeconds() const;
    // Writes what was recorded; false when the file could not be written.
    bool finishRecording();
    float inputSample(std::size_t frame, int channel) const;

    std::filesystem::path path_;
    AudioRecorderSettings settings_;
    std::weak_ptr<AudioRecorderDelegate> delegate_;
    bool metering_ = false;
    bool prepared_ = false;
    bool recording_ = false;
    double startedAt_ = 0;  // monotonic time of the last record()
    double banked_ = 0;     // seconds recorded before the last record()
    double meteredTo_ = 0;  // recorded seconds the meters have read up to
    std::vector<float> input_; // the input at the recorder's rate and channels
    std::vector<float> peak_, average_;
    Error lastError_;
};

} // namespace devices

#pragma once

// A thin voice recorder over the device's audio recorder: records 44.1 kHz mono 16-bit linear
// PCM into "myRecord.caf" in the application's home folder, reports the elapsed time and a
// smoothed input level every 0.1 s while recording, and hands the finished file's bytes to its
// delegate. A recording of 1 s or less is deleted when stopped.
//
// It writes and deletes only its two fixed files in the home folder ("myRecord.caf" and the
// second cache "mp3.caf"); the save path it is given is only kept, never written. Main thread.
#include "platform/devices/media/AudioRecorder.h"
#include "platform/foundation/values/Bytes.h"

#include <filesystem>
#include <memory>
#include <string>

namespace foundation {
class Timer;
}

class LumoMp3RecorderDelegate {
public:
    virtual ~LumoMp3RecorderDelegate() = default;
    // Seconds since the start and the smoothed level (0..1).
    virtual void recordingVolume(float /*seconds*/, float /*volume*/) {}
    // The recorded bytes; empty when the recording was too short and deleted.
    virtual void endConvertWithData(const foundation::Bytes& /*data*/) {}
};

class LumoMp3Recorder : public std::enable_shared_from_this<LumoMp3Recorder> {
public:
    static std::shared_ptr<LumoMp3Recorder> initWithDelegate(std::weak_ptr<LumoMp3RecorderDelegate> delegate);
    ~LumoMp3Recorder();
    LumoMp3Recorder(const LumoMp3Recorder&) = delete;
    LumoMp3Recorder& operator=(const LumoMp3Recorder&) = delete;

    static std::filesystem::path cafPath();
    static std::filesystem::path mp3Path();

    void startRecord();
    void stopRecord();
    void cancelRecord();
    bool isRecording() const;

    const std::filesystem::path& path() const { return path_; }
    void setSavePath(std::filesystem::path path) { path_ = std::move(path); }
    void deleteCafCache();
    void deleteMp3Cache();

    const std::shared_ptr<devices::AudioRecorder>& recorder() const { return recorder_; }
    float recordTime() const { return recordTime_; }
    float lowPassResults() const { return lowPassResults_; }

private:
    explicit LumoMp3Recorder(std::weak_ptr<LumoMp3RecorderDelegate> delegate);
    void countVoiceTime();
    void dropTimer();

    std::weak_ptr<LumoMp3RecorderDelegate> delegate_;
    std::filesystem::path path_;
    std::shared_ptr<devices::AudioRecorder> recorder_;
    std::shared_ptr<foundation::Timer> playTimer_;
    float recordTime_ = 0;
    float lowPassResults_ = 0;
};

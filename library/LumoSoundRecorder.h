#pragma once

// The recorder of a voice material: one AAC recording at a time in an .m4a file (44.1 kHz, mono,
// lowest encoder and converter quality) in the documents folder, named after the moment the
// recorder was made ("YYYYMMddHHmmss", week-based year), and a player for it.
//
// It writes and deletes only the file of its current recorder. A stop drops the recorder, so the
// next start writes a new file; the path stays known until removeSoundRecorder deletes the file.
// An interruption stops the recording (the file is written); its end does nothing. Main thread.
#include "platform/devices/media/AudioPlayer.h"
#include "platform/devices/media/AudioRecorder.h"

#include <functional>
#include <memory>
#include <string>

class LumoSoundRecorderDelegate {
public:
    virtual ~LumoSoundRecorderDelegate() = default;
    // After FinishRecording has run.
    virtual void didFinishRecording() {}
};

class LumoSoundRecorder : public devices::AudioRecorderDelegate,
                          public devices::AudioPlayerDelegate,
                          public std::enable_shared_from_this<LumoSoundRecorder> {
public:
    static constexpr const char* kFileNameFormat = "YYYYMMddHHmmss";

    static std::shared_ptr<LumoSoundRecorder> init();
    ~LumoSoundRecorder() override;

    // The recorder, made first when there is none (the session switches to recording). Null
    // when the platform refuses it.
    std::shared_ptr<devices::AudioRecorder> recorder();
    // Starts recording when not recording; the block is kept in every case.
    void startRecorder(std::function<void(const std::string& path)> finishRecording);
    void pauseRecorder();
    // Stops (the recorder then reports the file) and drops the recorder.
    void stopRecorder();
    bool isRecording() const;
    // Deletes the current file and forgets it; drops recorder and player.
    void removeSoundRecorder();
    // Average power of channel 0, in dB.
    float decibels();
    // The session to playback.
    void AVAudioPlayback();
    // Plays the path, else the current file, when no player exists; keeps the block.
    void playsound(const std::string& path, std::function<void()> finishPlaying);
    void pausePlaysound();
    void stopPlaysound();

    const std::string& fileName() const { return fileName_; }
    const std::string& m4aPath() const { return m4aPath_; }
    const std::shared_ptr<devices::AudioRecorder>& currentRecorder() const { return recorder_; }
    const std::shared_ptr<devices::AudioPlayer>& player() const { return player_; }

    std::weak_ptr<LumoSoundRecorderDelegate> delegate;

    void audioRecorderDidFinishRecording(devices::AudioRecorder& recorder, bool successfully) override;
    void audioRecorderBeginInterruption(devices::AudioRecorder& recorder) override;
    void audioPlayerDidFinishPlaying(devices::AudioPlayer& player, bool successfully) override;

private:
    LumoSoundRecorder() = default;

    std::shared_ptr<devices::AudioRecorder> recorder_;
    std::shared_ptr<devices::AudioPlayer> player_;
    std::string fileName_;
    std::string m4aPath_;
    std::function<void(const std::string&)> FinishRecording;
    std::function<void()> FinishPlaying;
};

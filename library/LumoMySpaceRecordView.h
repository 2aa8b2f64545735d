#pragma once

// The voice control of a voice material: one round button records, stops, plays the recording
// back and stops the playback; "重录" discards the recording after a question. The states are
// empty, recording, recorded and playing; the button's selected flag set means idle.
//
// While recording the screen is kept awake and a 0.1 s timer (default run-loop mode only, so it
// pauses while the form is dragged) shows the time since the start. The recorded length is read
// from the recorder's own clock when the recording stops, so a recording made while the form was
// dragged keeps its true length. A recording stops on a tap, on the stop-record notification, on
// entering the background and on an interruption; a playback on a tap, on the stop-playback
// notification and at the end of the file. A player that cannot be made for the file leaves the
// control in its recorded state. The finished file's path goes to recordingDataCallBack; the
// file is deleted only by discarding. Main thread only.
#include "library/LumoSoundRecorder.h"

#include "platform/devices/media/AudioPlayer.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/time/Date.h"
#include "platform/foundation/values/Bytes.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <string>

namespace foundation {
class Timer;
}
namespace kit {
class AlertController;
class Button;
class ImageView;
class Label;
} // namespace kit
class LumoRecordingButton;

inline constexpr const char* NotificationMySpaceRecordingViewAudioStopPlaying
    = "NotificationMySpaceRecordingViewAudioStopPlaying";
inline constexpr const char* NotificationMySpaceStopRecordBackgound = "NotificationMySpaceStopRecordBackgound";

class LumoMySpaceRecordView : public kit::View,
                              public LumoSoundRecorderDelegate,
                              public devices::AudioPlayerDelegate {
public:
    static constexpr const char* kStartRecordIcon = "myspace_start_record";
    static constexpr const char* kRecordingIcon = "myspace_recording";
    static constexpr const char* kStopRecordingIcon = "myspace_stop_recording";
    static constexpr const char* kVoiceImage = "myspace_voice_05";
    static constexpr double kTick = 0.1;

    // The control of the size: "点击录音" shown, no recording, "重录" hidden.
    static std::shared_ptr<LumoMySpaceRecordView> initWithSize(kit::Size size);
    // A 100 x 140 control.
    static std::shared_ptr<LumoMySpaceRecordView> init();
    explicit LumoMySpaceRecordView(const kit::Rect& frame);
    ~LumoMySpaceRecordView() override;

    // Makes the round button and starts observing the stop notifications.
    void show();
    // The round button's action.
    void recording();
    void setRerecordingButton(bool show);
    void setRecordingAnimation(bool show);
    // Asks whether to discard the recording.
    void reRecording();
    // The answer to that question: index 1 ("确定") discards.
    void alertClickedButtonAtIndex(long index);
    void notificationStopAudioPlayer();
    void notificationStopRecoder();

    std::function<void(const std::string& path, const foundation::Bytes& data, bool hasRecording)> recordingDataCallBack;
    std::function<void()> resetRecordCallBack;

    const std::shared_ptr<LumoRecordingButton>& recordingButton() const { return recordingButton_; }
    const std::shared_ptr<kit::ImageView>& recordingButtonImageView() const { return recordingButtonImageView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::ImageView>& recordingAnimationImageView() const { return recordingAnimationImageView_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::Button>& reRecordingButton() const { return reRecordingButton_; }
    const std::shared_ptr<LumoSoundRecorder>& soundRecorder() const { return soundRecorder_; }
    const std::shared_ptr<devices::AudioPlayer>& audioPlayer() const { return audioPlayer_; }
    const std::string& audioFilePath() const { return audioFilePath_; }
    double audioPlayingTime() const { return audioPlayingTime_; }
    double recrodingTime() const { return recrodingTime_; }
    const std::string& recordingTimeEndText() const { return recordingTimeEndText_; }
    const std::string& iconName() const { return iconName_; }
    bool isRecording() const { return soundRecorder_ && soundRecorder_->isRecording(); }
    bool isPlaying() const { return audioPlayer_ && audioPlayer_->isPlaying(); }
    bool hasTimer() const { return recrodingTimer_ != nullptr; }

    // "H:mm:ss" of whole seconds.
    static std::string timeText(double seconds);

    void didFinishRecording() override;
    void audioPlayerDidFinishPlaying(devices::AudioPlayer& player, bool successfully) override;

private:
    std::shared_ptr<LumoMySpaceRecordView> self();
    double scale() const;
    void setIcon(const char* name);
    void startRecording();
    void stopRecording();
    // What every stop of a recording does after the recorder stopped.
    void showRecorded(double length);
    void startPlayback();
    void stopPlayback();
    void startTimer();
    void dropTimer();
    void calculateAudioTime();
    void discard();
    void setInitialButtonLook();

    std::shared_ptr<LumoRecordingButton> recordingButton_;
    std::shared_ptr<kit::ImageView> recordingButtonImageView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::ImageView> recordingAnimationImageView_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Button> reRecordingButton_;
    std::shared_ptr<kit::AlertController> alert_;
    std::shared_ptr<LumoSoundRecorder> soundRecorder_;
    std::shared_ptr<devices::AudioPlayer> audioPlayer_;
    std::shared_ptr<foundation::Timer> recrodingTimer_;
    std::string audioFilePath_;
    foundation::Bytes audioData_;
    double recrodingTime_ = 0;
    double audioPlayingTime_ = 0;
    std::string recordingTimeText_;
    std::string recordingTimeEndText_;
    foundation::Date startRecordingDate_;
    std::string iconName_;
    bool observing_ = false;
};

#pragma once

// A self-contained tap-to-record panel around the round recording button. Holding the button
// records voice through LumoMp3Recorder while a level picture shows the input level and the time
// since the press ("m:ss"); releasing stops. A press shorter than a second reads
// kTooShortText and holds nothing (the recorder deletes its file). Once a recording is held, a
// press plays it back through the device's audio player with the ring running for its length,
// and the re-record button ("重录") drops it and starts over.
//
// The panel holds the recorder, its timer and the player; it tells its delegate (held weakly)
// of each press and release. Main thread only.
#include "media/players/LumoMp3Recorder.h"
#include "media/players/LumoRecordingButton.h"

#include "platform/devices/media/AudioPlayer.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>
#include <optional>
#include <string>

class LumoRecordingDelegate {
public:
    virtual ~LumoRecordingDelegate() = default;
    virtual void recordTouchDownButton(LumoRecordingButton& /*button*/) {}
    virtual void recordTouchUpButton(LumoRecordingButton& /*button*/) {}
};

class LumoRecordingView : public kit::View, public LumoMp3RecorderDelegate {
public:
    static constexpr const char* kPromptText = "点击录音";
    static constexpr const char* kTooShortText = "录音时间太短";
    static constexpr const char* kReRecordTitle = "重录";

    // A panel of the given frame; the re-record button sits at the bottom centre of that frame.
    static std::shared_ptr<LumoRecordingView> initWithFrame(const kit::Rect& frame);
    explicit LumoRecordingView(const kit::Rect& frame);
    ~LumoRecordingView() override;

    void setDelegate(std::weak_ptr<LumoRecordingDelegate> delegate) { delegate_ = std::move(delegate); }

    // The button's actions (touch-down and touch-up-inside) and the re-record button's.
    void recordTouchDownAction();
    void recordCancelButton();
    void reReCordAction();

    // The recorder's reports.
    void recordingVolume(float seconds, float volume) override;
    void endConvertWithData(const foundation::Bytes& data) override;

    // The level picture's name for a level (0..1): "voice_0N.png", N from 1 to 5.
    static std::string levelImageName(float volume);
    // Seconds as the time label shows them: "m:ss".
    static std::string formatDuration(double seconds);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::ImageView>& timeImageView() const { return timeImageView_; }
    const std::string& timeImageName() const { return timeImageName_; }
    const std::shared_ptr<LumoRecordingButton>& recordButton() const { return recordButton_; }
    const std::shared_ptr<kit::ImageView>& imgInButton() const { return imgInButton_; }
    const std::string& imgInButtonName() const { return imgInButtonName_; }
    const std::shared_ptr<kit::Button>& reRecordingButton() const { return reRecordingButton_; }
    const std::shared_ptr<LumoMp3Recorder>& mp3() const { return mp3_; }
    const std::shared_ptr<devices::AudioPlayer>& playMyRecord() const { return playMyRecord_; }
    // The held recording; none before the first recording of a second or more.
    const std::optional<foundation::Bytes>& dataVioce() const { return dataVioce_; }
    double recordTimes() const { return recordTicks_ / 10.0; }
    const std::string& recordingTime() const { return recordingTime_; }

private:
    void build();
    void countVoiceTime();
    void dropTimer();
    void setInButtonImage(std::string name);
    void setTitleText(const std::string& text);
    void showWhiteButton();

    std::weak_ptr<LumoRecordingDelegate> delegate_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::ImageView> timeImageView_;
    std::string timeImageName_;
    std::shared_ptr<LumoRecordingButton> recordButton_;
    std::shared_ptr<kit::ImageView> imgInButton_;
    std::string imgInButtonName_;
    std::shared_ptr<kit::Button> reRecordingButton_;
    std::shared_ptr<foundation::Timer> recordTime_;
    // Whole tenths counted by the panel's timer, so ten ticks make exactly one second.
    long recordTicks_ = 0;
    std::optional<double> startCountDate_;
    std::string recordingTime_;
    std::optional<foundation::Bytes> dataVioce_;
    std::shared_ptr<LumoMp3Recorder> mp3_;
    std::shared_ptr<devices::AudioPlayer> playMyRecord_;
};

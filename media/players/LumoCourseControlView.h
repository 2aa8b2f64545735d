#pragma once

// The inline audio player of the system: a bar with a round play/pause button, a progress
// slider and the text "position / duration". It plays a network address or a local file (a
// downloaded copy, whose path it asks for at tap time) through its own player, shows a
// spinning ring while the media opens, follows the position once a second and seeks with the
// slider. NotificationCourseDetailsAudioStopPlaying stops every bar at once.
//
// Guarantees beyond the plain flow:
// - a bar opens its media at most once at a time: a tap while the media opens starts no second
//   opening, and a stop while it opens cancels it;
// - stopping (the notification or removeAVPlayer) also shows the play picture (isPlaying NO);
// - with a duration of 0 the slider stays at 0;
// - the time observer, the end-of-play observer and the asynchronous opening never keep a bar
//   alive that its owner let go; a released bar drops its player.
//
// Failures end in a toast and the play picture. Main thread only.
#include "platform/devices/media/Player.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class Button;
class Control;
class ImageView;
class Label;
class Slider;
} // namespace kit

class LumoCourseControlView;

// Told of taps on a bar and of its media becoming ready. Both operations are optional: an
// implementation says which ones it answers.
class LumoCourseControlViewDelegate {
public:
    virtual ~LumoCourseControlViewDelegate() = default;

    // The play button was tapped (sent before the bar acts).
    virtual bool answersClickWithIndex() const { return false; }
    virtual void clickWithCourseControlView(LumoCourseControlView&, long /*index*/) {}
    // The media became ready to play.
    virtual bool answersClick() const { return false; }
    virtual void clickWithCourseControlView(LumoCourseControlView&) {}
};

class LumoCourseControlView : public kit::View {
public:
    static constexpr const char* kStopNotification = "NotificationCourseDetailsAudioStopPlaying";
    static constexpr int kPlayButtonTag = 1001;
    static constexpr const char* kRotationAnimationKey = "rotationAnimation";

    // A bar of the size at (0, 0); the view type says where the duration comes from once the
    // media is ready: 1 and 3 from the media, 2 keeps the caller's.
    static std::shared_ptr<LumoCourseControlView> initWithSize(kit::Size size, unsigned viewType);
    static std::shared_ptr<LumoCourseControlView> initWithSize(kit::Size size) { return initWithSize(size, 3); }

    LumoCourseControlView(const kit::Rect& frame, unsigned viewType);
    ~LumoCourseControlView() override;

    double currentTime() const { return currentTime_; }
    // Refreshes the text when the value differs.
    void setCurrentTime(double seconds);
    bool isPlaying() const { return isPlaying_; }
    // The button's picture follows; a player plays or pauses.
    void setIsPlaying(bool playing);
    bool isControlEnable() const { return isControlEnable_; }
    // Enables or disables the slider.
    void setIsControlEnable(bool enable);
    const std::string& mediaURLString() const { return mediaURLString_; }
    void setMediaURLString(std::string address) { mediaURLString_ = std::move(address); }
    bool isDownloaded() const { return isDownloaded_; }
    void setIsDownloaded(bool downloaded) { isDownloaded_ = downloaded; }
    double videoDuration() const { return videoDuration_; }
    // Stores the duration and refreshes the text.
    void setVideoDuration(double seconds);
    double durationTimeInterval() const { return durationTimeInterval_; }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { cornerRadius_ = radius; }
    unsigned viewType() const { return viewType_; }
    long index() const { return index_; }
    void setIndex(long index) { index_ = index; }
    std::shared_ptr<LumoCourseControlViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoCourseControlViewDelegate>& delegate) { delegate_ = delegate; }
    // The local playable path of a downloaded copy, or nothing.
    using DecryptCallback = std::function<std::optional<std::string>()>;
    void setDecryptDownloadedFileCallback(DecryptCallback callback) { decrypt_ = std::move(callback); }

    // Kept for callers that set them; the bar itself never calls them.
    std::function<void()> clickHandle;
    std::function<void(double)> slideHandle;
    std::function<void(double)> timeCallBack;
    // Does nothing.
    void showWithClickHandle(std::function<void()> /*click*/, std::function<void(double)> /*slide*/) { }

    const std::shared_ptr<devices::Player>& videoPlayer() const { return videoPlayer_; }
    const std::shared_ptr<devices::PlayerItem>& item() const { return item_; }
    // True from the start of an opening until the media answered (or the opening was cancelled).
    bool isOpening() const { return opening_ != 0; }

    const std::shared_ptr<kit::Button>& playButton() const { return playButton_; }
    const std::shared_ptr<kit::ImageView>& loadingImageView() const { return loadingImageView_; }
    const std::shared_ptr<kit::Slider>& playSlider() const { return playSlider_; }
    const std::shared_ptr<kit::Label>& playProgressLabel() const { return playProgressLabel_; }

    // The actions of the button and the slider.
    void playButtonAction(kit::Control& sender);
    void slideAction(kit::Control& sender);
    void moveEndAction(kit::Control& sender);
    // Moves the slider (0 to 1) and the position with it.
    void setSlideValue(double value);
    // Continues an opening once the asset has loaded its keys.
    void playAsset(const std::shared_ptr<devices::URLAsset>& asset, const std::vector<std::string>& keys);
    void moviePlayDidEnd();
    // Drops the player and its item (pausing first); the next tap opens the media again.
    void removeAVPlayer();

    // "m:ss"-style texts: "1:02:05" with hours, else "01:05".
    static std::string getTimeString(double seconds);

private:
    void buildParts();
    void updateProgressText();
    void itemStatusChanged(devices::PlayerItem::Status status);
    // The player's rate is watched but its changes change nothing: play and pause are shown by
    // isPlaying alone, which taps, the item's status and owners set.
    void rateChanged(double /*rate*/) { }
    void startLoading();
    void stopLoading();
    void fail(const std::string& message);

    double currentTime_ = 0;
    bool isPlaying_ = false;
    bool isControlEnable_ = true;
    std::string mediaURLString_;
    bool isDownloaded_ = false;
    double videoDuration_ = 0;
    double durationTimeInterval_ = 0;
    double cornerRadius_ = 0;
    unsigned viewType_ = 3;
    long index_ = 0;
    std::weak_ptr<LumoCourseControlViewDelegate> delegate_;
    DecryptCallback decrypt_;

    std::shared_ptr<kit::Button> playButton_;
    std::shared_ptr<kit::ImageView> loadingImageView_;
    std::shared_ptr<kit::Slider> playSlider_;
    std::shared_ptr<kit::Label> playProgressLabel_;

    std::shared_ptr<devices::Player> videoPlayer_;
    std::shared_ptr<devices::PlayerItem> item_;
    devices::ObserverToken statusToken_ = 0;
    devices::ObserverToken rateToken_ = 0;
    devices::ObserverToken timeObserver_ = 0;
    foundation::NotificationCenter::Token endToken_ = 0;
    foundation::NotificationCenter::Token stopToken_ = 0;
    // The number of the opening under way, 0 when none; a stop moves it on.
    std::uint64_t opening_ = 0;
    std::uint64_t lastOpening_ = 0;
};

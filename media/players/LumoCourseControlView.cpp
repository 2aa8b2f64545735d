/*
 * Plays one audio source behind a button, a slider and a time text. A tap flips the playing state
 * and, when no item exists yet, loads the asset in the background; the answer returns to the main
 * queue, where playAsset builds the item, the player and their observers. The item's status then
 * ends the spinner and settles the playing state and the duration. While playing, the periodic
 * observer moves the slider and the text; dragging the slider goes the other way and seeks.
 * removeAVPlayer undoes all of this, and the next tap starts from the beginning.
 */
#include "media/players/LumoCourseControlView.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/text/Strings.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/controls/Slider.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// Loaded before playback so that playAsset can check its status and call isPlayable() without
// waiting for the media.
constexpr const char* kPlayableKey = "playable";
constexpr kit::Color kPlayedTrack = kit::Color::rgb(21, 139, 224);
constexpr kit::Color kRestTrack = kit::Color::rgb(182, 182, 182);
constexpr kit::Color kTotalColor = kit::Color::rgb(153, 153, 153);

void toast(std::string_view text) { LumoCommonMethod::alertDisappearMessage(text); }

} // namespace

std::shared_ptr<LumoCourseControlView> LumoCourseControlView::initWithSize(kit::Size size, unsigned viewType)
{
    return std::make_shared<LumoCourseControlView>(kit::Rect{kit::Point{0, 0}, size}, viewType);
}

LumoCourseControlView::LumoCourseControlView(const kit::Rect& frame, unsigned viewType)
    : kit::View(frame), viewType_(viewType)
{
    buildParts();
    // lifetime().weak() can be used here in the constructor, where shared_from_this() cannot yet.
    // Passing this as the owner lets the destructor remove the observer through
    // removeObservers(this).
    stopToken_ = foundation::NotificationCenter::defaultCenter().addObserver(kStopNotification,
        foundation::bindWeak(lifetime().weak(), [this](const foundation::Notification&) { removeAVPlayer(); }), {},
        this);
}

LumoCourseControlView::~LumoCourseControlView()
{
    removeAVPlayer();
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

// Lays the bar out from its bounds at construction. A height of 40 gives a button side of 30 and a
// corner radius of 15, which makes the button a circle.
void LumoCourseControlView::buildParts()
{
    const double h = bounds().height();
    const double side = h - 10;

    playButton_ = std::make_shared<kit::Button>(kit::Rect{5, 5, side, side});
    playButton_->layer().setCornerRadius(side * 0.5);
    playButton_->setBackgroundImage(LumoBundleImage::named("course_play.png"));
    playButton_->setTag(kPlayButtonTag);
    playButton_->addAction(kit::ControlEvent::TouchUpInside,
        foundation::bindWeak(lifetime().weak(), [this](kit::Control& sender) { playButtonAction(sender); }), this);
    addSubview(playButton_);

    loadingImageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, side, side});
    loadingImageView_->setImage(LumoBundleImage::named("loading.png"));
    loadingImageView_->setHidden(true);
    // As a child of the button with the same side, the ring covers the button exactly while media
    // opens.
    playButton_->addSubview(loadingImageView_);

    playSlider_ = std::make_shared<kit::Slider>();
    playSlider_->setMinimumTrackTintColor(kPlayedTrack);
    playSlider_->setMaximumTrackTintColor(kRestTrack);
    playSlider_->setThumbImage(LumoBundleImage::named("grassroots_slider"));
    playSlider_->addAction(kit::ControlEvent::TouchUpInside,
        foundation::bindWeak(lifetime().weak(), [this](kit::Control& sender) { moveEndAction(sender); }), this);
    playSlider_->addAction(kit::ControlEvent::ValueChanged,
        foundation::bindWeak(lifetime().weak(), [this](kit::Control& sender) { slideAction(sender); }), this);
    addSubview(playSlider_);

    playProgressLabel_ = std::make_shared<kit::Label>();
    playProgressLabel_->setFont(graphics::Font::system(10));
    // The zero text is set and sized first because the slider width below is computed from this
    // label's width.
    playProgressLabel_->setText("00:00 / 00:00");
    playProgressLabel_->sizeToFit();
    addSubview(playProgressLabel_);

    // The slider takes the room between the button and the text, as wide as the text is now.
    const double sliderWidth = bounds().width() - side - playProgressLabel_->frame().width() - 25;
    const auto& button = *playButton_;
    // The 25 in the width covers the margins: 5 left of the button, 5 between button and slider,
    // 10 between slider and text, 5 at the right edge. With a bar of 320, a side of 30 and a text
    // of 70, the slider is 195 wide and runs from 40 to 235, and the text starts at 245.
    playSlider_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.left().equalTo(button, kit::LayoutAttribute::Right).offset(5);
        make.width().equalTo(sliderWidth);
        make.centerY().equalTo(*this);
    });
    playProgressLabel_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.centerY().equalTo(*this);
        make.right().equalTo(*this).offset(-5);
        make.height().equalTo(20);
    });
}

void LumoCourseControlView::setCurrentTime(double seconds)
{
    if (seconds == currentTime_)
        return;
    currentTime_ = seconds;
    updateProgressText();
}

// Without a player only the flag and the picture change, which is what happens on the first tap,
// before the media has opened.
void LumoCourseControlView::setIsPlaying(bool playing)
{
    isPlaying_ = playing;
    playButton_->setBackgroundImage(LumoBundleImage::named(playing ? "course_pause.png" : "course_play.png"));
    if (!videoPlayer_)
        return;
    if (playing)
        videoPlayer_->play();
    else
        videoPlayer_->pause();
}

void LumoCourseControlView::setIsControlEnable(bool enable)
{
    isControlEnable_ = enable;
    playSlider_->setEnabled(enable);
}

void LumoCourseControlView::setVideoDuration(double seconds)
{
    videoDuration_ = seconds;
    updateProgressText();
}

// Runs in a fixed order: delegate first, then the local path, then the toggle, and an opening only
// if none exists or is under way.
void LumoCourseControlView::playButtonAction(kit::Control&)
{
    if (const auto delegate = delegate_.lock(); delegate && delegate->answersClickWithIndex()) {
        // Remembered before the call because the delegate may change isPlaying_. If the bar was
        // playing, the tap ends here and pausing is left to the delegate.
        const bool wasPlaying = isPlaying_;
        delegate->clickWithCourseControlView(*this, index_);
        if (wasPlaying)
            return;
    }
    // Asked again on each tap that gets this far, replacing any address set earlier; a missing
    // callback or path leaves the address empty, which ends in the toast below.
    if (isDownloaded_)
        mediaURLString_ = decrypt_ ? decrypt_().value_or("") : "";
    setIsPlaying(!isPlaying_);
    if (mediaURLString_.empty()) {
        toast(LumoLocalizedString::localized("无播放资源"));
        return;
    }
    // Opened before, or opening now: the toggle above played or paused it.
    if (item_ || opening_)
        return;

    startLoading();
    // Each opening gets a new number so that a late answer can be told apart. If opening 1 is
    // stopped and a new tap starts opening 2, the answer to 1 finds opening_ at 2 and is dropped.
    const std::uint64_t opening = opening_ = ++lastOpening_;
    auto asset = devices::URLAsset::create(mediaURLString_, false);
    // The bar stays alive until the answer has been handed to the main queue and looked at; the
    // reference moves on with the answer, so the bar is never let go off the main thread.
    auto self = std::static_pointer_cast<LumoCourseControlView>(shared_from_this());
    // The completion may run off the main thread, so it touches no member of the bar and only
    // passes the answer on. shared_from_this() above requires a bar owned by a shared_ptr, as
    // initWithSize returns.
    asset->loadValuesAsynchronously({kPlayableKey}, [self = std::move(self), asset, opening]() mutable {
        foundation::DispatchQueue::main().async([self = std::move(self), asset, opening] {
            if (self->opening_ != opening)
                return; // stopped while it opened
            self->opening_ = 0;
            self->playAsset(asset, {kPlayableKey});
        });
    });
}

// Both checks come before item_ is assigned, so a failed first opening leaves no item behind and
// the next tap can try again.
void LumoCourseControlView::playAsset(const std::shared_ptr<devices::URLAsset>& asset, const std::vector<std::string>& keys)
{
    for (const auto& key : keys) {
        devices::Error error;
        if (asset->statusOfValue(key, &error) == devices::KeyValueStatus::Failed) {
            fail(error.message);
            return;
        }
    }
    if (!asset->isPlayable()) {
        fail(LumoLocalizedString::localized("音频播放失败"));
        return;
    }

    // The token belongs to the old item, so it must be removed before item_ is replaced.
    if (item_ && statusToken_)
        item_->removeStatusObserver(statusToken_);
    item_ = devices::PlayerItem::create(asset);
    statusToken_ = item_->observeStatus(
        foundation::bindWeak(lifetime().weak(), [this](devices::PlayerItem::Status status) { itemStatusChanged(status); }),
        true);
    // An existing player is kept and given the new item further down; a new one is created with
    // the item already in place.
    if (!videoPlayer_)
        videoPlayer_ = devices::Player::create(item_);
    if (rateToken_)
        videoPlayer_->removeRateObserver(rateToken_);
    rateToken_ = videoPlayer_->observeRate(
        foundation::bindWeak(lifetime().weak(), [this](double rate) { rateChanged(rate); }));
    if (videoPlayer_->currentItem() != item_)
        videoPlayer_->replaceCurrentItem(item_);

    // One tick per second of media time. At 50 s of a 200 s duration the slider gets 0.25, and
    // setSlideValue turns that back into 50 s for the text; an unknown duration of 0 avoids the
    // division.
    timeObserver_ = videoPlayer_->addPeriodicTimeObserver(devices::MediaTime{1, 1},
        foundation::bindWeak(lifetime().weak(), [this](devices::MediaTime time) {
            setSlideValue(videoDuration_ > 0 ? time.seconds() / videoDuration_ : 0);
        }));

    videoPlayer_->play();
    // Filtered by the current item so that another bar's media reaching its end does not pause
    // this one.
    endToken_ = foundation::NotificationCenter::defaultCenter().addObserver(
        devices::PlayerItem::DidPlayToEndTimeNotification,
        foundation::bindWeak(lifetime().weak(), [this](const foundation::Notification&) { moviePlayDidEnd(); }),
        foundation::NotificationObject(videoPlayer_->currentItem()), this);
}

// Settles the bar after an opening: each status ends the spinner, and only ReadyToPlay enables the
// slider and tells the delegate.
void LumoCourseControlView::itemStatusChanged(devices::PlayerItem::Status status)
{
    using Status = devices::PlayerItem::Status;
    switch (status) {
    case Status::Unknown:
        setIsPlaying(false);
        break;
    case Status::ReadyToPlay: {
        setIsPlaying(true);
        setIsControlEnable(true);
        // Types 1 and 3 take the asset's duration, while type 2 keeps the one set by the caller
        // and copies it to durationTimeInterval_. Other types leave both values untouched.
        if (viewType_ >= 1 && viewType_ <= 3) {
            const double duration = viewType_ == 2 ? videoDuration_ : item_->asset()->duration().seconds();
            durationTimeInterval_ = duration;
            setVideoDuration(duration);
        }
        if (const auto delegate = delegate_.lock(); delegate && delegate->answersClick())
            delegate->clickWithCourseControlView(*this);
        break;
    }
    case Status::Failed:
        setIsPlaying(false);
        toast(item_->error().message);
        break;
    }
    stopLoading();
}

// Shows the dragged position at once and seeks to it; a slider at 0.5 with a duration of 120 s
// gives 60 s. Playback starts when the seek reports back, even if the bar was paused.
void LumoCourseControlView::slideAction(kit::Control&)
{
    setCurrentTime(playSlider_->value() * videoDuration_);
    if (!videoPlayer_)
        return;
    const std::int32_t timescale = item_ ? item_->duration().timescale : 0;
    videoPlayer_->seekToTime(devices::MediaTime::fromSeconds(currentTime_, timescale),
        foundation::bindWeak(lifetime().weak(), [this](bool) {
            if (videoPlayer_)
                videoPlayer_->play();
            setIsPlaying(true);
        }));
}

void LumoCourseControlView::moveEndAction(kit::Control&)
{
    setCurrentTime(playSlider_->value() * videoDuration_);
    // A player already at rate 0 is left alone, so the picture changes only when something was
    // running.
    if (videoPlayer_ && videoPlayer_->rate() > 0) {
        setIsPlaying(false);
        videoPlayer_->pause();
    }
}

void LumoCourseControlView::setSlideValue(double value)
{
    playSlider_->setValue(static_cast<float>(value), true);
    setCurrentTime(videoDuration_ * value);
}

void LumoCourseControlView::moviePlayDidEnd()
{
    if (videoPlayer_)
        videoPlayer_->pause();
}

// Can be called repeatedly and with nothing open: each token and pointer is tested first and
// cleared afterwards. The destructor and the stop notification both come through here.
void LumoCourseControlView::removeAVPlayer()
{
    if (opening_) {
        // Zero matches no opening number, so an answer still on its way is ignored.
        opening_ = 0;
        stopLoading();
    }
    auto& center = foundation::NotificationCenter::defaultCenter();
    if (endToken_) {
        center.removeObserver(endToken_);
        endToken_ = 0;
    }
    if (item_ && statusToken_)
        item_->removeStatusObserver(statusToken_);
    statusToken_ = 0;
    // Observers are removed while the player that issued their tokens still exists.
    if (videoPlayer_) {
        if (timeObserver_)
            videoPlayer_->removeTimeObserver(timeObserver_);
        if (rateToken_)
            videoPlayer_->removeRateObserver(rateToken_);
        videoPlayer_->pause();
    }
    timeObserver_ = 0;
    rateToken_ = 0;
    item_.reset();
    // Released before the picture is reset, so setIsPlaying below finds no player to act on.
    videoPlayer_.reset();
    // A stopped bar shows the play picture.
    if (isPlaying_ && playButton_)
        setIsPlaying(false);
}

void LumoCourseControlView::updateProgressText()
{
    const std::string current = getTimeString(currentTime_);
    const std::string total = "/ " + getTimeString(videoDuration_);
    const std::string text = current + " " + total;
    graphics::AttributedString attributed(text);
    // The range counts UTF-16 units and skips the position and one space. For "01:05 / 03:20" it
    // starts at 6 and is 7 long, so the slash and the total turn grey.
    attributed.addAttributes(graphics::TextAttributes{.foregroundColor = kTotalColor},
        graphics::Range{foundation::utf16Length(current) + 1, foundation::utf16Length(total)});
    playProgressLabel_->setAttributedText(std::move(attributed));
}

// Cuts fractions off instead of rounding: 3725.9 becomes 1 h, 2 min, 5 s and reads "1:02:05", and
// 59.9 reads "00:59".
std::string LumoCourseControlView::getTimeString(double seconds)
{
    const long hours = static_cast<long>(seconds / 3600);
    seconds -= static_cast<double>(hours) * 3600;
    const long minutes = static_cast<long>(seconds / 60);
    seconds -= static_cast<double>(minutes) * 60;
    const long secs = static_cast<long>(seconds);
    char buffer[48];
    if (hours >= 1)
        std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", hours, minutes, secs);
    else
        std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", minutes, secs);
    return buffer;
}

void LumoCourseControlView::startLoading()
{
    // One full turn takes 3 s, and the huge repeat count keeps it turning until stopLoading
    // removes the animation by its key.
    kit::LayerAnimation rotation;
    rotation.keyPath = "transform.rotation.z";
    rotation.toValue = 2 * std::numbers::pi;
    rotation.duration = 3;
    rotation.cumulative = true;
    rotation.repeatCount = FLT_MAX;
    loadingImageView_->layer().addAnimation(std::move(rotation), kRotationAnimationKey);
    loadingImageView_->setHidden(false);
}

void LumoCourseControlView::stopLoading()
{
    loadingImageView_->layer().removeAnimation(kRotationAnimationKey);
    loadingImageView_->setHidden(true);
}

// Setting isPlaying to false also takes back the toggle that playButtonAction made before the
// opening.
void LumoCourseControlView::fail(const std::string& message)
{
    stopLoading();
    toast(message);
    setIsPlaying(false);
}

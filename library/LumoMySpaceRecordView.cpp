/*
 * Runs a voice recording control in which one round button records, stops, plays and stops again,
 * with a time text above it and a button to start over. show() must build the round button before
 * the control can be used. The button's selected flag is the shared state: selected means at rest,
 * unselected means recording or playing. audioFilePath_ tells whether there is a recording yet,
 * and one timer serves both recording and playback. Stops by tap, by notification and by the
 * recorder itself lead to showRecorded, and discard returns to the start.
 */
#include "library/LumoMySpaceRecordView.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "media/players/LumoRecordingButton.h"

#include "platform/devices/media/AudioSession.h"
#include "platform/foundation/files/FileReader.h"
#include "platform/foundation/loop/Timer.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/overlays/AlertController.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr graphics::Color kButtonColor = graphics::Color::rgb(21, 139, 224);
constexpr graphics::Color kRingBackColor = graphics::Color::rgb(229, 229, 229);
constexpr graphics::Color kGreyText = graphics::Color::rgb(153, 153, 153);
constexpr graphics::Color kRerecordTitle = graphics::Color::rgb(11, 139, 223);
constexpr double kButtonSide = 88;
constexpr double kVoiceWidth = 150;
constexpr double kVoiceHeight = 20;
constexpr double kRerecordWidth = 60;
constexpr double kRerecordHeight = 25;
// 209,715,200 bytes; startPlayback passes it as the limit because the file is read whole into
// memory.
constexpr std::uintmax_t kMaxPlaybackBytes = 200ull * 1024 * 1024;

std::string recordLocalized(std::string_view text) { return LumoLocalizedString::localized(text); }

} // namespace

// The first call finds no button to hide and creates nothing; the second creates the title label.
// The round button comes only with show().
std::shared_ptr<LumoMySpaceRecordView> LumoMySpaceRecordView::initWithSize(kit::Size size)
{
    auto view = std::make_shared<LumoMySpaceRecordView>(kit::Rect{0, 0, size.width, size.height});
    view->setRerecordingButton(false);
    view->setRecordingAnimation(false);
    return view;
}

std::shared_ptr<LumoMySpaceRecordView> LumoMySpaceRecordView::init() { return initWithSize({100, 140}); }

LumoMySpaceRecordView::LumoMySpaceRecordView(const kit::Rect& frame)
    : kit::View(frame)
{
    setBackgroundColor(graphics::Color::white());
}

// The observers are registered under this pointer, so they must be removed before it dies. The
// repeating timer holds only a weak reference and would go on ticking for nothing if it were not
// invalidated.
LumoMySpaceRecordView::~LumoMySpaceRecordView()
{
    if (observing_)
        foundation::NotificationCenter::defaultCenter().removeObservers(this);
    if (recrodingTimer_)
        recrodingTimer_->invalidate();
    if (audioPlayer_)
        audioPlayer_->stop();
}

// Needs the view to be owned by a shared_ptr already, so it cannot be used in the constructor or
// the destructor.
std::shared_ptr<LumoMySpaceRecordView> LumoMySpaceRecordView::self()
{
    return std::static_pointer_cast<LumoMySpaceRecordView>(shared_from_this());
}

// Sizes are laid out for a screen 375 points wide: at 414 the factor is 1.104 and the 88 point
// button becomes about 97.2.
double LumoMySpaceRecordView::scale() const { return kit::Screen::main().bounds().width() / 375.0; }

std::string LumoMySpaceRecordView::timeText(double seconds)
{
    const auto whole = static_cast<long long>(std::max(0.0, std::floor(seconds + 1e-3)));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

// The name is stored even before show() has created the image view.
void LumoMySpaceRecordView::setIcon(const char* name)
{
    iconName_ = name;
    if (recordingButtonImageView_)
        recordingButtonImageView_->setImage(LumoBundleImage::named(name));
}

// Undoes the white face and the border that startRecording applies; the button must exist.
void LumoMySpaceRecordView::setInitialButtonLook()
{
    recordingButton_->setBackgroundColor(kButtonColor);
    recordingButton_->layer().setBorderWidth(0);
}

void LumoMySpaceRecordView::show()
{
    const double side = kButtonSide * scale();
    const kit::Rect area = bounds();
    recordingButton_ = LumoRecordingButton::initWithSize({side, side});
    recordingButton_->setFrame({area.midX() - side / 2, area.midY() - side / 2, side, side});
    recordingButton_->setProgressColor(kButtonColor);
    recordingButton_->setBackColor(kRingBackColor);
    recordingButton_->setSelected(true);
    recordingButton_->setAccessibilityIdentifier("recordingButton");
    // The view owns the button, so a strong capture in its action would make the two keep each
    // other alive.
    std::weak_ptr<LumoMySpaceRecordView> weak = self();
    recordingButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto view = weak.lock())
            view->recording();
    });
    addSubview(recordingButton_);

    recordingButtonImageView_ = std::make_shared<kit::ImageView>(recordingButton_->frame());
    // The icon lies over the button with the same frame and would swallow its taps if it took
    // touches.
    recordingButtonImageView_->setUserInteractionEnabled(false);
    addSubview(recordingButtonImageView_);
    setIcon(kStartRecordIcon);

    // Another call to show() must not register the observers again, or each notification would be
    // handled more than once.
    if (observing_)
        return;
    observing_ = true;
    auto& center = foundation::NotificationCenter::defaultCenter();
    center.addObserver(
        NotificationMySpaceRecordingViewAudioStopPlaying,
        [weak](const foundation::Notification&) {
            if (auto view = weak.lock())
                view->notificationStopAudioPlayer();
        },
        {}, this);
    // Both names end a running recording only; playback has its own notification above.
    for (const char* name : {kit::Application::DidEnterBackgroundNotification, NotificationMySpaceStopRecordBackgound})
        center.addObserver(
            name,
            [weak](const foundation::Notification&) {
                if (auto view = weak.lock())
                    view->notificationStopRecoder();
            },
            {}, this);
}

void LumoMySpaceRecordView::setRerecordingButton(bool visible)
{
    if (!visible) {
        if (reRecordingButton_)
            reRecordingButton_->setHidden(true);
        return;
    }
    // Built on first need and then only hidden or shown, so its action is added once. In a 100 by
    // 140 view at scale 1 it sits at x = (100 - 60) / 2 = 20 and y = 140 - 25 = 115, flush with
    // the bottom.
    if (!reRecordingButton_) {
        const double s = scale();
        const double width = kRerecordWidth * s;
        reRecordingButton_ = std::make_shared<kit::Button>(
            kit::Rect{(bounds().width() - width) / 2, bounds().height() - 25 * s, width, kRerecordHeight * s});
        reRecordingButton_->setTitle(recordLocalized("重录"));
        reRecordingButton_->setTitleColor(kRerecordTitle);
        reRecordingButton_->titleLabel()->setFont(graphics::Font::system(12));
        reRecordingButton_->layer().setBorderWidth(0.5);
        reRecordingButton_->layer().setBorderColor(kButtonColor);
        reRecordingButton_->layer().setCornerRadius(2);
        std::weak_ptr<LumoMySpaceRecordView> weak = self();
        reRecordingButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
            if (auto view = weak.lock())
                view->reRecording();
        });
        addSubview(reRecordingButton_);
    }
    reRecordingButton_->setHidden(false);
}

// Switches the top strip between the title and the voice picture with the time. Each set is
// created the first time it is needed, so timeLabel_ is null until the first call with true.
void LumoMySpaceRecordView::setRecordingAnimation(bool visible)
{
    const double s = scale();
    if (visible) {
        if (!recordingAnimationImageView_) {
            const double width = kVoiceWidth * s;
            recordingAnimationImageView_
                = std::make_shared<kit::ImageView>(kit::Rect{(bounds().width() - width) / 2, 0, width, kVoiceHeight * s});
            recordingAnimationImageView_->setImage(LumoBundleImage::named(kVoiceImage));
            recordingAnimationImageView_->setContentMode(kit::ContentMode::ScaleAspectFit);
            addSubview(recordingAnimationImageView_);
            // Takes the picture's frame and is added after it, so the time is drawn on top.
            timeLabel_ = std::make_shared<kit::Label>(recordingAnimationImageView_->frame());
            timeLabel_->setFont(graphics::Font::system(12));
            timeLabel_->setTextColor(kGreyText);
            timeLabel_->setTextAlignment(kit::TextAlignment::Center);
            timeLabel_->setText("0:00:00");
            addSubview(timeLabel_);
        }
        if (titleLabel_)
            titleLabel_->setHidden(true);
        recordingAnimationImageView_->setHidden(false);
        timeLabel_->setHidden(false);
        return;
    }
    if (timeLabel_)
        timeLabel_->setHidden(true);
    if (recordingAnimationImageView_)
        recordingAnimationImageView_->setHidden(true);
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<kit::Label>(kit::Rect{0, 0, bounds().width(), kVoiceHeight * s});
        titleLabel_->setText(recordLocalized("点击录音"));
        titleLabel_->setFont(graphics::Font::system(14));
        titleLabel_->setTextColor(kGreyText);
        titleLabel_->setTextAlignment(kit::TextAlignment::Center);
        addSubview(titleLabel_);
    }
    titleLabel_->setHidden(false);
}

// --- The round button -----------------------------------------------------------------------

void LumoMySpaceRecordView::recording()
{
    // There is no button before show(), and the branches below rely on it.
    if (!recordingButton_)
        return;
    // The order matters: a running recording is stopped whatever the path holds. Otherwise an
    // empty path means nothing is recorded yet, and with a file the selected flag separates rest
    // from playback.
    if (isRecording())
        stopRecording();
    else if (audioFilePath_.empty())
        startRecording();
    else if (recordingButton_->isSelected())
        startPlayback();
    else
        stopPlayback();
}

void LumoMySpaceRecordView::startRecording()
{
    recordingButton_->setBackgroundColor(graphics::Color::white());
    recordingButton_->layer().setBorderWidth(1);
    recordingButton_->layer().setBorderColor(kRingBackColor);
    // Must come before the time text is set, because this call creates timeLabel_.
    setRecordingAnimation(true);
    setIcon(kRecordingIcon);
    timeLabel_->setText("0:00:00");
    startRecordingDate_ = foundation::Date::now();
    recrodingTime_ = 0;
    startTimer();
    // didFinishRecording relies on the unselected state to recognise an end that the user did not
    // ask for.
    recordingButton_->setSelected(false);
    // Kept between recordings until discard drops it.
    if (!soundRecorder_)
        soundRecorder_ = LumoSoundRecorder::init();
    soundRecorder_->delegate = std::static_pointer_cast<LumoSoundRecorderDelegate>(self());
    std::weak_ptr<LumoMySpaceRecordView> weak = self();
    // An empty path is reported to the owner as a failure and leaves audioFilePath_ empty, so
    // recording() still treats the control as having no recording.
    soundRecorder_->startRecorder([weak](const std::string& path) {
        auto view = weak.lock();
        if (!view)
            return;
        view->audioFilePath_ = path;
        if (view->recordingDataCallBack)
            view->recordingDataCallBack(path, view->audioData_, !path.empty());
    });
    // Keeps the screen from locking during a recording; showRecorded and discard allow it again.
    kit::Application::shared().setIdleTimerDisabled(true);
}

void LumoMySpaceRecordView::stopRecording()
{
    // The length comes from the recorder's own clock, read before it stops.
    const auto recorder = soundRecorder_ ? soundRecorder_->currentRecorder() : nullptr;
    // Without a current recorder the sum of the timer ticks is used.
    const double length = recorder ? recorder->currentTime() : recrodingTime_;
    // Selected before the recorder is stopped, so a didFinishRecording caused by this stop returns
    // early and does not show the result a second time.
    recordingButton_->setSelected(true);
    soundRecorder_->stopRecorder();
    showRecorded(length);
}

// Common end of the recording paths. The length is kept as a number for the button's progress and
// as text for the label, which goes back to it after each playback: 65.2 seconds reads "0:01:05".
void LumoMySpaceRecordView::showRecorded(double length)
{
    setIcon(kStopRecordingIcon);
    setRecordingAnimation(true);
    setRerecordingButton(true);
    audioPlayingTime_ = length;
    recordingTimeEndText_ = timeText(length);
    timeLabel_->setText(recordingTimeEndText_);
    recrodingTime_ = 0;
    // A tick after this point would overwrite the final length in the label.
    dropTimer();
    devices::AudioSession::shared().setCategory(devices::AudioCategory::Playback);
    kit::Application::shared().setIdleTimerDisabled(false);
}

void LumoMySpaceRecordView::startPlayback()
{
    // The player first: a file that cannot be played leaves the control as it is.
    devices::AudioSession::shared().setCategory(devices::AudioCategory::Playback);
    // A failed read and data the player rejects both end as a null player.
    auto bytes = foundation::FileReader::read(audioFilePath_, kMaxPlaybackBytes);
    auto player = bytes ? devices::AudioPlayer::create(*bytes.bytes) : nullptr;
    if (!player)
        return;
    recordingButton_->setSelected(false);
    setRecordingAnimation(true);
    // The duration is the length measured at recording time and has to be set before play().
    recordingButton_->setDuration(audioPlayingTime_);
    recordingButton_->play();
    setIcon(kRecordingIcon);
    // calculateAudioTime counts from this moment, so playback starts at zero again.
    startRecordingDate_ = foundation::Date::now();
    timeLabel_->setText("0:00:00");
    startTimer();
    // Held in the member because a local player would be destroyed when the method returns, ending
    // the sound.
    audioPlayer_ = std::move(player);
    audioPlayer_->setDelegate(std::static_pointer_cast<devices::AudioPlayerDelegate>(self()));
    audioPlayer_->setVolume(1.0f);
    audioPlayer_->play();
}

void LumoMySpaceRecordView::stopPlayback()
{
    recordingButton_->setSelected(true);
    recordingButton_->stop();
    setIcon(kStopRecordingIcon);
    // The member is emptied before the player stops, so anything that runs during the stop no
    // longer finds a player.
    if (auto player = std::exchange(audioPlayer_, nullptr))
        player->stop();
    recrodingTime_ = 0;
    timeLabel_->setText(recordingTimeEndText_);
    dropTimer();
}

// Reached when the sound ends by itself. The success flag is ignored: a playback that broke off
// resets the control just like a complete one.
void LumoMySpaceRecordView::audioPlayerDidFinishPlaying(devices::AudioPlayer&, bool)
{
    recordingButton_->stop();
    setIcon(kStopRecordingIcon);
    dropTimer();
    recrodingTime_ = 0;
    timeLabel_->setText(recordingTimeEndText_);
    recordingButton_->setSelected(true);
    audioPlayer_.reset();
}

// --- Timer ----------------------------------------------------------------------------------

void LumoMySpaceRecordView::startTimer()
{
    // Ends an earlier timer first, so at most one is running.
    dropTimer();
    std::weak_ptr<LumoMySpaceRecordView> weak = self();
    recrodingTimer_ = foundation::Timer::scheduledInDefaultMode(kTick, true, [weak](foundation::Timer&) {
        if (auto view = weak.lock())
            view->calculateAudioTime();
    });
}

void LumoMySpaceRecordView::dropTimer()
{
    // May be called with no timer running.
    if (auto timer = std::exchange(recrodingTimer_, nullptr))
        timer->invalidate();
}

// The label follows the start date, not the tick count, so late or skipped ticks do not slow it
// down. recrodingTime_ adds up ticks and serves only as a fallback for the length.
void LumoMySpaceRecordView::calculateAudioTime()
{
    recrodingTime_ += kTick;
    recordingTimeText_ = timeText(foundation::Date::now().timeIntervalSince(startRecordingDate_));
    if (timeLabel_)
        timeLabel_->setText(recordingTimeText_);
}

// --- Discarding -----------------------------------------------------------------------------

void LumoMySpaceRecordView::reRecording()
{
    alert_ = kit::AlertController::alert("", recordLocalized("亲!重置录音需要重新录制哦"), recordLocalized("取消"), {recordLocalized("确定")});
    // The view holds the alert, so the callback refers back to it weakly.
    std::weak_ptr<LumoMySpaceRecordView> weak = self();
    alert_->setCallback([weak](long index) {
        if (auto view = weak.lock())
            view->alertClickedButtonAtIndex(index);
    });
    alert_->show();
}

void LumoMySpaceRecordView::alertClickedButtonAtIndex(long index)
{
    // 1 is the confirming button; any other index keeps the recording.
    if (index == 1)
        discard();
}

// Returns the control to its state before the first recording, whether it is at rest or playing.
void LumoMySpaceRecordView::discard()
{
    setRerecordingButton(false);
    setInitialButtonLook();
    recordingButton_->setSelected(true);
    recordingButton_->stop();
    setIcon(kStartRecordIcon);
    if (timeLabel_)
        timeLabel_->setText("0:00:00");
    audioData_.clear();
    // The empty path is what makes the next tap record instead of play.
    audioFilePath_.clear();
    recrodingTime_ = 0;
    audioPlayingTime_ = 0;
    setRecordingAnimation(false);
    dropTimer();
    // The recorder is given up as well, so the next startRecording creates a new one.
    if (auto recorder = std::exchange(soundRecorder_, nullptr)) {
        recorder->removeSoundRecorder();
        recorder->AVAudioPlayback();
    }
    if (auto player = std::exchange(audioPlayer_, nullptr))
        player->stop();
    kit::Application::shared().setIdleTimerDisabled(false);
    // Called last, so the owner sees a control that is completely reset and may start again from
    // here.
    if (resetRecordCallBack)
        resetRecordCallBack();
}

// --- Stops from outside ---------------------------------------------------------------------

void LumoMySpaceRecordView::notificationStopAudioPlayer()
{
    // Leaves the control alone unless a recording is being played, so the notification is harmless
    // at rest.
    if (audioFilePath_.empty() || !isPlaying())
        return;
    if (auto player = std::exchange(audioPlayer_, nullptr))
        player->pause();
    recordingButton_->stop();
    recrodingTime_ = 0;
    setIcon(kStopRecordingIcon);
    timeLabel_->setText(recordingTimeEndText_);
    recordingButton_->setSelected(true);
    dropTimer();
}

void LumoMySpaceRecordView::notificationStopRecoder()
{
    // Going to the background with no recording under way changes nothing, playback included.
    if (!isRecording())
        return;
    const double length = soundRecorder_->currentRecorder()->currentTime();
    // As in stopRecording, selected goes first so that didFinishRecording does not repeat the
    // work.
    recordingButton_->setSelected(true);
    soundRecorder_->stopRecorder();
    showRecorded(length);
}

void LumoMySpaceRecordView::didFinishRecording()
{
    // The recorder ended without a stop of ours (an interruption, or the system finished it).
    if (audioFilePath_.empty() || !recordingButton_ || recordingButton_->isSelected())
        return;
    recordingButton_->setSelected(true);
    // The larger of the two measures wins: 4.8 seconds of ticks against 5.1 since the start gives
    // 5.1, shown as "0:00:05". If the system clock was set back meanwhile, the tick sum still
    // gives a usable length.
    showRecorded(std::max(recrodingTime_, foundation::Date::now().timeIntervalSince(startRecordingDate_)));
}

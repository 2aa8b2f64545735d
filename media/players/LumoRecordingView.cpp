/*
 * Runs a panel whose one round button records or plays, depending on whether dataVioce_ holds a
 * recording. While it is empty, a press starts the recorder and a repeating timer, the release
 * stops both, and endConvertWithData takes the recorder's bytes into dataVioce_. From then on a
 * press takes the playback path, until reReCordAction empties dataVioce_ again. build has to run
 * before these actions, since it creates the views and the recorder they use without a null check.
 */
#include "media/players/LumoRecordingView.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/process/Clock.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr kit::Color kGrey = kit::Color::rgb(204, 204, 204);
constexpr kit::Color kPromptColor = kit::Color::rgb(153, 153, 153);
constexpr double kTop = 29;
constexpr kit::Size kLevelSize{150, 20};
constexpr double kButtonSide = 88;
constexpr double kButtonTop = 67;
constexpr double kInButtonSide = 30;
// recordTimes divides the tick count by 10, so this period and that divisor have to change
// together.
constexpr double kTick = 0.1;

} // namespace

// build is kept out of the constructor because it calls shared_from_this, which needs a shared_ptr
// that already owns the view.
std::shared_ptr<LumoRecordingView> LumoRecordingView::initWithFrame(const kit::Rect& frame)
{
    auto view = std::make_shared<LumoRecordingView>(frame);
    view->build();
    return view;
}

LumoRecordingView::LumoRecordingView(const kit::Rect& frame) : kit::View(frame) { }

LumoRecordingView::~LumoRecordingView()
{
    dropTimer();
    // The recorder is null if build never ran, and the player is null until a first playback,
    // hence both checks.
    if (mp3_)
        mp3_->cancelRecord();
    if (playMyRecord_)
        playMyRecord_->stop();
}

void LumoRecordingView::build()
{
    const double screenWidth = kit::Screen::main().bounds().width();
    const kit::Color theme = LumoKitStyle::themeColor();
    setBackgroundColor(kit::Color::white());
    auto self = std::static_pointer_cast<LumoRecordingView>(shared_from_this());
    mp3_ = LumoMp3Recorder::initWithDelegate(std::static_pointer_cast<LumoMp3RecorderDelegate>(self));

    titleLabel_ = std::make_shared<kit::Label>(kit::Rect{0, kTop, 0, 0});
    titleLabel_->setFont(graphics::Font::system(16));
    titleLabel_->setTextAlignment(kit::TextAlignment::Center);
    titleLabel_->setTextColor(kPromptColor);
    setTitleText(kPromptText);
    addSubview(titleLabel_);

    // The level picture shares its top edge with the title, so the actions show one and hide the
    // other. On a screen 375 wide its left edge is (375 - 150) / 2 = 112.5.
    timeImageView_ = std::make_shared<kit::ImageView>(
        kit::Rect{(screenWidth - kLevelSize.width) / 2, kTop, kLevelSize.width, kLevelSize.height});
    timeImageName_ = "voice_01";
    timeImageView_->setImage(LumoBundleImage::named(timeImageName_));
    timeImageView_->setHidden(true);
    addSubview(timeImageView_);

    timeLabel_ = std::make_shared<kit::Label>(kit::Rect{0, 0, 50, 20});
    timeLabel_->setText("0:00");
    timeLabel_->setTextAlignment(kit::TextAlignment::Center);
    timeLabel_->sizeToFit();
    timeLabel_->setFont(graphics::Font::system(16));
    UIViewFrame::setOrigin(*timeLabel_, {(kLevelSize.width - UIViewFrame::width(*timeLabel_)) / 2, 0});
    timeImageView_->addSubview(timeLabel_);

    // Placed by 80 although the button is 88 wide, as the panel has always been laid out.
    recordButton_ = LumoRecordingButton::initWithSize({kButtonSide, kButtonSide});
    UIViewFrame::setOrigin(*recordButton_, {(screenWidth - 80) / 2, kButtonTop});
    // The button belongs to the panel and keeps these handlers, so a strong pointer in them would
    // form a cycle and the panel would never be destroyed.
    std::weak_ptr<LumoRecordingView> weak = self;
    recordButton_->addAction(kit::ControlEvent::TouchDown, [weak](kit::Control&) {
        if (auto panel = weak.lock())
            panel->recordTouchDownAction();
    }, this);
    recordButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto panel = weak.lock())
            panel->recordCancelButton();
    }, this);
    recordButton_->setProgressColor(theme);
    recordButton_->setBackColor(kGrey);
    addSubview(recordButton_);

    imgInButton_ = std::make_shared<kit::ImageView>(kit::Rect{
        (kButtonSide - kInButtonSide) / 2, (kButtonSide - kInButtonSide) / 2, kInButtonSide, kInButtonSide});
    imgInButton_->setBackgroundColor(theme);
    // The picture lies on top of the button, so it must not take the touches meant for the button
    // beneath it.
    imgInButton_->setUserInteractionEnabled(false);
    setInButtonImage("voice_btn.png");
    recordButton_->addSubview(imgInButton_);

    // The size scales with the screen's width: 65 by 25 on a screen 375 wide, 130 by 50 on one 750
    // wide. The vertical position uses the panel's own height instead, so a panel 200 high with a
    // 25 high button gets 200 - 25 = 175.
    const double reWidth = screenWidth * 65 / 375;
    const double reHeight = screenWidth * 25 / 375;
    reRecordingButton_ = std::make_shared<kit::Button>(kit::Rect{0, 0, reWidth, reHeight});
    UIViewFrame::setPosition(*reRecordingButton_, {bounds().width() / 2, bounds().height() - reHeight}, {0.5, 0});
    reRecordingButton_->setBackgroundColor(kit::Color::white());
    reRecordingButton_->layer().setBorderWidth(0.5);
    reRecordingButton_->layer().setBorderColor(kGrey);
    reRecordingButton_->setHidden(true);
    reRecordingButton_->setTitle(std::string(kReRecordTitle));
    reRecordingButton_->setTitleColor(theme);
    reRecordingButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto panel = weak.lock())
            panel->reReCordAction();
    }, this);
    addSubview(reRecordingButton_);
}

// White on the white panel, the button keeps a thin grey outline.
void LumoRecordingView::showWhiteButton()
{
    recordButton_->setBackgroundColor(kit::Color::white());
    recordButton_->layer().setBorderColor(kGrey);
    recordButton_->layer().setBorderWidth(1);
}

// The title is sized to its text and centred on the screen's width, whatever it reads.
void LumoRecordingView::setTitleText(const std::string& text)
{
    titleLabel_->setText(text);
    // The label must be fitted before its width is read, or it would be centred by the width of
    // the previous text.
    titleLabel_->sizeToFit();
    UIViewFrame::setX(*titleLabel_, (kit::Screen::main().bounds().width() - UIViewFrame::width(*titleLabel_)) / 2);
}

void LumoRecordingView::setInButtonImage(std::string name)
{
    // The image is looked up first, because the move on the next line leaves the name unspecified.
    imgInButton_->setImage(LumoBundleImage::named(name));
    imgInButtonName_ = std::move(name);
}

void LumoRecordingView::recordTouchDownAction()
{
    // With a recording held, handing the same bytes to endConvertWithData plays them instead of
    // storing a first recording. The ring then runs for the duration set at the last release. This
    // path returns early, so it starts no timer or recorder and does not call the delegate.
    if (dataVioce_) {
        titleLabel_->setHidden(true);
        timeImageView_->setHidden(true);
        setTitleText(recordingTime_);
        endConvertWithData(*dataVioce_);
        recordButton_->play();
        return;
    }
    showWhiteButton();
    setInButtonImage("stop_btn.png");
    timeImageView_->setHidden(false);
    titleLabel_->setHidden(true);
    // Set before the timer starts, so that the first tick already has a moment to measure from.
    startCountDate_ = foundation::Clock::now();
    // Only one timer may count. Two running together would add 20 ticks a second, and one second
    // would be measured as two.
    dropTimer();
    std::weak_ptr<LumoRecordingView> weak = std::static_pointer_cast<LumoRecordingView>(shared_from_this());
    recordTime_ = foundation::Timer::scheduled(kTick, true, [weak](foundation::Timer&) {
        if (auto panel = weak.lock())
            panel->countVoiceTime();
    });
    mp3_->startRecord();
    if (auto delegate = delegate_.lock())
        delegate->recordTouchDownButton(*recordButton_);
}

// Also runs when a playback press is released inside the button. No ticks were added in that case,
// so the same duration and time text are set again.
void LumoRecordingView::recordCancelButton()
{
    showWhiteButton();
    setInButtonImage("start_btn.png");
    timeImageView_->setHidden(true);
    titleLabel_->setHidden(false);
    reRecordingButton_->setHidden(false);
    // The length comes from ticks, not from the clock: 9 ticks give 0.9 and the too-short text,
    // while 12 give 1.2, which becomes the ring's duration for playback.
    if (recordTimes() < 1) {
        setTitleText(kTooShortText);
    } else {
        recordButton_->setDuration(recordTimes());
        setTitleText(recordingTime_);
    }
    // Clearing the start makes countVoiceTime leave the time text alone until the next recording
    // press.
    startCountDate_.reset();
    dropTimer();
    mp3_->stopRecord();
    if (auto delegate = delegate_.lock())
        delegate->recordTouchUpButton(*recordButton_);
}

// Undoes the look set by showWhiteButton and returns to the first prompt. Emptying dataVioce_ is
// what makes the next press record rather than play.
void LumoRecordingView::reReCordAction()
{
    reRecordingButton_->setHidden(true);
    recordButton_->setBackgroundColor(LumoKitStyle::themeColor());
    recordButton_->layer().setBorderWidth(0);
    setInButtonImage("voice_btn.png");
    setTitleText(kPromptText);
    timeLabel_->setText("0:00");
    dataVioce_.reset();
    // Without this the old length would be added to the new one: 30 ticks left over plus 12 new
    // ones would give 4.2 s instead of 1.2 s.
    recordTicks_ = 0;
    recordButton_->stop();
    if (playMyRecord_)
        playMyRecord_->stop();
}

// Keeps two measures of the same recording: ticks for its length, and the clock for the text shown
// now and reused as the title after the release.
void LumoRecordingView::countVoiceTime()
{
    ++recordTicks_;
    // Reading an empty optional would be undefined, so a tick without a start time is only
    // counted.
    if (!startCountDate_)
        return;
    recordingTime_ = formatDuration(foundation::Clock::now() - *startCountDate_);
    timeLabel_->setText(recordingTime_);
}

void LumoRecordingView::recordingVolume(float, float volume)
{
    timeImageName_ = levelImageName(volume);
    timeImageView_->setImage(LumoBundleImage::named(timeImageName_));
}

// Serves two callers: the first bytes from the recorder are just stored, while a call made with a
// recording already held starts playback.
void LumoRecordingView::endConvertWithData(const foundation::Bytes& data)
{
    // A deleted (too short) recording arrives empty: nothing is held then.
    if (data.empty())
        return;
    if (dataVioce_) {
        // The player is kept in a member so that it outlives this call. If none can be created,
        // nothing plays and the recording stays held.
        playMyRecord_ = devices::AudioPlayer::create(data);
        if (playMyRecord_) {
            playMyRecord_->setVolume(1);
            playMyRecord_->play();
        }
    }
    dataVioce_ = data;
}

std::string LumoRecordingView::levelImageName(float volume)
{
    // Single precision on purpose: 0.4 × 10 is exactly 4 there, so 0.4 lights picture 5 and
    // anything above it picture 4.
    const float tenfold = volume * 10.0f;
    // The format rounds to a whole number: 0 gives 1 and voice_01.png, 0.23 gives about 3.3 and
    // voice_03.png, and 0.9 is capped at 4 and gives voice_04.png.
    const float number = tenfold > 4.0f ? 4.0f : tenfold + 1.0f;
    char name[32];
    std::snprintf(name, sizeof name, "voice_0%.0f.png", static_cast<double>(number));
    return name;
}

// Zero and negative input read "0:00", and 65.2 reads "1:05". Minutes wrap at 60 and hours are not
// shown, so 3725 s reads "2:05".
std::string LumoRecordingView::formatDuration(double seconds)
{
    // Whole seconds; a millisecond of slack, as differences of wall-clock readings come out a
    // little short.
    const long whole = seconds > 0 ? static_cast<long>(std::floor(seconds + 1e-3)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", (whole / 60) % 60, whole % 60);
    return text;
}

// Leaves the pointer null, so it may be called with no timer running, as the destructor and a
// first press do.
void LumoRecordingView::dropTimer()
{
    if (recordTime_)
        recordTime_->invalidate();
    recordTime_.reset();
}

/*
 * Puts a movie player on a screen with a done button and a transport bar. Touches go to the
 * player, and refreshControls() reads its state back into the controls, so the screen keeps no
 * playback state of its own. Refreshes come from the player's notifications, from the user's
 * actions and from a repeating timer that runs between appearing and disappearing. The controls
 * and the timer depend on the fullscreen control style, which the constructor sets.
 */
#include "platform/devices/media/MoviePlayerViewController.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Application.h"
#include "platform/kit/Screen.h"

#include <cmath>
#include <cstdio>

namespace devices {

namespace {

constexpr double kDoneWidth = 60;
constexpr double kDoneHeight = 30;
constexpr double kDoneMargin = 8;

// The transport bar along the foot.
constexpr double kBarHeight = 44;
constexpr double kBarInset = 8;
constexpr double kTimeWidth = 52;
constexpr double kTimeGap = 6;
constexpr double kGlyphSide = 18;
constexpr double kTimeFontSize = 12;
// How often the times and the scrubber follow the position while the screen shows.
constexpr double kRefreshInterval = 0.5;

// The slash is kept along with the unreserved URL characters, so the separators of a path survive
// encoding.
bool isUnreserved(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~' || c == '/';
}

// The white play triangle or pause bars of the transport bar.
graphics::Image transportGlyph(bool pause)
{
    // Drawn at the screen's scale so the glyph stays sharp. With a side of 18 the pause bars span
    // 3 to 7 and 11 to 15, leaving 3 on either side.
    graphics::BitmapContext context({kGlyphSide, kGlyphSide}, kit::Screen::main().scale());
    context.setFillColor(graphics::Color::white());
    if (pause) {
        context.fillRect({3, 1, 4, kGlyphSide - 2});
        context.fillRect({kGlyphSide - 7, 1, 4, kGlyphSide - 2});
    } else {
        context.beginPath();
        context.moveTo({3, 1});
        context.addLineTo({kGlyphSide - 1, kGlyphSide / 2});
        context.addLineTo({3, kGlyphSide - 1});
        context.closePath();
        context.fillPath();
    }
    return context.makeImage();
}

// Made with an empty frame; viewWillLayoutSubviews() gives the label its place.
std::shared_ptr<kit::Label> timeLabel(kit::TextAlignment alignment)
{
    auto label = std::make_shared<kit::Label>(kit::Rect{});
    label->setFont(graphics::Font::system(kTimeFontSize));
    label->setTextColor(kit::Color::white());
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

MoviePlayerViewController::MoviePlayerViewController(std::string contentURL)
    : moviePlayer_(std::make_shared<MoviePlayerController>(std::move(contentURL)))
{
    moviePlayer_->setControlStyle(MovieControlStyle::Fullscreen);
}

MoviePlayerViewController::~MoviePlayerViewController()
{
    // The notification observers capture a plain `this`, so they must be removed before the object
    // goes.
    stopRefreshing();
    auto& center = foundation::NotificationCenter::defaultCenter();
    for (const auto token : playerTokens_)
        center.removeObserver(token);
}

std::string MoviePlayerViewController::fileURL(const std::string& path)
{
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        if (isUnreserved(c)) {
            url += c;
            continue;
        }
        // Where char is signed, bytes from 128 up would be negative and index outside the hex
        // table.
        const auto byte = static_cast<unsigned char>(c);
        url += '%';
        url += hex[byte >> 4];
        url += hex[byte & 15];
    }
    return url;
}

// Fractions are cut off and hours appear only from 3600 s: 65.9 gives "1:05" and 3725 gives
// "1:02:05".
std::string MoviePlayerViewController::timeText(double seconds)
{
    // Negative, infinite and NaN values read as 0; converting a non-finite value to an integer
    // would be undefined.
    const long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

void MoviePlayerViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Screen::main().bounds());
    root->setBackgroundColor(kit::Color::black());
    const auto& picture = moviePlayer_->view();
    picture->setFrame(root->bounds());
    root->addSubview(picture);
    doneButton_ = std::make_shared<kit::Button>(kit::Button::Type::System);
    doneButton_->setTitle(std::string(kDoneTitle));
    doneButton_->setTitleColor(kit::Color::white());
    doneButton_->setBackgroundColor(kit::Color::black().withAlpha(0.5));
    doneButton_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { pressDone(); }, this);
    root->addSubview(doneButton_);

    controlBar_ = std::make_shared<kit::View>(kit::Rect{});
    controlBar_->setBackgroundColor(kit::Color::black().withAlpha(0.5));
    playPauseButton_ = std::make_shared<kit::Button>(kit::Button::Type::Custom);
    playPauseButton_->setAccessibilityIdentifier("play-pause");
    playPauseButton_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { pressPlayPause(); }, this);
    controlBar_->addSubview(playPauseButton_);
    elapsedLabel_ = timeLabel(kit::TextAlignment::Right);
    controlBar_->addSubview(elapsedLabel_);
    scrubber_ = std::make_shared<kit::Slider>(kit::Rect{});
    scrubber_->setMinimumTrackTintColor(kit::Color::white());
    scrubber_->setMaximumTrackTintColor(kit::Color::white().withAlpha(0.3));
    // Seeks with each change of the slider, then refreshes at once so the times follow the finger
    // without waiting for the timer.
    scrubber_->addAction(kit::ControlEvent::ValueChanged, [this](kit::Control&) {
        moviePlayer_->setCurrentPlaybackTime(scrubber_->value());
        refreshControls();
    }, this);
    controlBar_->addSubview(scrubber_);
    remainingLabel_ = timeLabel(kit::TextAlignment::Left);
    controlBar_->addSubview(remainingLabel_);
    root->addSubview(controlBar_);
    setView(std::move(root));

    // The bar follows the player's own changes at once, and its position on a timer.
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Limits the observers to this screen's player, so other movie players do not refresh these
    // controls.
    const auto sender = foundation::NotificationObject::fromSender(moviePlayer_.get());
    for (const char* name : {MoviePlayerController::PlaybackStateDidChangeNotification,
             MoviePlayerController::DurationAvailableNotification})
        playerTokens_.push_back(center.addObserver(name, [this](const foundation::Notification&) { refreshControls(); },
            sender, this));
    // Gives the controls their first glyph and times before any notification arrives.
    refreshControls();
}

// Lays the bar out from both ends and gives the scrubber what is left. At a width of 320 the
// elapsed time spans 52 to 104, the remaining time starts at 260, and the scrubber runs from 116
// for 132.
void MoviePlayerViewController::viewWillLayoutSubviews()
{
    const auto& root = view();
    const kit::Rect bounds = root->bounds();
    moviePlayer_->view()->setFrame(bounds);
    doneButton_->setFrame({kDoneMargin, kDoneMargin, kDoneWidth, kDoneHeight});
    const bool controls = moviePlayer_->controlStyle() == MovieControlStyle::Fullscreen;
    doneButton_->setHidden(!controls);
    controlBar_->setHidden(!controls);
    controlBar_->setFrame({0, bounds.height() - kBarHeight, bounds.width(), kBarHeight});
    playPauseButton_->setFrame({kBarInset, 0, kBarHeight, kBarHeight});
    const double elapsedX = playPauseButton_->frame().maxX();
    elapsedLabel_->setFrame({elapsedX, 0, kTimeWidth, kBarHeight});
    const double remainingX = bounds.width() - kBarInset - kTimeWidth;
    remainingLabel_->setFrame({remainingX, 0, kTimeWidth, kBarHeight});
    const double scrubberX = elapsedLabel_->frame().maxX() + kTimeGap * 2;
    // Below a width of 188 nothing is left for the scrubber, and the lower bound keeps its width
    // from going negative.
    scrubber_->setFrame({scrubberX, 0, std::max(0.0, remainingX - kTimeGap * 2 - scrubberX), kBarHeight});
}

void MoviePlayerViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    // With another control style the bar is hidden, so neither the timer nor the status bar change
    // is wanted.
    if (moviePlayer_->controlStyle() != MovieControlStyle::Fullscreen)
        return;
    kit::Application::shared().setStatusBarHidden(true);
    refreshControls();
    // The screen may be about to appear again without having disappeared; the check avoids a
    // second timer.
    if (!refreshTimer_) {
        // A weak reference, so the repeating timer does not keep a closed screen alive.
        std::weak_ptr<kit::ViewController> weak = weak_from_this();
        refreshTimer_ = foundation::Timer::scheduled(kRefreshInterval, true, [weak](foundation::Timer&) {
            if (const auto screen = std::static_pointer_cast<MoviePlayerViewController>(weak.lock()))
                screen->refreshControls();
        });
    }
}

void MoviePlayerViewController::viewDidDisappear(bool animated)
{
    kit::ViewController::viewDidDisappear(animated);
    stopRefreshing();
}

// Pauses the player and announces the user's exit; closing the screen is not done here.
void MoviePlayerViewController::pressDone() { moviePlayer_->exitByUser(); }

void MoviePlayerViewController::pressPlayPause()
{
    // An interrupted movie counts as not playing, so a press during a stall calls play().
    if (moviePlayer_->playbackState() == MoviePlaybackState::Playing)
        moviePlayer_->pause();
    else
        moviePlayer_->play();
    refreshControls();
}

void MoviePlayerViewController::refreshControls()
{
    // The controls do not exist until loadView() has run.
    if (!controlBar_)
        return;
    const bool playing = moviePlayer_->playbackState() == MoviePlaybackState::Playing;
    playPauseButton_->setImage(transportGlyph(playing));
    const double duration = moviePlayer_->duration();
    // While the duration is unknown the position shows as 0, even if a start position is already
    // set.
    const double position = std::min(moviePlayer_->currentPlaybackTime(), duration > 0 ? duration : 0.0);
    elapsedLabel_->setText(timeText(position));
    std::string remaining = "-";
    // With a duration of 65 and a position of 5.5 this reads "-0:59", because the remaining 59.5
    // is cut to whole seconds.
    remaining += timeText(duration - position);
    remainingLabel_->setText(remaining);
    // While the user drags, the slider is left alone; otherwise a timer refresh could move it from
    // under the finger.
    if (!scrubber_->isTracking()) {
        scrubber_->setMaximumValue(static_cast<float>(std::max(duration, 0.0)));
        scrubber_->setValue(static_cast<float>(position));
    }
    // Without a duration there is no range to seek in.
    scrubber_->setEnabled(duration > 0);
}

void MoviePlayerViewController::stopRefreshing()
{
    if (refreshTimer_) {
        refreshTimer_->invalidate();
        // Clearing the pointer lets the next viewWillAppear() start a new timer and makes a
        // repeated stop do nothing.
        refreshTimer_.reset();
    }
}

} // namespace devices

/*
 * Drives a movie player and keeps its overlay in step with it. The overlay's buttons, slider and
 * pans call back into play, pause and seek, while a repeating timer copies the playback position
 * to the time labels. Player notifications start that timer, measure the duration once playback
 * runs, switch the busy animation and rewind at the end. A maxValue_ of 0 means the duration is
 * not known yet. Setup needs the controller to be held by a shared_ptr, because its callbacks lock
 * a weak pointer to it.
 */
#include "media/players/OrvBaseVideoPlayerController.h"

#include "media/players/OrvBaseVideoPlayerControllerCategories.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/devices/media/AudioSession.h"
#include "platform/devices/media/Player.h"
#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Application.h"

#include <cmath>

namespace {

// Runs a member of the controller while it is alive.
template <typename F> auto weakly(const std::shared_ptr<OrvBaseVideoPlayerController>& controller, F f)
{
    // The weak capture keeps the overlay and the notification center from owning the controller.
    // The lock holds it for the length of the call; once it is gone, the call does nothing.
    return [weak = std::weak_ptr(controller), f = std::move(f)](auto&&... args) {
        if (const auto alive = weak.lock())
            f(*alive, std::forward<decltype(args)>(args)...);
    };
}

bool isNetworkAddress(const std::string& address)
{
    // Decides how the duration is read: addresses with these prefixes load asynchronously, others,
    // such as a file path, at once.
    return address.starts_with("http://") || address.starts_with("https://");
}

} // namespace

std::shared_ptr<OrvBaseVideoPlayerController> OrvBaseVideoPlayerController::initWithFrame(const kit::Rect& frame)
{
    auto controller = std::make_shared<OrvBaseVideoPlayerController>();
    // The frame comes first, since setup sizes the overlay from the view's bounds.
    controller->view()->setFrame(frame);
    controller->setup();
    return controller;
}

std::shared_ptr<OrvBaseVideoPlayerController> OrvBaseVideoPlayerController::initWithFrame(
    const kit::Rect& frame, std::string contentURL)
{
    auto controller = initWithFrame(frame);
    // Copied before the next line moves the string away.
    controller->url_ = contentURL;
    controller->setContentURL(std::move(contentURL));
    return controller;
}

OrvBaseVideoPlayerController::OrvBaseVideoPlayerController() = default;

OrvBaseVideoPlayerController::~OrvBaseVideoPlayerController()
{
    signal_stopTimer();
    cancelObserver();
}

std::shared_ptr<OrvBaseVideoPlayerController> OrvBaseVideoPlayerController::self()
{
    // Needs an owning shared_ptr, so it cannot be used from the constructor or the destructor.
    return std::static_pointer_cast<OrvBaseVideoPlayerController>(shared_from_this());
}

void OrvBaseVideoPlayerController::setup()
{
    view()->setBackgroundColor(kit::Color::black());
    setControlStyle(devices::MovieControlStyle::None);
    setRepeatMode(devices::MovieRepeatMode::None);
    prepareToPlay();
    maxValue_ = 0;

    OrvProgressProperty property;
    property.minimumValue = 0;
    property.maximumValue = 0;
    property.value = 0;
    property.minimumTrackTintColor = kit::Color::white();
    property.maximumTrackTintColor = kit::Color::lightGray().withAlpha(0.4);
    property.thumbImage = LumoBundleImage::named("course_icon_point");

    const auto me = self();
    playerView_ = OrvBaseVideoPlayerView::showVideoPlayerViewForProgressProperty(property, view()->bounds(),
        weakly(me, [](OrvBaseVideoPlayerController& c, double value) { c.updateCurrentPlaybackTime(value); }),
        weakly(me,
            [](OrvBaseVideoPlayerController& c, kit::Button& button) {
                if (button.isSelected()) {
                    c.pause();
                    return;
                }
                // The ticks start before playback, so the labels follow from the first second;
                // pausing by this button leaves them running.
                c.signal_progessDispose();
                c.play();
            }),
        weakly(me,
            [](OrvBaseVideoPlayerController& c, kit::Button& button) {
                if (button.isSelected())
                    OrvBaseVideoPlayerControllerAnimation::transformedIntoFullScreen(c.self(), 4);
                else
                    OrvBaseVideoPlayerControllerAnimation::transformedIntoSmallScreen(c.self());
            }),
        weakly(me, [](OrvBaseVideoPlayerController& c, double value) { c.updateCurrentPlaybackTime(value); }),
        weakly(me, [](OrvBaseVideoPlayerController& c, double value) { c.touchEndedForValue(value); }),
        weakly(me, [](OrvBaseVideoPlayerController& c, double value) { c.updateCurrentPlayTimeByValue(value); }));
    // Points at the delegate base while sharing ownership with the controller, so no second
    // control block is made.
    playerView_->setDelegate(std::shared_ptr<OrvBaseVideoPlayerViewDelegate>(me, this));
    view()->addSubview(playerView_);

    // Registered last, when the overlay that the handlers update exists.
    configObserver();
    appProgramStateChangeObserver();
}

void OrvBaseVideoPlayerController::setContentURL(std::string contentURL)
{
    // The old content stops before the address changes, and the new one starts without a separate
    // play call. The qualified call reaches the base setter instead of this method again.
    stop();
    devices::MoviePlayerController::setContentURL(std::move(contentURL));
    play();
}

void OrvBaseVideoPlayerController::setUrl(std::string url)
{
    url_ = url;
    setContentURL(std::move(url));
}

void OrvBaseVideoPlayerController::setFrame(const kit::Rect& frame)
{
    view()->setFrame(frame);
    if (!playerView_)
        return;
    // The overlay sits in the view's own coordinates, so it takes the size and not the origin.
    playerView_->setFrame({0, 0, frame.width(), frame.height()});
    playerView_->updateConstraint();
}

kit::Rect OrvBaseVideoPlayerController::frame() const { return view()->frame(); }

void OrvBaseVideoPlayerController::hiddenVideoView(bool hidden)
{
    isHidden_ = hidden;
    view()->setHidden(hidden);
    if (!hidden && playerView_)
        playerView_->dispath_afterHideAnimation();
}

// --- Progress ------------------------------------------------------------------------------

void OrvBaseVideoPlayerController::signal_progessDispose()
{
    // Called from the play button, the end of a touch and load changes; stopping the former timer
    // first keeps a single one ticking.
    signal_stopTimer();
    timer_ = foundation::Timer::scheduled(kTickInterval, true,
        [weak = std::weak_ptr(self())](foundation::Timer& timer) {
            if (const auto alive = weak.lock())
                alive->didChangeProgessValue();
            else
                timer.invalidate();
        });
}

void OrvBaseVideoPlayerController::signal_stopTimer()
{
    if (!timer_)
        return;
    timer_->invalidate();
    timer_.reset();
}

void OrvBaseVideoPlayerController::signal_stopVideoPlay()
{
    // The work runs later on the main queue, so playback has not necessarily stopped when this
    // returns; if the controller goes first, nothing runs.
    foundation::DispatchQueue::main().async(foundation::bindWeak(weak_from_this(), [this] {
        signal_stopAllTimer();
        stop();
    }));
}

void OrvBaseVideoPlayerController::didChangeProgessValue()
{
    if (!playerView_)
        return;
    const double position = std::fabs(currentPlaybackTime());
    // The total shows as 0 until the duration has been measured.
    playerView_->setTimeLabelValues(position, std::floor(maxValue_));
    if (currentPlayTime)
        currentPlayTime(position);
}

double OrvBaseVideoPlayerController::updateCurrentPlaybackTime(double seconds)
{
    // The sign is dropped: -12 seeks to 12, and 12 is returned.
    setCurrentPlaybackTime(std::fabs(seconds));
    return std::fabs(seconds);
}

void OrvBaseVideoPlayerController::updateCurrentPlayTimeByValue(double)
{
    // The value is not used; the player and the ticks are halted so that a tick does not write the
    // old position over the labels.
    pause();
    if (playerView_)
        playerView_->updateState();
    signal_stopTimer();
}

void OrvBaseVideoPlayerController::touchEndedForValue(double value)
{
    // The seek comes before the ticks and playback resume, so both continue from the new position.
    updateCurrentPlaybackTime(value);
    signal_progessDispose();
    if (playerView_)
        playerView_->updateSelectedState();
    play();
}

void OrvBaseVideoPlayerController::progessControlEventTouchBeganForSlider(kit::Slider*)
{
    // Holds the ticks back during the drag; progessControlEventTouchEndedForValue starts them
    // again through touchEndedForValue.
    signal_stopTimer();
    if (playerView_)
        playerView_->updateState();
    pause();
}

void OrvBaseVideoPlayerController::progessControlEventTouchEndedForValue(double value) { touchEndedForValue(value); }

// --- Duration ------------------------------------------------------------------------------

double OrvBaseVideoPlayerController::videoDuration() { return totalLengthVideoByURL(url_); }

double OrvBaseVideoPlayerController::totalLengthVideoByURL(const std::string& url)
{
    if (url.empty())
        return 0;
    const auto duration = devices::URLAsset::create(url, false)->duration();
    // Guards the division and treats an unreadable duration as 0. A value of 6000 at a timescale
    // of 600 gives 10 seconds.
    if (duration.timescale <= 0)
        return 0;
    return static_cast<double>(duration.value / duration.timescale);
}

void OrvBaseVideoPlayerController::measureDuration()
{
    // url_ is empty when just setContentURL was used; the player's own address serves then.
    const std::string address = url_.empty() ? contentURL() : url_;
    // Load changes can repeat while a request is under way; the second test avoids asking twice
    // for the same address.
    if (address.empty() || measuring_ == address)
        return;
    if (!isNetworkAddress(address)) {
        takeDuration(totalLengthVideoByURL(address));
        return;
    }
    // A network address is read off the main thread; the answer is taken when it arrives.
    measuring_ = address;
    auto asset = devices::URLAsset::create(address, false);
    // The handler captures the asset and so keeps it alive until the duration has loaded.
    asset->loadValuesAsynchronously({"duration"}, [weak = std::weak_ptr(self()), asset, address] {
        const auto duration = asset->duration();
        const double seconds = duration.timescale > 0 ? static_cast<double>(duration.value / duration.timescale) : 0;
        foundation::DispatchQueue::main().async([weak, address, seconds] {
            const auto alive = weak.lock();
            // Drops a late answer: if B is being measured when the answer for A arrives,
            // measuring_ holds B and A is ignored.
            if (!alive || alive->measuring_ != address)
                return;
            // Cleared even when the answer is 0, so a later load change can try again.
            alive->measuring_.clear();
            alive->takeDuration(seconds);
        });
    });
}

void OrvBaseVideoPlayerController::takeDuration(double seconds)
{
    // The first positive length wins; 0 or less leaves the duration unknown.
    if (maxValue_ != 0 || seconds <= 0)
        return;
    maxValue_ = seconds;
    if (playerView_)
        playerView_->setMaxValue(std::floor(maxValue_));
}

// --- Observers -----------------------------------------------------------------------------

void OrvBaseVideoPlayerController::configObserver()
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    const auto me = self();
    // Limits the next three observers to this player, named by its base-class pointer, whose
    // address can differ from that of the derived object.
    const auto sender = foundation::NotificationObject::fromSender(static_cast<devices::MoviePlayerController*>(this));
    center.addObserver(PlaybackStateDidChangeNotification,
        weakly(me, [](OrvBaseVideoPlayerController& c, const foundation::Notification&) { c.playbackStateDidChange(); }),
        sender, this);
    center.addObserver(LoadStateDidChangeNotification,
        weakly(me, [](OrvBaseVideoPlayerController& c, const foundation::Notification&) { c.loadStateDidChange(); }),
        sender, this);
    center.addObserver(PlaybackDidFinishNotification,
        weakly(me, [](OrvBaseVideoPlayerController& c, const foundation::Notification& n) { c.playbackDidFinish(n); }),
        sender, this);
    // The audio route belongs to the system, so no sender is given. When the old output goes, for
    // example when headphones are unplugged, playback is started.
    center.addObserver(devices::AudioSession::RouteChangeNotification,
        weakly(me,
            [](OrvBaseVideoPlayerController& c, const foundation::Notification& n) {
                if (foundation::JsonReader(n.userInfo)[devices::AudioSession::RouteChangeReasonKey].integerValue()
                    == devices::RouteChangeReason::kOldDeviceUnavailable)
                    c.play();
            }),
        {}, this);
}

void OrvBaseVideoPlayerController::appProgramStateChangeObserver()
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    const auto me = self();
    // Shared by two observers: entering the background and kStopPlayNotification both pause.
    const auto pause = weakly(me, [](OrvBaseVideoPlayerController& c, const foundation::Notification&) {
        if (c.playerView_)
            c.playerView_->updateState();
        c.pause();
    });
    center.addObserver(kit::Application::DidEnterBackgroundNotification, pause, {}, this);
    center.addObserver(kStopPlayNotification, pause, {}, this);
    // Goes by its effect, not its name: this one starts playback and is the counterpart of
    // kStopPlayNotification.
    center.addObserver(kPausePlayNotification,
        weakly(me,
            [](OrvBaseVideoPlayerController& c, const foundation::Notification&) {
                if (c.playerView_)
                    c.playerView_->updateSelectedState();
                c.play();
            }),
        {}, this);
}

// Both registration methods pass this as the observer, so one call removes everything they added.
void OrvBaseVideoPlayerController::cancelObserver() { foundation::NotificationCenter::defaultCenter().removeObservers(this); }

void OrvBaseVideoPlayerController::playbackStateDidChange()
{
    const double end = std::floor(maxValue_);
    // The end is recognised in whole seconds: with a duration of 125, position 125.3 matches and
    // 124.9 does not. An unknown duration is excluded, or position 0 would count as the end.
    if (end <= 0 || std::floor(currentPlaybackTime()) != end)
        return;
    if (playerView_)
        playerView_->setMaxValue(end);
    // The ticks stop before the rewind, leaving the player paused at the start and ready to play
    // again.
    signal_stopTimer();
    pause();
    setCurrentPlaybackTime(0);
    if (playerView_)
        playerView_->updateState();
}

void OrvBaseVideoPlayerController::loadStateDidChange()
{
    // The playback state decides, not the load state that was announced. States other than these
    // two leave the timer and the busy animation as they are.
    switch (playbackState()) {
    case devices::MoviePlaybackState::Playing:
        if (maxValue_ == 0)
            measureDuration();
        signal_progessDispose();
        if (playerView_)
            playerView_->activityAnimationByIsStartAnimation(false);
        break;
    case devices::MoviePlaybackState::Interrupted:
        if (playerView_)
            playerView_->activityAnimationByIsStartAnimation(true);
        break;
    default:
        break;
    }
}

// Handles the error reason alone; reaching the end is dealt with in playbackStateDidChange.
void OrvBaseVideoPlayerController::playbackDidFinish(const foundation::Notification& notification)
{
    // Content that cannot be played: nothing more will come, so nothing is busy.
    if (foundation::JsonReader(notification.userInfo)[PlaybackDidFinishReasonKey].integerValue()
            == devices::MovieFinishReason::kPlaybackError
        && playerView_)
        playerView_->activityAnimationByIsStartAnimation(false);
}

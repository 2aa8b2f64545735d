/*
 * Lays a control bar, a back button, a busy indicator and three level indicators over the video,
 * and turns touches into callbacks. A view is constructed first and built afterwards, and the
 * owner's callbacks arrive later still, on the main queue. Bar events pass through weak wrappers
 * to those callbacks. A one-finger pan is classed once, at its start, as seeking, volume or
 * brightness, and keeps that role until it ends. The last position and duration shown are shared
 * state: a seek starts from the one and is limited by the other.
 */
#include "media/players/OrvBaseVideoPlayerView.h"

#include "app/helpers/LumoBundleImage.h"
#include "platform/devices/media/AudioSession.h"
#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/kit/Screen.h"
#include "ui/controls/NSObjectCreateControls.h"
#include "ui/views/NSObjectGestureRecognizer.h"

#include <cmath>

namespace {

// The back button is a square 15 from the left and top edges, so it spans 15 to 57 both ways; the
// busy indicator is a square of side 44.
constexpr double kBackInset = 15;
constexpr double kBackSide = 42;
constexpr double kActivitySide = 44;

} // namespace

// The callbacks are stored in a later pass of the main queue, so the returned view has none yet;
// until then the handlers made in build find them empty and skip them. The queued block moves its
// captures out, so it can serve only one run. An empty scaling callback leaves the back button
// without an action.
std::shared_ptr<OrvBaseVideoPlayerView> OrvBaseVideoPlayerView::showVideoPlayerViewForProgressProperty(
    const OrvProgressProperty& property, const kit::Rect& frame, ValueBlock didChangedValueBlock,
    ButtonBlock playVideoBlock, ButtonBlock scalingVideoBlock, ValueBlock didPanGestrueChangeValueBlock,
    ValueBlock touchEndedBlock, ValueBlock touchBeganBlock)
{
    auto view = initWithFrame(frame, property);
    foundation::DispatchQueue::main().async(foundation::bindWeak(std::weak_ptr<OrvBaseVideoPlayerView>(view),
        [raw = view.get(), changed = std::move(didChangedValueBlock), play = std::move(playVideoBlock),
            scaling = std::move(scalingVideoBlock), pan = std::move(didPanGestrueChangeValueBlock),
            ended = std::move(touchEndedBlock), began = std::move(touchBeganBlock)]() mutable {
            raw->didChangedValueBlock = std::move(changed);
            raw->didPlayVideoBlock = std::move(play);
            raw->didPanGestrueChangeValueBlock = std::move(pan);
            raw->touchEndedBlock = std::move(ended);
            raw->touchBeganBlock = std::move(began);
            if (!scaling)
                return;
            raw->didScalingVideoBlock = scaling;
            // The back button shares the scaling callback with the bar's own button, so leaving
            // full screen takes the same path from either. The action holds the view weakly
            // because the view owns the button.
            raw->backButton_->addAction(kit::ControlEvent::TouchUpInside,
                [weak = std::weak_ptr<OrvBaseVideoPlayerView>(std::static_pointer_cast<OrvBaseVideoPlayerView>(
                     raw->shared_from_this())),
                    scaling](kit::Control& control) {
                    auto self = weak.lock();
                    if (!self)
                        return;
                    // The tap did not come through the bar, so its scaling button has to be
                    // updated here before the owner is told.
                    self->operationView_->updateScalingButton();
                    self->backButton_->setHidden(true);
                    scaling(static_cast<kit::Button&>(control));
                });
        }));
    return view;
}

std::shared_ptr<OrvBaseVideoPlayerView> OrvBaseVideoPlayerView::initWithFrame(
    const kit::Rect& frame, const OrvProgressProperty& property)
{
    std::shared_ptr<OrvBaseVideoPlayerView> view(new OrvBaseVideoPlayerView(frame));
    // Kept out of the constructor because build calls shared_from_this, which works only once a
    // shared_ptr owns the view.
    view->build(property);
    return view;
}

OrvBaseVideoPlayerView::OrvBaseVideoPlayerView(const kit::Rect& frame) : View(frame) {}

void OrvBaseVideoPlayerView::build(const OrvProgressProperty& property)
{
    // The tap and pan recognizers are attached to this transparent layer. The bar is its sibling,
    // not its child, so the recognizers do not sit on an ancestor of the slider and buttons.
    clearMask_ = NSObjectCreateControls::createViewWithBgColor(graphics::Color::clear());
    addSubview(clearMask_);
    clearMask_->makeConstraints([this](kit::ConstraintMaker& make) { make.edges().equalTo(*this); });

    const auto back = LumoBundleImage::named("video_player_return");
    backButton_ = NSObjectCreateControls::createButtonBGImage(back, back, "", "");
    backButton_->setBackgroundColor(graphics::Color::clear());
    backButton_->setClipsToBounds(true);
    backButton_->setHidden(true);
    clearMask_->addSubview(backButton_);
    // The clear mask covers the overlay, so its edges are the overlay's.
    backButton_->makeConstraints([this](kit::ConstraintMaker& make) {
        make.left().equalTo(*clearMask_).offset(kBackInset);
        make.top().equalTo(*clearMask_).offset(kBackInset);
        make.height().equalTo(kBackSide);
        make.width().equalTo(*backButton_, kit::LayoutAttribute::Height);
    });

    // The bar belongs to this view and keeps the handlers below, so each takes a weak pointer; a
    // strong one would make a cycle.
    std::weak_ptr<OrvBaseVideoPlayerView> weak = std::static_pointer_cast<OrvBaseVideoPlayerView>(shared_from_this());
    operationView_ = OrvVideoPlayerOperationView::showOperationViewForProgressProperty(
        property,
        [weak](double value) {
            auto self = weak.lock();
            if (!self || !self->didChangedValueBlock)
                return;
            // The pause picture is set before the owner hears of the new position, and the labels
            // follow afterwards with the duration already known. Without a change callback none of
            // the three steps runs.
            self->updateSelectedState();
            self->didChangedValueBlock(value);
            self->setTimeLabelValues(value, self->maxValue_);
        },
        [weak](kit::Button& button) {
            auto self = weak.lock();
            if (self && self->didPlayVideoBlock)
                self->didPlayVideoBlock(button);
        },
        [weak](kit::Button& button) {
            auto self = weak.lock();
            if (!self || !self->didScalingVideoBlock)
                return;
            // The back button is visible exactly while the scaling button is selected, and is
            // switched before the owner starts its transition.
            self->backButton_->setHidden(!button.isSelected());
            self->didScalingVideoBlock(button);
        },
        [weak](double value) {
            auto self = weak.lock();
            if (self && self->touchEndedBlock)
                self->touchEndedBlock(value);
        },
        [weak](double value) {
            auto self = weak.lock();
            if (self && self->touchBeganBlock)
                self->touchBeganBlock(value);
        });
    addSubview(operationView_);
    operationView_->makeConstraints([this](kit::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(*this);
        make.height().equalTo(kBarHeight);
    });

    addTapGesture();
    addPanGesture();
    createIndicatorView();
    addActivityIndicatorView();
}

void OrvBaseVideoPlayerView::addTapGesture()
{
    // A tap on the picture, outside the bar, has the bar run its own animation().
    auto tap = NSObjectGestureRecognizer::rad_addTapGestureRecognizerWithDelegate(nullptr, 1, 1,
        foundation::bindWeak(weak_from_this(), [this](kit::TapGestureRecognizer&) { operationView_->animation(); }));
    clearMask_->addGestureRecognizer(tap);
}

void OrvBaseVideoPlayerView::addPanGesture()
{
    auto pan = std::make_shared<kit::PanGestureRecognizer>();
    // Both limits are one, so a gesture with two fingers does not start a seek or a level change.
    pan->setMinimumNumberOfTouches(1);
    pan->setMaximumNumberOfTouches(1);
    pan->setDelaysTouchesEnded(false);
    pan->addTarget(foundation::bindWeak(weak_from_this(), [this](kit::GestureRecognizer& g) { handlePan(g); }));
    clearMask_->addGestureRecognizer(pan);
}

void OrvBaseVideoPlayerView::createIndicatorView()
{
    volumeIndicatorView_ = OrvPlayerVolumeView::initWithLogo(
        LumoBundleImage::named("bg_video_player_volume"), LumoBundleImage::named("bg_video_player_volumeMute"));
    const auto brightness = LumoBundleImage::named("bg_video_player_brightness");
    brightnessIndicatorView_ = OrvPlayerBrightnessView::initWithLogo(brightness, brightness);
    timeIndicatorView_ = OrvPlayerTimeIndicatorView::initWithLogo(
        LumoBundleImage::named("bg_video_player_rewind"), LumoBundleImage::named("bg_video_player_fastForward"));
    // The three indicators differ only in type and pictures, so they share one layout: centred,
    // with the width tied to the height to stay square.
    const std::shared_ptr<kit::View> indicators[] = {volumeIndicatorView_, brightnessIndicatorView_, timeIndicatorView_};
    for (const auto& indicator : indicators) {
        addSubview(indicator);
        indicator->makeConstraints([this, raw = indicator.get()](kit::ConstraintMaker& make) {
            make.center().equalTo(*this);
            make.height().equalTo(kIndicatorSide);
            make.width().equalTo(*raw, kit::LayoutAttribute::Height);
        });
    }
}

void OrvBaseVideoPlayerView::addActivityIndicatorView()
{
    activityIndicatorView_ = std::make_shared<kit::ActivityIndicator>(kit::ActivityIndicator::Style::Gray);
    addSubview(activityIndicatorView_);
    activityIndicatorView_->makeConstraints([this](kit::ConstraintMaker& make) {
        make.center().equalTo(*this);
        make.width().equalTo(kActivitySide);
        make.height().equalTo(*activityIndicatorView_, kit::LayoutAttribute::Width);
    });
    // Spins from the moment the view is built, until activityAnimationByIsStartAnimation(false) is
    // called.
    activityIndicatorView_->startAnimating();
}

// Acts only when the requested state differs from the present one, so repeated calls do not
// restart a running animation.
void OrvBaseVideoPlayerView::activityAnimationByIsStartAnimation(bool start)
{
    if (start && !activityIndicatorView_->isAnimating())
        activityIndicatorView_->startAnimating();
    else if (!start && activityIndicatorView_->isAnimating())
        activityIndicatorView_->stopAnimating();
}

void OrvBaseVideoPlayerView::updateState()
{
    // Start picture with true; updateSelectedState passes the pause picture with false, and the
    // two are meant to be used as opposites.
    operationView_->updateButtonStateForImage(LumoBundleImage::named("course_icon_start"), true);
}

void OrvBaseVideoPlayerView::updateSelectedState()
{
    operationView_->updateButtonStateForImage(LumoBundleImage::named("course_icon_pause"), false);
}

// Besides filling the labels, this records where the next horizontal pan starts and how far it may
// go. A totalTime of 0 therefore turns seeking by pan off. The returned text is reused by the time
// indicator.
std::string OrvBaseVideoPlayerView::setTimeLabelValues(double position, double totalTime)
{
    value_ = position;
    maxValue_ = totalTime;
    return operationView_->setTimeLabelValues(position, totalTime);
}

void OrvBaseVideoPlayerView::setMaxValue(double maxValue)
{
    // The pan's upper limit and the bar's maximum are set together so that both ways of seeking
    // end at the same point.
    maxValue_ = maxValue;
    operationView_->setMaxProgess(maxValue);
}

void OrvBaseVideoPlayerView::updateConstraint()
{
    // Marking the layout as needed and then forcing it makes the new geometry take effect before
    // this call returns, not in the next layout pass.
    setNeedsLayout();
    layoutIfNeeded();
}

void OrvBaseVideoPlayerView::showAnimation()
{
    // The bar does not exist until build has created it; this call and the two after it do nothing
    // before that.
    if (operationView_)
        operationView_->showAnimation();
}

void OrvBaseVideoPlayerView::hideAnimation()
{
    if (operationView_)
        operationView_->hideAnimation();
}

void OrvBaseVideoPlayerView::dispath_afterHideAnimation()
{
    if (operationView_)
        operationView_->dispath_afterHideAnimation();
}

// --- Pan gestures -------------------------------------------------------------------------------

std::shared_ptr<devices::VolumeView> OrvBaseVideoPlayerView::shareVolumeInstance()
{
    // Lives for the process, like the notification centre its slider observes.
    static const auto* instance =
        new std::shared_ptr<devices::VolumeView>(std::make_shared<devices::VolumeView>(kit::Rect{-10000, -10000, 0, 0}));
    // Every overlay gets this same view, created on the first call.
    return *instance;
}

// Looks through the direct subviews of the shared volume view and answers null when none is a
// slider, so callers must allow for that. Each call also sets the audio category to Playback, and
// a failure of that is ignored.
std::shared_ptr<devices::VolumeSlider> OrvBaseVideoPlayerView::volumeViewSlider() const
{
    (void)devices::AudioSession::shared().setCategory(devices::AudioCategory::Playback);
    for (const auto& subview : shareVolumeInstance()->subviews())
        if (auto slider = std::dynamic_pointer_cast<devices::VolumeSlider>(subview))
            return slider;
    return nullptr;
}

void OrvBaseVideoPlayerView::handlePan(kit::GestureRecognizer& recognizer)
{
    // The target receives the base recognizer type; anything other than a pan is dropped.
    if (auto* pan = dynamic_cast<kit::PanGestureRecognizer*>(&recognizer))
        handlePanGesture(*pan);
}

// The direction is chosen at the start and kept, so a pan that bends midway does not switch from
// seeking to volume. A starting velocity of (300, -40) is horizontal, since 300 > 40. A seek
// reports its start and its end to the delegate, while the moves between go through
// horizontalMoved.
void OrvBaseVideoPlayerView::handlePanGesture(kit::PanGestureRecognizer& pan)
{
    const kit::Point location = pan.locationIn(clearMask_.get());
    const kit::Point velocity = pan.velocityIn(clearMask_.get());
    switch (pan.state()) {
    case kit::GestureRecognizer::State::Began: {
        const double vx = std::abs(velocity.x);
        const double vy = std::abs(velocity.y);
        if (vx > vy) {
            panDirection_ = PanDirectionHorizontal;
            // Starts from the position now shown; otherwise the seek would continue from where the
            // previous pan ended.
            sumTime_ = value_;
            // Without a known duration the pan will not seek, so it must not pause either.
            auto listener = delegate();
            if (maxValue_ > 0 && listener && listener->answersProgessControlEventTouchBeganForSlider())
                listener->progessControlEventTouchBeganForSlider(volumeViewSlider().get());
        } else if (vx < vy) {
            panDirection_ = PanDirectionVertical;
            // The right half controls volume and the left half brightness: on an overlay 320 wide,
            // x = 200 gives volume and x = 100 brightness. The side is fixed here, even if the
            // finger later crosses the middle.
            isVolume_ = location.x > bounds().width() * 0.5;
        }
        break;
    }
    case kit::GestureRecognizer::State::Changed:
        if (panDirection_ == PanDirectionVertical)
            verticalMoved(velocity.y);
        else
            horizontalMoved(velocity.x);
        break;
    case kit::GestureRecognizer::State::Ended:
    // A cancelled pan is finished like a completed one, so the delegate still receives the
    // position reached and is not left waiting after its start call.
    case kit::GestureRecognizer::State::Cancelled: {
        // Volume and brightness were already applied during the moves, so nothing is left to
        // commit. Leaving here also keeps the seek's end call from following a vertical pan.
        if (panDirection_ == PanDirectionVertical) {
            isVolume_ = false;
            break;
        }
        auto listener = delegate();
        if (listener && listener->answersProgessControlEventTouchEndedForValue() && maxValue_ > 0)
            listener->progessControlEventTouchEndedForValue(sumTime_);
        break;
    }
    default:
        break;
    }
}

// Called for each change of the pan with the current speed, so the level moves by many small steps
// and a faster finger moves it further.
void OrvBaseVideoPlayerView::verticalMoved(double vy)
{
    if (isVolume_) {
        if (auto slider = volumeViewSlider())
            slider->setValue(slider->value() + float(vy / kLevelDivisor));
        return;
    }
    auto& screen = kit::Screen::main();
    screen.setBrightness(screen.brightness() + vy / kLevelDivisor);
}

void OrvBaseVideoPlayerView::horizontalMoved(double vx)
{
    if (maxValue_ <= 0)
        return;
    // Steps add up from the starting position and are held within 0 and the duration: with
    // maxValue_ 60, a position of 58 and a step of 5 give 63, which is cut to 60.
    sumTime_ += vx / kSeekDivisor;
    if (sumTime_ > maxValue_)
        sumTime_ = maxValue_;
    if (sumTime_ < 0)
        sumTime_ = 0;
    // Copied by value because the block runs later, when further moves may already have changed
    // sumTime_.
    const double s = sumTime_;
    const double m = maxValue_;
    foundation::DispatchQueue::main().async(foundation::bindWeak(weak_from_this(), [this, s, m, vx] {
        // One call stores the position, updates the bar's labels and supplies the indicator's
        // text, so the two displays agree.
        timeIndicatorView_->setIndicatorTime(setTimeLabelValues(s, m));
        // Redraws only when the direction turns. With type 1 showing, vx = 50 changes nothing,
        // while vx = -50 selects type 0 and lays the indicator out again; a speed of 0 keeps the
        // present type.
        if ((vx > 0) != (timeIndicatorView_->indiccatorType() != 0) && vx != 0) {
            timeIndicatorView_->setIndiccatorType(vx < 0 ? 0 : 1);
            timeIndicatorView_->setNeedsLayout();
            timeIndicatorView_->layoutIfNeeded();
        }
        // The owner receives the same limited position that the labels now show.
        if (didPanGestrueChangeValueBlock)
            didPanGestrueChangeValueBlock(s);
    }));
}

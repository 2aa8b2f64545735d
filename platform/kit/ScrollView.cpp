/*
 * Turns drags, programmatic scrolls and zooms into a new bounds origin, which
 * setContentOffset(Point) applies and announces. A drag runs from the pan recogniser through
 * handlePan to finishDrag, which picks the resting offset. Releases and animated changes share
 * animateOffset, whose timer calls stepAnimation until stopAnimation ends it; animation_ holds one
 * animation at a time, so a new one replaces the last. dragging_ and decelerating_ decide whether
 * the main run loop is held in tracking, so updateRunLoopMode has to follow a change to either.
 */
#include "platform/kit/ScrollView.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/process/Clock.h"
#include "platform/kit/Animation.h"
#include "platform/kit/Control.h"
#include "platform/kit/PanGestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace kit {
namespace {

constexpr double kFrameInterval = 1.0 / 60;
// Below this speed (points per second) a release does not decelerate.
constexpr double kMinimumFlingVelocity = 50;
// Share of the overshoot that shows: 100 points past an edge moves the content 55.
constexpr double kRubberBand = 0.55;

// The scroll view's drag: it begins only in a direction the scroll view can scroll and when the
// view under the finger lets the drag take the touch.
class ScrollPanRecognizer : public PanGestureRecognizer {
public:
    explicit ScrollPanRecognizer(std::function<bool(Point, View*)> mayBegin) : mayBegin_(std::move(mayBegin)) {}

protected:
    bool shouldBeginWithTranslation(Point translation) override
    {
        // With no touch there is no content view, and the callback then judges the direction
        // alone.
        View* content = touches().empty() ? nullptr : touches().front()->view();
        return mayBegin_(translation, content);
    }

private:
    std::function<bool(Point, View*)> mayBegin_;
};

// Where a release comes to rest on one axis, before clamping. From offset 100 at 1000 points per
// second, a rate of 0.998 travels 1 * 0.998 / 0.002 = 499 points, to 599; a rate of 0.99 travels
// 99, to 199.
double axisTarget(double offset, double velocity, double rate)
{
    // Velocity decays by `rate` per millisecond: the distance travelled is v * rate / (1 - rate) ms.
    return offset + velocity / 1000 * rate / (1 - rate);
}

// Scroll animations running now, in every scroll view (main thread only).
std::size_t runningOffsetAnimations = 0;

} // namespace

// One running offset change, with times in seconds. Its lifetime is what runningAnimations()
// counts, and copying is deleted so that each increment has one matching decrement.
struct ScrollView::OffsetAnimation {
    OffsetAnimation() { ++runningOffsetAnimations; }
    ~OffsetAnimation() { --runningOffsetAnimations; }
    OffsetAnimation(const OffsetAnimation&) = delete;
    OffsetAnimation& operator=(const OffsetAnimation&) = delete;

    Point from;
    Point to;
    double start;
    double duration;
    bool deceleration;
    std::shared_ptr<foundation::Timer> timer;
};

ScrollView::ScrollView() : ScrollView(Rect{}) {}

std::size_t ScrollView::runningAnimations() { return runningOffsetAnimations; }

ScrollView::ScrollView(const Rect& frame) : View(frame)
{
    setClipsToBounds(true);
    pan_ = std::make_shared<ScrollPanRecognizer>([this](Point translation, View* content) {
        if (!scrollEnabled_)
            return false;
        // A touch on the scroll view itself can always become a drag; one on a content view needs
        // both the setting and the view's consent.
        if (content && content != this && (!canCancelContentTouches_ || !touchesShouldCancelInContentView(content)))
            return false;
        // The larger component picks the axis and a tie counts as vertical: (10, 4) needs
        // horizontal room, (5, 5) vertical.
        if (std::abs(translation.x) > std::abs(translation.y))
            return canScrollHorizontally();
        return canScrollVertically();
    });
    pan_->setMaximumNumberOfTouches(1);
    pan_->setDelaysTouchesEnded(false);
    pan_->addTarget([this](GestureRecognizer&) { handlePan(); }, this);
    addGestureRecognizer(pan_);
}

ScrollView::~ScrollView()
{
    // Stops the repeating timer and gives back the tracking hold, which would otherwise stay on
    // the main run loop after the view is gone.
    if (animation_ && animation_->timer)
        animation_->timer->invalidate();
    if (holdsTracking_)
        foundation::RunLoop::main().endTracking();
}

// Compares the wanted hold with the one already taken, so beginTracking and endTracking stay
// paired however often this is called. Going straight from dragging to decelerating keeps the same
// hold.
void ScrollView::updateRunLoopMode()
{
    const bool hold = dragging_ || decelerating_;
    if (hold == holdsTracking_)
        return;
    holdsTracking_ = hold;
    if (hold)
        foundation::RunLoop::main().beginTracking();
    else
        foundation::RunLoop::main().endTracking();
}

// --- Offset -----------------------------------------------------------------------------------

void ScrollView::setContentOffset(Point offset)
{
    // An unchanged offset is silent. Otherwise the bounds change first, then come the subclass
    // hook, the observers and the delegate, all of which read the new offset. A running animation
    // is not stopped here, because stepAnimation itself scrolls through this method.
    if (offset == contentOffset())
        return;
    Rect b = bounds();
    b.origin = offset;
    setBounds(b);
    contentOffsetDidChange();
    notifyObservers("contentOffset");
    if (auto d = delegate())
        d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(Point offset, bool animated)
{
    // Unlike the one-argument form, this ends a running animation even when the change is
    // immediate, so that no later step overwrites the new offset. The delegate is not told of that
    // end.
    stopAnimation(false);
    if (!animated || !Animator::isEnabled()) {
        setContentOffset(offset);
        return;
    }
    animateOffset(offset, kAnimationDuration, false);
}

void ScrollView::setContentSize(Size size)
{
    if (size == contentSize_)
        return;
    contentSize_ = size;
    notifyObservers("contentSize");
}

void ScrollView::setContentInset(const EdgeInsets& insets)
{
    if (insets == contentInset_)
        return;
    // Recorded before the assignment, while the old value is still at hand.
    recordChange("contentInset", contentInset_, insets);
    contentInset_ = insets;
    notifyObservers("contentInset");
}

Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

// Never below the minimum, which also keeps the bounds given to std::clamp in order. Without
// insets, content 1000 high in a view 667 high gives 333; content 300 high would give -367 and
// becomes 0.
Point ScrollView::maximumContentOffset() const
{
    const Point minimum = minimumContentOffset();
    return {std::max(minimum.x, contentSize_.width + contentInset_.right - bounds().width()),
        std::max(minimum.y, contentSize_.height + contentInset_.bottom - bounds().height())};
}

Point ScrollView::clamped(Point offset) const
{
    const Point lo = minimumContentOffset(), hi = maximumContentOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

// The far edges are handled before the near ones, so a rectangle larger than the view ends up
// showing its top left. At offset 0 in a view 100 high, a rectangle from 150 to 180 gives offset
// 80; one from 150 to 300 first gives 200, then 150.
void ScrollView::scrollRectToVisible(const Rect& rect, bool animated)
{
    Point offset = contentOffset();
    const Rect visible = bounds();
    if (rect.maxX() > visible.maxX())
        offset.x = rect.maxX() - visible.width();
    if (rect.minX() < offset.x)
        offset.x = rect.minX();
    if (rect.maxY() > visible.maxY())
        offset.y = rect.maxY() - visible.height();
    if (rect.minY() < offset.y)
        offset.y = rect.minY();
    setContentOffset(clamped(offset), animated);
}

void ScrollView::scrollToTop(bool animated)
{
    auto d = delegate();
    if (d && !d->scrollViewShouldScrollToTop(*this))
        return;
    setContentOffset({contentOffset().x, minimumContentOffset().y}, animated);
    // Fetched again because the calls above may have replaced or released the delegate.
    if (auto after = delegate())
        after->scrollViewDidScrollToTop(*this);
}

void ScrollView::setScrollEnabled(bool enabled)
{
    scrollEnabled_ = enabled;
    pan_->setEnabled(enabled);
}

void ScrollView::setCanCancelContentTouches(bool can)
{
    canCancelContentTouches_ = can;
    pan_->setCancelsTouchesInView(can);
}

bool ScrollView::touchesShouldCancelInContentView(View* view) const { return !dynamic_cast<Control*>(view); }

// Content that exactly fits does not scroll unless alwaysBounceHorizontal_ is set.
bool ScrollView::canScrollHorizontally() const
{
    return alwaysBounceHorizontal_ || contentSize_.width + contentInset_.left + contentInset_.right > bounds().width();
}

bool ScrollView::canScrollVertically() const
{
    return alwaysBounceVertical_ || contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().height();
}

// --- Dragging ---------------------------------------------------------------------------------

Point ScrollView::rubberBanded(Point offset) const
{
    const Point lo = minimumContentOffset(), hi = maximumContentOffset();
    auto band = [&](double v, double min, double max) {
        if (!bounces_)
            return std::clamp(v, min, max);
        if (v < min)
            return min - (min - v) * kRubberBand;
        if (v > max)
            return max + (v - max) * kRubberBand;
        return v;
    };
    return {band(offset.x, lo.x, hi.x), band(offset.y, lo.y, hi.y)};
}

void ScrollView::handlePan()
{
    using State = GestureRecognizer::State;
    switch (pan_->state()) {
    case State::Began:
        // Catches content still in motion. It must come before the offset is read, so the drag
        // starts from where the content was stopped.
        stopAnimation(false);
        dragStartOffset_ = contentOffset();
        dragging_ = tracking_ = true;
        updateRunLoopMode();
        if (auto d = delegate())
            d->scrollViewWillBeginDragging(*this);
        [[fallthrough]];
    case State::Changed: {
        // The offset is worked out from the start of the drag each time, so moves add up no error.
        // The content goes against the coordinate: from offset 100, a finger 30 points up (t.y =
        // -30) gives 130. Falling through from Began applies the distance already moved.
        const Point t = pan_->translationIn(this);
        Point offset = dragStartOffset_;
        if (canScrollHorizontally())
            offset.x -= t.x;
        if (canScrollVertically())
            offset.y -= t.y;
        setContentOffset(rubberBanded(offset));
        break;
    }
    case State::Ended: {
        const Point v = pan_->velocityIn(this);
        // Negated to turn the finger's velocity into the offset's; an axis that cannot scroll
        // contributes none.
        finishDrag({canScrollHorizontally() ? -v.x : 0, canScrollVertically() ? -v.y : 0});
        break;
    }
    case State::Cancelled:
        // Zero velocity: no fling, but the content still returns into range or to the nearest
        // page.
        finishDrag({});
        break;
    default:
        break;
    }
}

// Pages are as large as the bounds. With a width of 375 at offset 400 the index is about 1.07: a
// fling forward goes to 750, a fling back or a slow release to 375, each limited to the scroll
// range.
Point ScrollView::pagedTarget(Point offset, Point velocity) const
{
    auto axis = [](double value, double v, double page, double lo, double hi) {
        if (page <= 0)
            return value;
        double index = value / page;
        if (v > kMinimumFlingVelocity)
            index = std::ceil(index);
        else if (v < -kMinimumFlingVelocity)
            index = std::floor(index);
        else
            index = std::round(index);
        return std::clamp(index * page, lo, hi);
    };
    const Point lo = minimumContentOffset(), hi = maximumContentOffset();
    return {axis(offset.x, velocity.x, bounds().width(), lo.x, hi.x),
        axis(offset.y, velocity.y, bounds().height(), lo.y, hi.y)};
}

void ScrollView::finishDrag(Point velocity)
{
    const Point offset = contentOffset();
    Point target = offset;
    if (pagingEnabled_)
        target = pagedTarget(offset, velocity);
    else {
        if (std::abs(velocity.x) >= kMinimumFlingVelocity)
            target.x = axisTarget(offset.x, velocity.x, decelerationRate_);
        if (std::abs(velocity.y) >= kMinimumFlingVelocity)
            target.y = axisTarget(offset.y, velocity.y, decelerationRate_);
        target = clamped(target);
    }
    if (auto d = delegate())
        d->scrollViewWillEndDragging(*this, velocity, target);
    // The delegate may have moved the target out of range.
    target = clamped(target);
    dragging_ = tracking_ = false;
    // Also true without a fling, when the content has to spring back or snap to a page.
    const bool decelerate = target != offset;
    if (auto d = delegate())
        d->scrollViewDidEndDragging(*this, decelerate);
    if (!decelerate) {
        updateRunLoopMode();
        return;
    }
    if (auto d = delegate())
        d->scrollViewWillBeginDecelerating(*this);
    decelerating_ = true;
    const double speed = std::hypot(velocity.x, velocity.y);
    double duration = kAnimationDuration;
    // The time for the speed to decay to the minimum fling speed: from 1000 points per second at
    // rate 0.998, ln(0.05) / ln(0.998) is about 1496 ms, so 1.5 s. Springing back and paging keep
    // the fixed duration.
    if (!pagingEnabled_ && speed >= kMinimumFlingVelocity)
        duration = std::clamp(std::log(kMinimumFlingVelocity / speed) / std::log(decelerationRate_) / 1000, 0.1, 3.0);
    animateOffset(target, duration, true);
    updateRunLoopMode();
}

// --- Animation --------------------------------------------------------------------------------

void ScrollView::animateOffset(Point to, double duration, bool deceleration)
{
    stopAnimation(false);
    auto animation = std::make_unique<OffsetAnimation>();
    animation->from = contentOffset();
    animation->to = to;
    animation->start = foundation::Clock::monotonic();
    animation->duration = duration;
    animation->deceleration = deceleration;
    // A weak pointer, so the repeating timer does not keep the view alive.
    std::weak_ptr<View> weak = weak_from_this();
    animation->timer = foundation::Timer::scheduled(kFrameInterval, true, [weak](foundation::Timer&) {
        if (auto self = weak.lock())
            static_cast<ScrollView&>(*self).stepAnimation();
    });
    animation_ = std::move(animation);
}

void ScrollView::stepAnimation()
{
    if (!animation_)
        return;
    // Clock readings are seconds since 1970: allow for their rounding at the end.
    const double elapsed = foundation::Clock::monotonic() - animation_->start + 1e-5;
    // A zero duration finishes at the first step instead of dividing by zero.
    const double t = animation_->duration > 0 ? std::min(elapsed / animation_->duration, 1.0) : 1.0;
    const double p = applyCurve(animation_->deceleration ? AnimationCurve::EaseOut : AnimationCurve::EaseInOut, t);
    const Point from = animation_->from, to = animation_->to;
    // Holds the view until this returns, as observers or the delegate may drop its last other
    // owner while it scrolls.
    auto keep = weak_from_this().lock();
    if (t >= 1) {
        setContentOffset(to);
        stopAnimation(true);
        return;
    }
    setContentOffset({from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p});
}

void ScrollView::stopAnimation(bool notify)
{
    if (!animation_)
        return;
    // Moved out before any callback, so the delegate sees no animation running and may start
    // another, which this call then leaves alone.
    auto animation = std::move(animation_);
    animation->timer->invalidate();
    if (animation->deceleration) {
        decelerating_ = false;
        updateRunLoopMode();
    }
    if (!notify)
        return;
    // An animated zoom moves its offset through the same animation, so its end is reported as the
    // end of zooming, not of scrolling.
    if (zooming_) {
        zooming_ = false;
        if (auto d = delegate()) {
            auto zoomView = d->viewForZooming(*this);
            d->scrollViewDidEndZooming(*this, zoomView.get(), zoomScale_);
        }
        return;
    }
    if (auto d = delegate()) {
        if (animation->deceleration)
            d->scrollViewDidEndDecelerating(*this);
        else
            d->scrollViewDidEndScrollingAnimation(*this);
    }
}

// --- Zoom -------------------------------------------------------------------------------------

void ScrollView::applyZoom(double scale)
{
    auto d = delegate();
    auto zoomView = d ? d->viewForZooming(*this) : nullptr;
    zoomScale_ = scale;
    if (zoomView) {
        // The bounds size is unscaled. A 200x100 view at scale 2 gets its center at (200, 100) and
        // a content size of 400x200, which puts its scaled top left at the content's origin.
        const Size size = zoomView->bounds().size;
        zoomView->setTransform(Transform::scale(scale, scale));
        zoomView->setCenter({size.width * scale / 2, size.height * scale / 2});
        setContentSize({size.width * scale, size.height * scale});
    }
    if (d)
        d->scrollViewDidZoom(*this);
}

void ScrollView::setZoomScale(double scale, bool animated)
{
    scale = std::clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
    if (scale == zoomScale_)
        return;
    const Rect visible = bounds();
    // The visible center in unscaled content coordinates, taken before applyZoom changes
    // zoomScale_. With a 100x100 view at offset 0, going from scale 1 to 2 keeps (50, 50) in the
    // middle, for an offset of (50, 50).
    const Point middle{visible.midX() / zoomScale_, visible.midY() / zoomScale_};
    applyZoom(scale);
    // Clamped after applyZoom, because the range depends on the new content size. The scale is
    // already in place; only the offset animates.
    const Point offset = clamped({middle.x * scale - visible.width() / 2, middle.y * scale - visible.height() / 2});
    if (!animated || !Animator::isEnabled()) {
        setContentOffset(offset);
        return;
    }
    zooming_ = true;
    animateOffset(offset, kAnimationDuration, false);
}

void ScrollView::zoomToRect(const Rect& rect, bool animated)
{
    if (rect.isEmpty())
        return;
    const Rect visible = bounds();
    // The smaller ratio lets the whole rectangle fit: 100x100 in a 300x600 view asks for scale 3,
    // before the zoom limits. An empty rectangle was turned away above, as it would divide by
    // zero.
    double scale = std::min(visible.width() / rect.width(), visible.height() / rect.height());
    scale = std::clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
    applyZoom(scale);
    const Point offset = clamped({rect.midX() * scale - visible.width() / 2, rect.midY() * scale - visible.height() / 2});
    if (!animated || !Animator::isEnabled()) {
        setContentOffset(offset);
        return;
    }
    zooming_ = true;
    animateOffset(offset, kAnimationDuration, false);
}

void ScrollView::pinchToScale(double scale)
{
    auto d = delegate();
    auto zoomView = d ? d->viewForZooming(*this) : nullptr;
    if (!zoomView)
        return;
    d->scrollViewWillBeginZooming(*this, zoomView.get());
    // Not animated, so the zoom is complete before the end call below reports the scale, which may
    // have been clamped.
    setZoomScale(scale, false);
    if (auto after = delegate())
        after->scrollViewDidEndZooming(*this, zoomView.get(), zoomScale_);
}

std::string ScrollView::stateDescription() const
{
    std::ostringstream out;
    out << "offset " << contentOffset().x << "," << contentOffset().y << " content " << contentSize_.width << "x"
        << contentSize_.height;
    if (zoomScale_ != 1)
        out << " zoom " << zoomScale_;
    return out.str();
}

} // namespace kit

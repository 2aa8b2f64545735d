/*
 * Turns touches into a drag with a translation and a velocity. start_ marks where the translation
 * is zero, and samples_ holds recent positions for the velocity. A drag begins once it has gone
 * far enough with an allowed number of fingers and shouldBeginWithTranslation() agrees; both
 * results are converted to a view's coordinates only when asked for.
 */
#include "platform/kit/PanGestureRecognizer.h"

#include "platform/foundation/process/Clock.h"
#include "platform/kit/View.h"

#include <cmath>

namespace kit {
namespace {

constexpr double kHysteresis = 10;
constexpr double kVelocityWindow = 0.1;
constexpr double kEdgeWidth = 20;

} // namespace

Point PanGestureRecognizer::convertDelta(Point delta, const View* view) const
{
    if (!view)
        return delta;
    // Subtracting the converted origin removes the view's own offset, so only its scale or turn
    // affects the delta.
    const Point origin = view->convertPointFrom({0, 0}, nullptr);
    const Point moved = view->convertPointFrom(delta, nullptr);
    return {moved.x - origin.x, moved.y - origin.y};
}

Point PanGestureRecognizer::translationIn(const View* view) const
{
    const Point now = locationIn(nullptr);
    return convertDelta({now.x - start_.x, now.y - start_.y}, view);
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view)
{
    const Point now = locationIn(nullptr);
    const Point delta = convertDelta(translation, view);
    // With the finger at x 150, a translation of 20 puts the start at 130, so translationIn()
    // gives 20 again.
    start_ = {now.x - delta.x, now.y - delta.y};
}

Point PanGestureRecognizer::velocityIn(const View* view) const
{
    if (samples_.size() < 2)
        return {};
    const double now = foundation::Clock::monotonic();
    const Sample& last = samples_.back();
    // A finger that rested before release reports no velocity.
    if (now - last.time > kVelocityWindow)
        return {};
    const Sample& first = samples_.front();
    const double dt = last.time - first.time;
    if (dt <= 0)
        return {};
    return convertDelta({(last.location.x - first.location.x) / dt, (last.location.y - first.location.y) / dt}, view);
}

void PanGestureRecognizer::addSample()
{
    const double now = foundation::Clock::monotonic();
    samples_.push_back({now, locationIn(nullptr)});
    // Two samples stay however old, as velocityIn() needs a pair.
    while (samples_.size() > 2 && now - samples_.front().time > kVelocityWindow)
        samples_.pop_front();
}

void PanGestureRecognizer::touchesBegan(const Touches& touches)
{
    GestureRecognizer::touchesBegan(touches);
    if (numberOfTouches() == 1) {
        start_ = locationIn(nullptr);
        samples_.clear();
    }
    addSample();
}

void PanGestureRecognizer::touchesMoved(const Touches& touches)
{
    GestureRecognizer::touchesMoved(touches);
    addSample();
    if (state() == State::Began || state() == State::Changed) {
        setState(State::Changed);
        return;
    }
    const Point t = translationIn(nullptr);
    const int count = int(numberOfTouches());
    // A move of (6, 8) measures exactly 10 and is enough.
    if (std::hypot(t.x, t.y) < kHysteresis || count < minimumTouches_ || count > maximumTouches_)
        return;
    if (!shouldBeginWithTranslation(t)) {
        setState(State::Failed);
        return;
    }
    setState(State::Began);
}

void PanGestureRecognizer::touchesEnded(const Touches& touches)
{
    GestureRecognizer::touchesEnded(touches);
    if (numberOfTouches() > 0)
        return;
    if (state() == State::Began || state() == State::Changed)
        setState(State::Ended);
    else
        setState(State::Failed);
}

void PanGestureRecognizer::reset()
{
    GestureRecognizer::reset();
    samples_.clear();
}

bool ScreenEdgePanGestureRecognizer::shouldBeginWithTranslation(Point translation)
{
    // From x 12, a move of (11, 4) begins; (6, 9) is steeper than it is wide and fails.
    return startLocation().x <= kEdgeWidth && translation.x > std::abs(translation.y);
}

} // namespace kit

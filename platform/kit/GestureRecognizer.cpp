/*
 * Runs the state machine that turns touches into gesture actions. Recognition passes through
 * setState(), which checks the failure requirements and canBegin() and then lets it through, turns
 * it into a failure, or parks it in pending_ while the state stays Possible. otherFailed() replays
 * a parked recognition, and otherRecognized() fails a recogniser that required the other to fail.
 * The window is told of failures and recognitions.
 */
#include "platform/kit/GestureRecognizer.h"

#include "platform/kit/Window.h"

#include <algorithm>

namespace kit {

void GestureRecognizer::addTarget(Action action, const void* owner)
{
    if (action)
        targets_.push_back({std::move(action), owner});
}

void GestureRecognizer::removeTargets(const void* owner)
{
    std::erase_if(targets_, [&](const Target& t) { return t.owner == owner; });
}

void GestureRecognizer::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled)
        return;
    // A gesture in progress reports its cancellation to the actions before the reset; one that is
    // still possible is reset silently.
    if (state_ == State::Began || state_ == State::Changed)
        setState(State::Cancelled);
    reset();
}

void GestureRecognizer::requireToFail(const std::shared_ptr<GestureRecognizer>& other)
{
    // Requiring itself would block it for good, since it would wait for its own Possible state to
    // end.
    if (other && other.get() != this)
        failureRequirements_.push_back(other);
}

bool GestureRecognizer::requiresToFail(const GestureRecognizer& other) const
{
    return std::any_of(failureRequirements_.begin(), failureRequirements_.end(),
        [&](const auto& weak) { return weak.lock().get() == &other; });
}

Point GestureRecognizer::locationIn(const View* view) const
{
    Point p = lastLocation_;
    // Averages the current touches: (10, 20) and (30, 40) give (20, 30). With none left, the last
    // recorded location stands in.
    if (!touches_.empty()) {
        p = {};
        for (const auto& touch : touches_) {
            const Point q = touch->locationIn(nullptr);
            p = {p.x + q.x, p.y + q.y};
        }
        p = {p.x / double(touches_.size()), p.y / double(touches_.size())};
    }
    // Without a target view, or without a window to convert from, the point stays in window
    // coordinates.
    if (!view || !view_)
        return p;
    Window* window = view_->window();
    return window ? view->convertPointFrom(p, window) : p;
}

void GestureRecognizer::trackTouches(const Touches& touches, bool add)
{
    for (const auto& touch : touches) {
        lastLocation_ = touch->locationIn(nullptr);
        // Moves also come here with add set, so the search keeps a touch from being listed twice
        // and skewing the centroid.
        auto it = std::find(touches_.begin(), touches_.end(), touch);
        if (add && it == touches_.end())
            touches_.push_back(touch);
        else if (!add && it != touches_.end())
            touches_.erase(it);
    }
}

void GestureRecognizer::touchesBegan(const Touches& touches) { trackTouches(touches, true); }
void GestureRecognizer::touchesMoved(const Touches& touches) { trackTouches(touches, true); }
void GestureRecognizer::touchesEnded(const Touches& touches) { trackTouches(touches, false); }
void GestureRecognizer::touchesCancelled(const Touches& touches)
{
    trackTouches(touches, false);
    if (state_ == State::Began || state_ == State::Changed)
        setState(State::Cancelled);
    else if (state_ == State::Possible)
        setState(State::Failed);
}

void GestureRecognizer::reset()
{
    // Set directly rather than through setState(), so no action runs and the window is not told.
    state_ = State::Possible;
    pending_.reset();
    waiting_ = false;
    touches_.clear();
}

bool GestureRecognizer::canBegin()
{
    auto delegate = delegate_.lock();
    return !delegate || delegate->gestureRecognizerShouldBegin(*this);
}

bool GestureRecognizer::waitsForFailure() const
{
    return std::any_of(failureRequirements_.begin(), failureRequirements_.end(), [](const auto& weak) {
        auto other = weak.lock();
        // A requirement blocks only while it is alive, attached to a view and still undecided.
        return other && other->view() && other->state_ == State::Possible;
    });
}

void GestureRecognizer::setState(State state)
{
    // Repeating a state does nothing, except Changed, which is reported for each further step of a
    // continuous gesture.
    if (state == state_ && state != State::Changed)
        return;
    // An action may release the recogniser, so it holds itself until the end. This needs a
    // shared_ptr owner; shared_from_this() throws without one.
    auto keep = shared_from_this();
    Window* window = view_ ? view_->window() : nullptr;
    const bool recognizing = state_ == State::Possible && (state == State::Began || state == State::Ended);
    if (recognizing) {
        const bool otherWon = std::any_of(failureRequirements_.begin(), failureRequirements_.end(), [](const auto& weak) {
            auto other = weak.lock();
            return other && (other->state_ == State::Began || other->state_ == State::Changed || other->state_ == State::Ended);
        });
        if (otherWon || !canBegin()) {
            setState(State::Failed);
            return;
        }
        if (waitsForFailure()) {
            // A later state replaces the parked one: if Began is held and Ended arrives while
            // still waiting, only Ended is replayed.
            pending_ = state;
            return;
        }
        pending_.reset();
        waiting_ = false;
    }
    state_ = state;
    // Failure goes to the window but runs no actions.
    if (state == State::Failed) {
        pending_.reset();
        waiting_ = false;
        if (window)
            window->recognizerDidFail(*this);
        return;
    }
    // The window hears of the recognition before the actions run.
    if (recognizing && window)
        window->recognizerDidRecognize(*this);
    fireActions();
}

void GestureRecognizer::fireActions()
{
    // Copied so that actions can add or remove targets while the loop runs.
    for (const auto& target : std::vector(targets_))
        target.action(*this);
}

void GestureRecognizer::otherFailed(GestureRecognizer& other)
{
    // With several requirements, the parked state is released only when none of them is still
    // undecided.
    if (!pending_ || !requiresToFail(other) || waitsForFailure())
        return;
    const State state = *pending_;
    pending_.reset();
    // setState() arbitrates only when leaving Possible, so the replay starts from there and asks
    // canBegin() again.
    state_ = State::Possible;
    setState(state);
}

void GestureRecognizer::otherRecognized(GestureRecognizer& other)
{
    if (state_ == State::Possible && requiresToFail(other))
        setState(State::Failed);
}

} // namespace kit

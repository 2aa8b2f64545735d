#pragma once

// The base of gesture recognisers: a state machine fed with the touches of its view (and of the
// view's subviews), that calls its actions as it recognises.
//
// States follow the phone's: possible, then began / changed / ended for continuous gestures or
// straight to ended (recognised) for discrete ones; failed or cancelled otherwise. A recogniser
// that must wait for another to fail (requireToFail) holds its recognition until the other
// fails, and fails itself when the other recognises. The delegate can veto the start, filter
// touches and let two recognisers run together; it is held weakly.
#include "platform/kit/Geometry.h"
#include "platform/kit/Touch.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kit {

class GestureRecognizer;
class View;

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch&) { return true; }
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&)
    {
        return false;
    }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
    static constexpr State Recognized = State::Ended;
    using Action = std::function<void(GestureRecognizer&)>;

    GestureRecognizer() = default;
    explicit GestureRecognizer(Action action) { addTarget(std::move(action)); }
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;
    virtual ~GestureRecognizer() = default;

    // Actions run on every reported state (began, changed, ended, cancelled).
    void addTarget(Action action, const void* owner = nullptr);
    void removeTargets(const void* owner);

    State state() const { return state_; }
    View* view() const { return view_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    bool delaysTouchesEnded() const { return delaysTouchesEnded_; }
    void setDelaysTouchesEnded(bool delays) { delaysTouchesEnded_ = delays; }
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<GestureRecognizerDelegate>& delegate) { delegate_ = delegate; }

    // This recogniser recognises only once `other` has failed.
    void requireToFail(const std::shared_ptr<GestureRecognizer>& other);
    bool requiresToFail(const GestureRecognizer& other) const;

    // Where the gesture is: the centroid of its touches, or of the last ones it saw.
    Point locationIn(const View* view) const;
    std::size_t numberOfTouches() const { return touches_.size(); }

    // Fed by the window.
    virtual void touchesBegan(const Touches& touches);
    virtual void touchesMoved(const Touches& touches);
    virtual void touchesEnded(const Touches& touches);
    virtual void touchesCancelled(const Touches& touches);

    // Back to possible (the window calls it once a gesture is over).
    virtual void reset();
    // A recogniser that a control in front of it should win against (single taps).
    virtual bool yieldsToControls() const { return false; }
    // True while the recogniser waits for a timer or another recogniser to decide.
    bool isPending() const { return pending_.has_value() || waiting_; }

protected:
    // Moves the state, with the arbitration and actions it implies.
    void setState(State state);
    // A timer or later touch still decides (a tap waiting for its next tap).
    void setWaiting(bool waiting) { waiting_ = waiting; }
    const Touches& touches() const { return touches_; }
    // Whether a delegate and the subclass allow the gesture to begin now.
    virtual bool canBegin();

private:
    friend class View;
    friend class Window;
    void attach(View* view) { view_ = view; }
    void trackTouches(const Touches& touches, bool add);
    void otherFailed(GestureRecognizer& other);
    void otherRecognized(GestureRecognizer& other);
    void fireActions();
    bool waitsForFailure() const;

    struct Target {
        Action action;
        const void* owner;
    };
    std::vector<Target> targets_;
    View* view_ = nullptr;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    std::vector<std::weak_ptr<GestureRecognizer>> failureRequirements_;
    Touches touches_;
    Point lastLocation_; // window coordinates
    State state_ = State::Possible;
    std::optional<State> pending_; // recognition held back by requireToFail
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool delaysTouchesEnded_ = true;
    bool waiting_ = false;
};

} // namespace kit

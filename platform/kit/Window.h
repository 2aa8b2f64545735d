#pragma once

// A window: the root of a view tree, with a level, a root view controller, key status, the first
// responder and the routing of touches.
//
// A window starts hidden; makeKeyAndVisible shows it and makes it key. The application lists the
// visible windows back to front by level (and, within a level, by the order they were shown) and
// holds them weakly: whoever made a window keeps it alive. Hiding the key window hands key
// status to the topmost remaining visible window.
//
// Rotation: a window starts upright. When the device turns (or a window is shown while the device
// is turned), a window takes the device's orientation when its root answers shouldAutorotate and
// both the application delegate (for this window) and the root (or what it presents) support
// that orientation. The screen's size follows the window: its sides swap between portrait and
// landscape, the window takes the new size, and then its controllers hear
// willAnimateRotationToInterfaceOrientation. Windows that may not rotate stay as they are.
//
// Touches: a touch is hit-tested once, at touch-down, and stays with that view. The gesture
// recognisers of the view and its ancestors (innermost first) see each touch before the view;
// the first to recognise makes the others fail (unless a delegate lets them run together) and,
// when it cancels touches in its view, the view gets touchesCancelled. A control takes single
// taps before the tap recognisers of its ancestors.
#include "platform/kit/Application.h"
#include "platform/kit/View.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace kit {

class ViewController;

class Window : public View {
public:
    static constexpr double LevelNormal = 0;
    static constexpr double LevelStatusBar = 1000;
    static constexpr double LevelAlert = 2000;

    // A window over the whole screen.
    Window();
    explicit Window(const Rect& frame);
    ~Window() override;

    double windowLevel() const { return level_; }
    void setWindowLevel(double level);

    const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
    void setRootViewController(std::shared_ptr<ViewController> controller);

    // Duration handed to the controllers when a window turns.
    static constexpr double kRotationDuration = 0.3;

    InterfaceOrientation interfaceOrientation() const { return orientation_; }
    // Whether the window may take the orientation now (see above).
    bool canRotateTo(InterfaceOrientation orientation);

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    void setHidden(bool hidden) override;

    // The view holding the keyboard focus, or null. A view holds the focus (and edits) exactly
    // while it is its window's first responder: there is one at most, and views keep no state
    // of their own about it.
    View* firstResponder() const { return firstResponder_.lock().get(); }
    // Moves the focus to `view` (null takes it from the current first responder): the view is
    // asked, then the current one; the one leaving hears focusEnded, the keyboard follows, the
    // one arriving hears focusBegan. False when either refuses or `view` is not in this window.
    // A change asked for while another one is telling its news (from a delegate call, a
    // keyboard or text notice, an action) waits until that one is over and then runs, in the
    // order asked; the answer is then true.
    bool makeFirstResponder(View* view);
    // Takes the focus from `view` when it holds it (or will, once the changes waiting have run);
    // false when it refuses.
    bool resignFirstResponderOf(View& view);
    // Takes the focus, without asking, from the first responder when it is inside `view` (or is
    // it): the view is leaving the window or hides.
    void resignFirstResponderInside(View& view);
    // Debug builds stop when the focus is found broken: a change still running or waiting at
    // rest, or a first responder that is hidden or outside this window. Run after every event.
    void checkFocus() const;

    // Touch input in window coordinates (the test driver's entry points).
    std::shared_ptr<Touch> touchDown(Point location);
    void touchMove(const std::shared_ptr<Touch>& touch, Point location);
    void touchUp(const std::shared_ptr<Touch>& touch);
    void touchCancel(const std::shared_ptr<Touch>& touch);

    // Runs a layout pass of the whole tree on the next turn of the run loop.
    void scheduleLayout();

    Responder* nextResponder() const override { return nullptr; }

private:
    friend class Application;
    friend class GestureRecognizer;

    struct ActiveTouch {
        std::shared_ptr<Touch> touch;
        std::vector<std::weak_ptr<GestureRecognizer>> recognizers;
        bool cancelledForView = false;
    };

    void deliver(ActiveTouch& active, TouchPhase phase);
    void finishTouch(const std::shared_ptr<Touch>& touch);
    std::vector<std::weak_ptr<GestureRecognizer>> recognizersFor(View* view) const;
    // Called by recognisers as they change state.
    void recognizerDidRecognize(GestureRecognizer& recognizer);
    void recognizerDidFail(GestureRecognizer& recognizer);
    void resetFinishedRecognizers();
    void updateControllerAppearance(View& view);
    // Turns the window, the screen with it, and tells the controllers.
    void rotateTo(InterfaceOrientation orientation);
    // Runs a focus change now, or queues it while one runs; then drains the queue.
    bool changeFocus(const std::function<bool()>& change);
    bool moveFocus(View* to);

    double level_ = LevelNormal;
    InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;
    std::shared_ptr<ViewController> root_;
    std::weak_ptr<View> firstResponder_;
    // Focus changes asked for while one runs, in order.
    std::deque<std::function<void()>> pendingFocus_;
    bool changingFocus_ = false;
    std::vector<std::shared_ptr<ActiveTouch>> touches_;
    // Recognisers taking part in the current (or a pending) touch sequence.
    std::vector<std::weak_ptr<GestureRecognizer>> tracked_;
    double lastTapTime_ = -1;
    Point lastTapLocation_;
    int lastTapCount_ = 0;
    bool layoutScheduled_ = false;
};

} // namespace kit

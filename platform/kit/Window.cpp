/*
 * Hosts a root controller's view on screen, turns it with the device, keeps track of the view that
 * has focus, and routes touches. A touch goes from touchDown through hit testing to deliver, which
 * serves the gesture recognisers first and the hit view after them. Recognisers report back
 * through recognizerDidRecognize and recognizerDidFail, which settle the rivals in tracked_ and
 * may take the touch away from the view. Focus requests pass through changeFocus, which runs them
 * one at a time. Handlers may change the window's lists or views while they run, so many loops
 * walk copies and many references are weak.
 */
#include "platform/kit/Window.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/Clock.h"
#include "platform/kit/Application.h"
#include "platform/kit/GestureRecognizer.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace kit {
namespace {

// Touch-downs this close in time and place count as one multi-tap.
constexpr double kMultiTapInterval = 0.35;
constexpr double kMultiTapDistance = 30;

// deliver passes over a recogniser in one of these states until resetFinishedRecognizers has reset
// it.
bool isTerminal(GestureRecognizer::State state)
{
    using S = GestureRecognizer::State;
    return state == S::Ended || state == S::Cancelled || state == S::Failed;
}

} // namespace

Window::Window() : Window(Screen::main().bounds()) {}

Window::Window(const Rect& frame) : View(frame)
{
    isWindow_ = true;
    // Set directly, because setHidden would report a half-built window to the application. A new
    // window stays hidden until setHidden(false).
    hidden_ = true;
}

Window::~Window()
{
    // A touch still down keeps its view alive, and a recogniser of that view keeps the touch.
    for (const auto& active : touches_)
        active->touch->release();
}

void Window::setWindowLevel(double level) { level_ = level; }

void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    if (controller == root_)
        return;
    // The old controller lives in a local until this method returns, and root_ already names the
    // new one when the old view is removed, so code run by the removal sees the new root.
    auto old = std::move(root_);
    root_ = std::move(controller);
    // isViewLoaded comes first because view() would load a view just to remove it. A view that has
    // since moved to another parent is left there.
    if (old && old->isViewLoaded() && old->view()->superview() == this)
        old->view()->removeFromSuperview();
    if (!root_)
        return;
    // Loading the view may already set another root (a screen that moves on as it loads); that
    // one stands, and this controller stays alive until its load is over.
    const auto root = root_;
    auto view = root->view();
    // If A sets B as root while A's view loads, the inner call has already inserted B's view;
    // going on here would put A's view in the window as well.
    if (root_ != root)
        return;
    view->setFrame(bounds());
    view->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    // Index 0 puts the root view beneath whatever already floats in the window.
    insertSubview(view, 0);
}

void Window::makeKeyAndVisible()
{
    setHidden(false);
    makeKeyWindow();
}

void Window::makeKeyWindow() { Application::shared().setKeyWindow(this); }

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }

void Window::setHidden(bool hidden)
{
    // The application is told of real changes only; a repeated call must not count the window as
    // shown or hidden twice.
    if (hidden == isHidden())
        return;
    View::setHidden(hidden);
    if (hidden)
        Application::shared().windowHidden(*this);
    else
        Application::shared().windowShown(*this);
    // Runs after the flag has changed, since the controllers' appearance depends on whether their
    // window is visible.
    updateControllerAppearance(*this);
    if (!hidden) {
        scheduleLayout();
        Application::shared().rotateToDeviceOrientation(*this);
    } else {
        Application::shared().updateInterfaceOrientation();
    }
}

// --- Rotation ---------------------------------------------------------------------------------

bool Window::canRotateTo(InterfaceOrientation orientation)
{
    // The root, the controller on top of its presentations and the application must all agree.
    // With no root there is nobody to ask and the answer is no.
    if (!root_ || orientation == InterfaceOrientation::Unknown)
        return false;
    const ViewController& decider = root_->rotationDecider();
    if (!root_->shouldAutorotate() || !decider.shouldAutorotate())
        return false;
    const auto delegate = Application::shared().delegate();
    // Without a delegate the window is held to portrait.
    const InterfaceOrientationMask allowed = delegate
        ? delegate->supportedInterfaceOrientations(*this)
        : OrientationMask::Portrait;
    // The orientation's value is its bit number: value 3 gives 1 << 3 = 8, and the turn is allowed
    // when both masks contain 8. Unknown was turned away above.
    const InterfaceOrientationMask wanted = 1u << static_cast<unsigned>(orientation);
    return (allowed & decider.supportedInterfaceOrientations() & wanted) != 0;
}

// Turns without asking canRotateTo. Screen and window take their new size before the controllers
// are told, as willAnimateRotationToInterfaceOrientation promises.
void Window::rotateTo(InterfaceOrientation orientation)
{
    const Size screen = Screen::main().size();
    const double shortSide = std::min(screen.width, screen.height);
    const double longSide = std::max(screen.width, screen.height);
    const bool landscape =
        orientation == InterfaceOrientation::LandscapeLeft || orientation == InterfaceOrientation::LandscapeRight;
    // Built from the short and long sides, so the current orientation does not matter: 320 x 568
    // and 568 x 320 both give 568 x 320 for landscape.
    const Size size = landscape ? Size{longSide, shortSide} : Size{shortSide, longSide};
    orientation_ = orientation;
    Application::shared().setStatusBarOrientation(orientation);
    Screen::main().setSize(size);
    setFrame({0, 0, size.width, size.height});
    // The local copy keeps the root alive if a rotation handler replaces it.
    if (const auto root = root_)
        root->rotationWillAnimate(orientation, kRotationDuration);
    scheduleLayout();
}

void Window::updateControllerAppearance(View& view)
{
    // Outer controllers hear before inner ones, as the view is handled ahead of its subviews.
    if (ViewController* controller = view.viewController())
        controller->viewDidMoveToWindow();
    // Walks a copy, since the controllers' callbacks may add or remove subviews.
    for (const auto& sub : std::vector(view.subviews()))
        updateControllerAppearance(*sub);
}

// --- First responder --------------------------------------------------------------------------

bool Window::makeFirstResponder(View* view)
{
    // The request may wait in the queue, so it holds the view weakly. toNone tells a request for
    // no focus from one whose view died while waiting; the latter fails and leaves the focus
    // alone.
    std::weak_ptr<View> weak = view ? view->weak_from_this() : std::weak_ptr<View>();
    return changeFocus([this, weak, toNone = view == nullptr] {
        const auto to = weak.lock();
        if (!to && !toNone)
            return false;
        return moveFocus(to.get());
    });
}

bool Window::resignFirstResponderOf(View& view)
{
    return changeFocus([this, weak = view.weak_from_this()] {
        const auto leaving = weak.lock();
        // Checked when the change runs, not when it is asked for: if the focus has moved on by
        // then, there is nothing to give up and that counts as success.
        if (!leaving || firstResponder_.lock() != leaving)
            return true;
        return moveFocus(nullptr);
    });
}

void Window::resignFirstResponderInside(View& view)
{
    const auto current = firstResponder_.lock();
    if (!current || !current->isDescendantOf(&view))
        return;
    // At once: a view that leaves or hides holds no focus, even while another change tells its
    // news; only the news of this one waits its turn.
    firstResponder_.reset();
    // focusShouldEnd is not asked, because the view is leaving and cannot refuse.
    changeFocus([this, weak = std::weak_ptr<View>(current)] {
        if (const auto left = weak.lock())
            left->focusEnded();
        // A change queued earlier may have given the focus to another view by now; telling the
        // keyboard of none would then be wrong.
        if (!firstResponder())
            Keyboard::shared().focusChanged(nullptr);
        return true;
    });
}

bool Window::changeFocus(const std::function<bool()>& change)
{
    // A request made from inside a focus callback waits its turn. Its true means accepted, not
    // carried out; the real result is dropped.
    if (changingFocus_) {
        pendingFocus_.push_back([change] { change(); });
        return true;
    }
    // A callback may release the last outside owner of the window, and members are still used
    // below. The window must therefore be owned by a shared_ptr.
    const auto keep = shared_from_this();
    changingFocus_ = true;
    const bool done = change();
    // Requests run in the order made, including those added during this loop. If A's focusEnded
    // asks for C while focus moves from A to B, B is told it began first, and then the move to C
    // runs.
    while (!pendingFocus_.empty()) {
        const auto next = std::move(pendingFocus_.front());
        pendingFocus_.pop_front();
        next();
    }
    changingFocus_ = false;
    checkFocus();
    // The result of the caller's own change, whatever the queued ones did.
    return done;
}

bool Window::moveFocus(View* to)
{
    if (firstResponder() == to)
        return true;
    const std::shared_ptr<View> arriving = to ? to->shared_from_this() : nullptr;
    // Every question comes before any change, so a refusal leaves the focus where it was.
    if (arriving && (arriving->window() != this || !arriving->canBecomeFirstResponder() || !arriving->focusShouldBegin()))
        return false;
    if (const auto current = firstResponder_.lock(); current && !current->focusShouldEnd())
        return false;
    // The questions may have moved the view away.
    if (arriving && arriving->window() != this)
        return false;
    // Read again, because the questions may have made the old holder leave:
    // resignFirstResponderInside then clears the focus at once and queues focusEnded, which must
    // not be sent a second time here.
    const auto leaving = firstResponder_.lock();
    // Changed before the news goes out, so the callbacks see the new holder.
    firstResponder_ = arriving;
    if (leaving)
        leaving->focusEnded();
    Keyboard::shared().focusChanged(arriving.get());
    if (arriving)
        arriving->focusBegan();
    return true;
}

void Window::checkFocus() const
{
    // Holds only between focus changes, so call it when none is running.
    assert(!changingFocus_ && pendingFocus_.empty() && "a focus change is unfinished at rest");
    [[maybe_unused]] const View* holder = firstResponder();
    assert((!holder || holder->window() == this) && "the first responder is outside its window");
}

// --- Layout -----------------------------------------------------------------------------------

void Window::scheduleLayout()
{
    // Many requests before the next run loop turn share one layout.
    if (layoutScheduled_)
        return;
    layoutScheduled_ = true;
    foundation::RunLoop::main().post([weak = weak_from_this()] {
        auto self = std::static_pointer_cast<Window>(weak.lock());
        if (!self)
            return;
        // Cleared before the layout, so that a request made during it posts another one.
        self->layoutScheduled_ = false;
        self->layoutIfNeeded();
    });
}

// --- Touches ----------------------------------------------------------------------------------

std::vector<std::weak_ptr<GestureRecognizer>> Window::recognizersFor(View* view) const
{
    // Collected from the hit view outwards, which is also the order deliver serves them in. A null
    // view gives an empty list.
    std::vector<std::weak_ptr<GestureRecognizer>> result;
    bool behindControl = false;
    for (View* v = view; v; v = v->superview()) {
        for (const auto& recognizer : v->gestureRecognizers()) {
            if (!recognizer->isEnabled() || (behindControl && recognizer->yieldsToControls()))
                continue;
            result.push_back(recognizer);
        }
        // Set after this view's own recognisers are collected, so just those of its ancestors give
        // way.
        if (v->takesTapsBeforeAncestors())
            behindControl = true;
    }
    return result;
}

std::shared_ptr<Touch> Window::touchDown(Point location)
{
    // Pending layout is settled first, so the hit test works on current frames.
    layoutIfNeeded();
    View* hit = hitTest(location);
    const double now = foundation::Clock::monotonic();
    const bool repeat = now - lastTapTime_ <= kMultiTapInterval &&
        std::hypot(location.x - lastTapLocation_.x, location.y - lastTapLocation_.y) <= kMultiTapDistance;
    // Each touch-down is compared with the one before it, not with the first. Downs at 1.0, 1.3
    // and 1.6 seconds in one spot count 1, 2, 3, although the last comes 0.6 after the first.
    lastTapCount_ = repeat ? lastTapCount_ + 1 : 1;
    lastTapTime_ = now;
    lastTapLocation_ = location;

    auto active = std::make_shared<ActiveTouch>();
    active->touch = std::make_shared<Touch>(*this, hit, location, now, lastTapCount_);
    active->recognizers = recognizersFor(hit);

    // A new gesture elsewhere ends the recognisers still waiting from the last one.
    auto participates = [&](const GestureRecognizer* r) {
        return std::any_of(active->recognizers.begin(), active->recognizers.end(),
            [&](const auto& w) { return w.lock().get() == r; });
    };
    // A recogniser that has already left Possible keeps its state here.
    for (const auto& weak : std::vector(tracked_))
        if (auto r = weak.lock(); r && !participates(r.get()) && r->state() == GestureRecognizer::State::Possible)
            r->setState(GestureRecognizer::State::Failed);
    // Must come before the new recognisers are tracked and served: deliver skips those still in a
    // final state, and this call would drop new ones that have no touch yet.
    resetFinishedRecognizers();
    for (const auto& weak : active->recognizers)
        if (std::none_of(tracked_.begin(), tracked_.end(), [&](const auto& t) { return t.lock() == weak.lock(); }))
            tracked_.push_back(weak);

    // Listed before delivery, so that a recogniser that succeeds on the touch-down finds this
    // touch in recognizerDidRecognize.
    touches_.push_back(active);
    deliver(*active, TouchPhase::Began);
    checkFocus();
    return active->touch;
}

void Window::touchMove(const std::shared_ptr<Touch>& touch, Point location)
{
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](auto& a) { return a->touch == touch; });
    if (it == touches_.end())
        return;
    // This shared copy keeps the entry alive if a handler ends the touch during delivery. A touch
    // no longer listed was ignored above.
    auto active = *it;
    touch->update(TouchPhase::Moved, location, foundation::Clock::monotonic());
    deliver(*active, TouchPhase::Moved);
    checkFocus();
}

void Window::touchUp(const std::shared_ptr<Touch>& touch)
{
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](auto& a) { return a->touch == touch; });
    if (it == touches_.end())
        return;
    auto active = *it;
    // No new location comes with the lift, so the touch ends where it last was.
    touch->update(TouchPhase::Ended, touch->locationIn(nullptr), foundation::Clock::monotonic());
    deliver(*active, TouchPhase::Ended);
    checkFocus();
    // Released after delivery, because deliver still needs the touch's view.
    finishTouch(touch);
}

void Window::touchCancel(const std::shared_ptr<Touch>& touch)
{
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](auto& a) { return a->touch == touch; });
    if (it == touches_.end())
        return;
    auto active = *it;
    touch->update(TouchPhase::Cancelled, touch->locationIn(nullptr), foundation::Clock::monotonic());
    // Goes the same way as touchUp, but recognisers and view hear of a cancellation instead of an
    // end.
    deliver(*active, TouchPhase::Cancelled);
    checkFocus();
    finishTouch(touch);
}

void Window::deliver(ActiveTouch& active, TouchPhase phase)
{
    const Touches one{active.touch};
    for (const auto& weak : std::vector(active.recognizers)) {
        auto recognizer = weak.lock();
        if (!recognizer || !recognizer->view() || !recognizer->isEnabled() || isTerminal(recognizer->state()))
            continue;
        switch (phase) {
        case TouchPhase::Began:
            if (auto delegate = recognizer->delegate();
                delegate && !delegate->gestureRecognizerShouldReceiveTouch(*recognizer, *active.touch)) {
                // A refused recogniser leaves this touch's list and so misses its later phases
                // too. The loop walks a copy, so erasing is allowed.
                std::erase_if(active.recognizers, [&](const auto& w) { return w.lock() == recognizer; });
                continue;
            }
            recognizer->touchesBegan(one);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            recognizer->touchesMoved(one);
            break;
        case TouchPhase::Ended:
            recognizer->touchesEnded(one);
            break;
        case TouchPhase::Cancelled:
            recognizer->touchesCancelled(one);
            break;
        }
    }
    // Tested after the recognisers ran: if one of them recognised on this very event, the view has
    // already had touchesCancelled and must not get, say, touchesEnded as well.
    if (active.cancelledForView)
        return;
    // Kept alive while it handles the touch: its action may take it off the screen.
    const std::shared_ptr<View> view = active.touch->view() ? active.touch->view()->weak_from_this().lock() : nullptr;
    if (!view)
        return;
    switch (phase) {
    case TouchPhase::Began:
        view->touchesBegan(one);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        view->touchesMoved(one);
        break;
    case TouchPhase::Ended:
        view->touchesEnded(one);
        break;
    case TouchPhase::Cancelled:
        view->touchesCancelled(one);
        break;
    }
}

void Window::finishTouch(const std::shared_ptr<Touch>& touch)
{
    touch->release();
    std::erase_if(touches_, [&](auto& a) { return a->touch == touch; });
    // While another finger is down, the gesture it belongs to may still be going on.
    if (touches_.empty())
        resetFinishedRecognizers();
}

void Window::resetFinishedRecognizers()
{
    for (const auto& weak : std::vector(tracked_)) {
        auto recognizer = weak.lock();
        if (!recognizer)
            continue;
        // Final states are reset even with touches down; a Possible one waits until no touch is
        // left. A pending one is left alone and stays tracked, so it can outlast its touches.
        if (isTerminal(recognizer->state()) || (touches_.empty() && !recognizer->isPending() &&
                                                   recognizer->state() == GestureRecognizer::State::Possible))
            recognizer->reset();
    }
    // Forgets the recognisers that are gone or back at rest with no touch.
    std::erase_if(tracked_, [&](const auto& weak) {
        auto recognizer = weak.lock();
        return !recognizer || (recognizer->state() == GestureRecognizer::State::Possible && !recognizer->isPending() &&
                                  recognizer->numberOfTouches() == 0);
    });
}

void Window::recognizerDidRecognize(GestureRecognizer& recognizer)
{
    for (const auto& weak : std::vector(tracked_)) {
        auto other = weak.lock();
        if (!other || other.get() == &recognizer)
            continue;
        // One that waits for this recogniser to fail is told in any state and settles the matter
        // itself, without the simultaneity question below.
        if (other->requiresToFail(recognizer)) {
            other->otherRecognized(recognizer);
            continue;
        }
        if (other->state() != GestureRecognizer::State::Possible)
            continue;
        auto together = [](GestureRecognizer& a, GestureRecognizer& b) {
            auto delegate = a.delegate();
            return delegate && delegate->gestureRecognizerShouldRecognizeSimultaneously(a, b);
        };
        // One delegate's consent, from either side, is enough for both to go on.
        if (!together(recognizer, *other) && !together(*other, recognizer))
            other->setState(GestureRecognizer::State::Failed);
    }
    if (!recognizer.cancelsTouchesInView())
        return;
    for (const auto& active : std::vector(touches_)) {
        if (active->cancelledForView)
            continue;
        const bool involved = std::any_of(active->recognizers.begin(), active->recognizers.end(),
            [&](const auto& w) { return w.lock().get() == &recognizer; });
        if (!involved)
            continue;
        // Set before the call, so a nested recognition cannot cancel the same touch twice; deliver
        // sends the view nothing more of it. Touches this recogniser does not take part in still
        // reach their views.
        active->cancelledForView = true;
        if (View* view = active->touch->view())
            view->touchesCancelled({active->touch});
    }
}

void Window::recognizerDidFail(GestureRecognizer& recognizer)
{
    // Those that were waiting for this failure can now go ahead.
    for (const auto& weak : std::vector(tracked_))
        if (auto other = weak.lock(); other && other.get() != &recognizer)
            other->otherFailed(recognizer);
    // A failure may come after the last finger has lifted, when finishTouch has already done its
    // reset.
    if (touches_.empty())
        resetFinishedRecognizers();
}

} // namespace kit

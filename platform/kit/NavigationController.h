#pragma once

// A stack of screens under a navigation bar. Push shows a screen over the top one, pop goes back;
// each runs the life cycle in the phone's order (see ViewController) and, when animated, slides
// for kTransitionDuration on the clock. A transition still running when the next one starts is
// completed first.
//
// The top screen's view fills the space under the bar and above the tab bar, or extends under a
// bar that is translucent when the screen's edgesForExtendedLayout include that edge. A screen
// in the stack that hides the bottom bar hides the tab bar of the tab bar controller above.
//
// The swipe from the left edge pops the top screen; its recogniser's delegate can forbid it, and
// it never pops the root.
#include "platform/kit/ViewController.h"

#include <memory>
#include <vector>

namespace kit {

class BarButtonItem;
class NavigationBar;
class NavigationController;
class PanGestureRecognizer;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
    virtual void didShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
};

class NavigationController : public ViewController {
public:
    using Stack = std::vector<std::shared_ptr<ViewController>>;

    NavigationController();
    explicit NavigationController(std::shared_ptr<ViewController> root);
    ~NavigationController() override;

    const Stack& viewControllers() const { return stack_; }
    void setViewControllers(Stack controllers, bool animated = false);
    std::shared_ptr<ViewController> topViewController() const;
    // The top screen, or what it presents.
    std::shared_ptr<ViewController> visibleViewController() const;

    virtual void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // The popped screen; null when only the root is left.
    virtual std::shared_ptr<ViewController> popViewController(bool animated);
    // Pops the screens above `controller`; the popped ones, bottom first (none when it is not in
    // the stack).
    Stack popToViewController(const ViewController* controller, bool animated);
    Stack popToRootViewController(bool animated);

    NavigationBar& navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    const std::shared_ptr<PanGestureRecognizer>& interactivePopGestureRecognizer();

    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<NavigationControllerDelegate>& delegate) { delegate_ = delegate; }

    // Whether a screen in the stack hides the tab bar.
    bool hidesBottomBar() const;
    // Completes a running push or pop at once.
    void finishTransition();

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

protected:
    std::vector<ViewController*> childrenForAppearance() const override;
    ViewController* childForAutorotation() const override { return topViewController().get(); }

private:
    // Shows `to` in place of `from`; `after` runs once the transition is over.
    void transition(std::shared_ptr<ViewController> from, std::shared_ptr<ViewController> to, bool animated,
        bool forward, std::function<void()> after);
    void layoutContent();
    Rect contentFrame(const ViewController& controller) const;
    std::shared_ptr<BarButtonItem> backItemFor(std::size_t index);
    void showBarFor(const std::shared_ptr<ViewController>& controller);
    void updateTabBar();

    Stack stack_;
    std::shared_ptr<NavigationBar> bar_;
    std::shared_ptr<PanGestureRecognizer> popGesture_;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
    std::function<void()> pendingFinish_;
    unsigned transitionSerial_ = 0;
    bool barHidden_ = false;
};

} // namespace kit

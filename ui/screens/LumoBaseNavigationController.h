#pragma once

// The navigation controller of every stack of screens: a bar in the theme colour (or the
// organisation's bar image) with a white 17-point title, a back item on every pushed screen,
// and the swipe back from the left edge only where there is something to pop and the
// navigation delegate allows it. It never rotates, and it applies the bar background again
// whenever the theme changes (NotificationThemeDidChanged).
#include "platform/kit/GestureRecognizer.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Window.h"

#include <memory>

// The one object a navigation controller asks whether the swipe back may start; a screen sets
// itself in its viewDidLoad. Its answer holds for the screens above it as well, until another
// one sets itself or it goes.
class LumoNavigationDelegate {
public:
    virtual ~LumoNavigationDelegate() = default;
    virtual bool gestureRecognizerShouldBegin() = 0;
};

class LumoBaseNavigationController : public kit::NavigationController, public kit::GestureRecognizerDelegate {
public:
    using kit::NavigationController::NavigationController;
    ~LumoBaseNavigationController() override;

    // The window that shows this stack when it is shown in a window of its own; holding it
    // keeps the window alive while the stack shows.
    const std::shared_ptr<kit::Window>& window() const { return window_; }
    void setWindow(std::shared_ptr<kit::Window> window) { window_ = std::move(window); }
    std::shared_ptr<LumoNavigationDelegate> navigationDelegate() const { return navigationDelegate_.lock(); }
    void setNavigationDelegate(const std::shared_ptr<LumoNavigationDelegate>& delegate)
    {
        navigationDelegate_ = delegate;
    }

    void viewDidLoad() override;
    // The bar's background image: the theme's navigation image when its file is there, else a
    // stretched one-colour image of the theme colour.
    void changeTheme();
    // Gives a screen pushed onto a non-empty stack the back item (reporting to that screen),
    // and hides the tab bar for the second screen, then pushes.
    void pushViewController(const std::shared_ptr<kit::ViewController>& controller, bool animated) override;
    // The swipe back: never on the root; with more, unless the navigation delegate says no.
    bool gestureRecognizerShouldBegin(kit::GestureRecognizer& recognizer) override;
    bool shouldAutorotate() const override { return false; }

private:
    std::shared_ptr<kit::Window> window_;
    std::weak_ptr<LumoNavigationDelegate> navigationDelegate_;
};

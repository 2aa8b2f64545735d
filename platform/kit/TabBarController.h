#pragma once

// Screens side by side behind a tab bar: one shows at a time, switched by a tap on its tab or
// by selectedIndex. A tap asks the delegate whether to switch, switches (running the life
// cycle), then tells tabBarDidSelectItem and the delegate.
//
// A navigation controller child fills the whole view and keeps its top screen above the bar;
// another child stops above the bar unless it extends under a translucent one. The bar hides
// while the selected navigation stack holds a screen that hides the bottom bar.
#include "platform/kit/ViewController.h"

#include <memory>
#include <optional>
#include <vector>

namespace kit {

class TabBar;
class TabBarController;
class TabBarItem;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool shouldSelectViewController(TabBarController&, ViewController&) { return true; }
    virtual void didSelectViewController(TabBarController&, ViewController&) {}
};

class TabBarController : public ViewController {
public:
    TabBarController();
    ~TabBarController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return controllers_; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
    std::optional<std::size_t> selectedIndex() const { return selected_; }
    void setSelectedIndex(std::size_t index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

    TabBar& tabBar() const { return *tabBar_; }
    // Whether the bar shows now.
    bool isTabBarShown() const;
    // Shows or hides the bar for the selected screen (navigation stacks call it).
    void updateTabBarVisibility();

    std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TabBarControllerDelegate>& delegate) { delegate_ = delegate; }

    // A tap selected an item (after switching); subclasses override it.
    virtual void tabBarDidSelectItem(TabBar&, TabBarItem&) {}

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

protected:
    std::vector<ViewController*> childrenForAppearance() const override;
    ViewController* childForAutorotation() const override { return selectedViewController().get(); }

private:
    void tapped(std::size_t index);
    void show(std::size_t index);
    void layoutContent();
    Rect childFrame(const ViewController& controller) const;

    std::vector<std::shared_ptr<ViewController>> controllers_;
    std::optional<std::size_t> selected_;
    std::shared_ptr<TabBar> tabBar_;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
};

} // namespace kit

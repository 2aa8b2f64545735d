#pragma once

// The navigation stack of a screen opened from a remote notification, presented modally over the
// tab bar. Its root screen gets the back item on the left; a tap on it dismisses the whole stack,
// animated. The stack never rotates. Main thread.
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include <memory>

class LumoPushNavigationController : public LumoBaseNavigationController, public LumoBarButtonItemDelegate {
public:
    // The stack of the root screen, whose left item becomes the back item (type 1) reporting
    // to the stack.
    static std::shared_ptr<LumoPushNavigationController> initWithRootViewController(
        std::shared_ptr<kit::ViewController> root);

    // The back item's tap: dismisses the stack, animated.
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }

    bool shouldAutorotate() const override { return false; }

protected:
    explicit LumoPushNavigationController(std::shared_ptr<kit::ViewController> root)
        : LumoBaseNavigationController(std::move(root))
    {
    }
};

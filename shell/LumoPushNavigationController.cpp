/*
 * Builds a navigation stack around a given root screen, gives that screen a back item that reports
 * to the stack, and dismisses the stack when the item is tapped.
 */
#include "shell/LumoPushNavigationController.h"

#include "platform/kit/NavigationItem.h"

namespace {
constexpr long kBackItemType = 1;
} // namespace

std::shared_ptr<LumoPushNavigationController> LumoPushNavigationController::initWithRootViewController(
    std::shared_ptr<kit::ViewController> root)
{
    // The local subclass opens the protected constructor to make_shared.
    struct Made : LumoPushNavigationController {
        explicit Made(std::shared_ptr<kit::ViewController> screen)
            : LumoPushNavigationController(std::move(screen))
        {
        }
    };
    // root is copied, not moved, because its navigation item is still needed below.
    auto stack = std::make_shared<Made>(root);
    if (root)
        root->navigationItem().setLeftBarButtonItems(
            LumoBarButtonItem::barButtonItemsWithTypes({kBackItemType}, LumoBarButtonItem::DelegateRef(stack)));
    return stack;
}

void LumoPushNavigationController::clickBackBarButtonItem(kit::Button& /*item*/) { dismissViewController(true); }

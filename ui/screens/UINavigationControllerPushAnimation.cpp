/*
 * Plays a layer transition over a push made without the standard animation: pushViewController
 * wraps the push in a callback, and coreAnimationWithController adds the transition to the
 * navigation controller's layer before running it.
 */
#include "ui/screens/UINavigationControllerPushAnimation.h"

#include "platform/kit/Animation.h"
#include "platform/kit/Layer.h"
#include "platform/kit/View.h"

#include <string>

void UINavigationControllerPushAnimation::pushViewController(kit::NavigationController& navigationController,
    const std::shared_ptr<kit::ViewController>& controller, long type, std::string_view subtype)
{
    if (type != 0)
        return;
    // Capturing by reference holds because the callback runs before coreAnimationWithController
    // returns and is not stored.
    coreAnimationWithController(navigationController, controller, kRevealDuration, kTransitionReveal, subtype,
        [&navigationController, &controller] { navigationController.pushViewController(controller, false); });
}

void UINavigationControllerPushAnimation::coreAnimationWithController(kit::NavigationController& navigationController,
    const std::shared_ptr<kit::ViewController>&, double duration, std::string_view type, std::string_view subtype,
    const std::function<void()>& completion)
{
    kit::LayerAnimation transition;
    transition.kind = kit::LayerAnimation::Kind::Transition;
    transition.duration = duration;
    transition.transitionType = std::string(type);
    transition.transitionSubtype = std::string(subtype);
    // Added before the completion changes the stack, so that the change happens with the
    // transition already on the layer.
    navigationController.view()->layer().addAnimation(std::move(transition), kTransitionKey);
    if (completion)
        completion();
}

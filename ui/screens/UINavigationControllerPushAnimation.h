#pragma once

// A push that shows the new screen with a layer transition (a reveal from one side) in place
// of the navigation controller's standard slide. Main thread only.
#include "platform/kit/NavigationController.h"
#include "platform/kit/ViewController.h"

#include <functional>
#include <memory>
#include <string_view>

class UINavigationControllerPushAnimation {
public:
    // The key a transition is kept under on the navigation controller's layer.
    static constexpr const char* kTransitionKey = "transition";
    static constexpr const char* kTransitionReveal = "reveal";
    static constexpr double kRevealDuration = 0.5;
    // Transition subtypes.
    static constexpr const char* kTransitionFromLeft = "fromLeft";
    static constexpr const char* kTransitionFromRight = "fromRight";
    static constexpr const char* kTransitionFromTop = "fromTop";
    static constexpr const char* kTransitionFromBottom = "fromBottom";

    // Type 0: a reveal of 0.5 s in the direction of the subtype, during which the controller is
    // pushed without the standard animation. Type 0 is the only type: any other pushes nothing.
    static void pushViewController(kit::NavigationController& navigationController,
        const std::shared_ptr<kit::ViewController>& controller, long type, std::string_view subtype);

    // Adds a transition of the duration, type and subtype to the navigation controller's own
    // view layer under kTransitionKey, then calls the completion at once. The controller is not
    // used.
    static void coreAnimationWithController(kit::NavigationController& navigationController,
        const std::shared_ptr<kit::ViewController>& controller, double duration, std::string_view type,
        std::string_view subtype, const std::function<void()>& completion);
};

#pragma once

// Tap recognisers made in one call, for the caller to attach to a view: one with an action,
// and one whose every recognised tap calls a callback with the recogniser on the main thread
// for as long as the recogniser lives.
#include "platform/kit/GestureRecognizer.h"
#include "platform/kit/TapGestureRecognizer.h"

#include <functional>
#include <memory>

class NSObjectGestureRecognizer {
public:
    using Action = kit::GestureRecognizer::Action;

    // The recogniser's delegate (held weakly) may filter its touches.
    static std::shared_ptr<kit::TapGestureRecognizer> addTapGestureRecognizerWithAction(Action action,
        const std::shared_ptr<kit::GestureRecognizerDelegate>& delegate, int numberOfTouchesRequired,
        int numberOfTapsRequired);
    static std::shared_ptr<kit::TapGestureRecognizer> rad_addTapGestureRecognizerWithDelegate(
        const std::shared_ptr<kit::GestureRecognizerDelegate>& delegate, int numberOfTouchesRequired,
        int numberOfTapsRequired, std::function<void(kit::TapGestureRecognizer&)> selectBlock);
};

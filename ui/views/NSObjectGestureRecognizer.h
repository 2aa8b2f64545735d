#pragma once

// Tap recognisers made in one call, for the caller to attach to a view: one with a target and
// its method, and one whose every recognised tap calls a callback with the recogniser on the main thread
// for as long as the recogniser lives.
#include "platform/kit/GestureRecognizer.h"
#include "platform/kit/TapGestureRecognizer.h"

#include <functional>
#include <memory>

class NSObjectGestureRecognizer {
public:
    // A recogniser whose recognised taps call the target's method while the target lives.
    template <class T>
    static std::shared_ptr<kit::TapGestureRecognizer> addTapGestureRecognizerWithAction(
        void (T::*action)(kit::GestureRecognizer&), const std::shared_ptr<T>& target, int numberOfTouchesRequired,
        int numberOfTapsRequired)
    {
        auto recognizer = makeTap(nullptr, numberOfTouchesRequired, numberOfTapsRequired);
        recognizer->addTarget(
            [weak = std::weak_ptr<T>(target), action](kit::GestureRecognizer& sender) {
                if (const auto alive = weak.lock())
                    ((*alive).*action)(sender);
            },
            target.get());
        return recognizer;
    }
    // The recogniser's delegate (held weakly) may veto a tap or filter its touches.
    static std::shared_ptr<kit::TapGestureRecognizer> rad_addTapGestureRecognizerWithDelegate(
        const std::shared_ptr<kit::GestureRecognizerDelegate>& delegate, int numberOfTouchesRequired,
        int numberOfTapsRequired, std::function<void(kit::TapGestureRecognizer&)> selectBlock);

private:
    static std::shared_ptr<kit::TapGestureRecognizer> makeTap(
        const std::shared_ptr<kit::GestureRecognizerDelegate>& delegate, int touches, int taps);
};

/*
 * Creates and configures tap recognisers, and links a callback to one through the gesture signal.
 * The recognisers are returned unattached, so the caller has to add them to a view before any tap
 * arrives.
 */
#include "ui/views/NSObjectGestureRecognizer.h"

#include "platform/kit/controls/ControlSignals.h"

std::shared_ptr<kit::TapGestureRecognizer> NSObjectGestureRecognizer::makeTap(
    const std::shared_ptr<kit::GestureRecognizerDelegate>& delegate, int touches, int taps)
{
    auto recognizer = std::make_shared<kit::TapGestureRecognizer>();
    recognizer->setDelegate(delegate);
    recognizer->setNumberOfTouchesRequired(touches);
    recognizer->setNumberOfTapsRequired(taps);
    return recognizer;
}

std::shared_ptr<kit::TapGestureRecognizer> NSObjectGestureRecognizer::rad_addTapGestureRecognizerWithDelegate(
    const std::shared_ptr<kit::GestureRecognizerDelegate>& delegate, int numberOfTouchesRequired,
    int numberOfTapsRequired, std::function<void(kit::TapGestureRecognizer&)> selectBlock)
{
    auto recognizer = makeTap(delegate, numberOfTouchesRequired, numberOfTapsRequired);
    // The subscription lives in the recogniser's target and ends with it.
    kit::gestureSignal(recognizer).subscribe(
        [block = std::move(selectBlock)](const std::shared_ptr<kit::GestureRecognizer>& sender) {
            // An empty callback is accepted and ignored. The cast holds because the signal belongs
            // to the recogniser made above, which is a TapGestureRecognizer.
            if (block)
                block(static_cast<kit::TapGestureRecognizer&>(*sender));
        });
    return recognizer;
}

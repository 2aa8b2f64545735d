/*
 * Gets a styled field from NSObjectCreateControls and subscribes the callback to its text signal,
 * so that the caller need not hold any subscription.
 */
#include "ui/controls/UITextFieldSignals.h"

#include "ui/controls/NSObjectCreateControls.h"

#include "platform/kit/controls/ControlSignals.h"

std::shared_ptr<kit::TextField> UITextFieldSignals::signal_createTextFieldForBorderWidth(double borderWidth,
    kit::TextAlignment textAlignment, kit::ReturnKeyType returnKeyType, graphics::Color textColor,
    graphics::Color backgroundColor, const graphics::Font& font, kit::KeyboardType keyboardType,
    Completion signalCompletion)
{
    auto field = NSObjectCreateControls::createTextFieldWithBorderWidth(
        borderWidth, textAlignment, returnKeyType, textColor, backgroundColor, font, keyboardType);
    // The subscription lives in the field's action and ends with the field.
    kit::textSignal(field).subscribe([completion = std::move(signalCompletion)](const std::string& text) {
        // An empty callback is allowed and ignored. The closure holds the callback but not the
        // field, which would otherwise keep itself alive through its own action.
        if (completion)
            completion(text);
    });
    return field;
}

#pragma once

// A text field made as NSObjectCreateControls makes one whose every change by typing calls a
// callback with the whole text, on the main thread, for as long as the field lives.
#include "platform/graphics/Font.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/text/TextField.h"

#include <functional>
#include <memory>
#include <string>

class UITextFieldSignals {
public:
    using Completion = std::function<void(const std::string& text)>;

    static std::shared_ptr<kit::TextField> signal_createTextFieldForBorderWidth(double borderWidth,
        kit::TextAlignment textAlignment, kit::ReturnKeyType returnKeyType, graphics::Color textColor,
        graphics::Color backgroundColor, const graphics::Font& font, kit::KeyboardType keyboardType,
        Completion signalCompletion);
};

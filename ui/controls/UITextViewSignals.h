#pragma once

// A text view made with the system's defaults whose every change by typing calls a callback
// with the whole text, on the main thread, for as long as the text view lives.
#include "platform/graphics/Font.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/text/TextView.h"

#include <functional>
#include <memory>
#include <string>

class UITextViewSignals {
public:
    using Completion = std::function<void(const std::string& text)>;

    // The layer border has the width and stays clear: the colour is taken and not drawn.
    static std::shared_ptr<kit::TextView> signal_createTextViewForBorderWidth(double borderWidth,
        graphics::Color borderColor, kit::TextAlignment textAlignment, const graphics::Font& font,
        kit::ReturnKeyType returnKeyType, graphics::Color textColor, graphics::Color bkColor,
        kit::KeyboardType keyboardType, Completion signalCompletion);
};

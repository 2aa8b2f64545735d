#pragma once

// Every text field reports each backspace, also on an empty field where nothing is deleted:
// after the platform's deletion its delegate hears textFieldDidDeleteBackward (when it adopts
// TextFieldDelegate below) and "TextfieldDidNotification" is posted on the default centre with
// the field as object. It is installed for every program that links this library before main
// runs (ui/controls/internal/Startup.cpp); install() may be called again without harm.
#include "platform/kit/text/TextField.h"

// The text-field delegate that also hears of backspaces.
class TextFieldDelegate : public kit::TextFieldDelegate {
public:
    virtual void textFieldDidDeleteBackward(kit::TextField& /*textField*/) {}
};

class UITextFieldDeleteBackWard {
public:
    static constexpr const char* TextfieldDidNotification = "TextfieldDidNotification";

    static void install();
    // What runs after each backspace of a field.
    static void TextFieldDeleteBackward(kit::TextField& textField);
};

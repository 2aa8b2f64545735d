/*
 * Hooks backspaces of text fields and passes each one on, first to the field's delegate, then to
 * notification observers.
 */
#include "ui/controls/UITextFieldDeleteBackWard.h"

#include "platform/foundation/loop/NotificationCenter.h"

void UITextFieldDeleteBackWard::install() { kit::TextField::setDeleteBackwardHook(&TextFieldDeleteBackward); }

void UITextFieldDeleteBackWard::TextFieldDeleteBackward(kit::TextField& textField)
{
    // A delegate of the plain platform type fails this cast and is skipped; the notification still
    // goes out.
    if (const auto delegate = std::dynamic_pointer_cast<TextFieldDelegate>(textField.delegate()))
        delegate->textFieldDidDeleteBackward(textField);
    foundation::NotificationCenter::defaultCenter().post(
        TextfieldDidNotification, foundation::NotificationObject::fromSender(static_cast<kit::View*>(&textField)));
}

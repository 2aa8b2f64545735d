#pragma once

// An object on the responder chain: views, view controllers and windows.
//
// Touches that a responder does not handle go to its next responder (a view's controller or
// superview, a controller's superview), so overriding a touch method and calling the base
// forwards the rest of the chain. One responder per window is the first responder; text
// inputs become it to take the keyboard.
#include "platform/kit/Touch.h"

namespace kit {

class Responder {
public:
    Responder() = default;
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;
    virtual ~Responder() = default;

    virtual Responder* nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder() { return false; }
    virtual bool resignFirstResponder() { return true; }
    virtual bool isFirstResponder() const { return false; }

    virtual void touchesBegan(const Touches& touches);
    virtual void touchesMoved(const Touches& touches);
    virtual void touchesEnded(const Touches& touches);
    virtual void touchesCancelled(const Touches& touches);
};

} // namespace kit

#pragma once

// The screen of a code that has no screen of its own: a plain white view and nothing else.
//
// Screens are made by class name through the class registry. A screen class takes part by
// deriving from kit::ViewController and foundation::Object with LUMO_OBJECT in its body (or
// LUMO_OBJECT_WITH_BASE to name its base screen), and by being registered at start-up with
// foundation::registerClasses<...>(); a name that no class has registered yet gives this screen.
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"

class LumoEmptyViewController : public kit::ViewController, public foundation::Object {
    LUMO_OBJECT(LumoEmptyViewController)
public:
    LumoEmptyViewController() = default;

    void viewDidLoad() override;
};

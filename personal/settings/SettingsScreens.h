#pragma once

// Screens of other personal pages that the settings rows open by class name: the maker
// registered under the name first, else the class registry's plain creation. Main thread.
#include "platform/foundation/values/Json.h"
#include "platform/kit/ViewController.h"

#include <memory>
#include <string_view>

class SettingsScreens {
public:
    // Null when no maker or registered screen class has the name.
    static std::shared_ptr<kit::ViewController> makeScreen(std::string_view className, const foundation::Json& arguments);
};

#pragma once

// The edition's entrance page, where a signed-out user starts: the Kestrum entrance, the
// standard entrance or the enterprise ID page, chosen by the shipped edition flags (first match
// wins: Kestrum, then standard, otherwise enterprise). The sign-in screens make these screens;
// they come from the screen makers by class name, and the empty screen stands in while no
// maker gives one.
//
// A maker gets {} at launch. At logout it gets {"edition": true} (the Kestrum and standard
// screens use their edition initialisers) or, for the enterprise ID page, {"isLogout": true}.
#include "app/local/LumoLocalSettingConfig.h"

#include "platform/foundation/values/Json.h"

#include <memory>

namespace kit {
class ViewController;
}
class LumoBaseNavigationController;

class LumoEntrancePage {
public:
    static constexpr const char* kKestrumEntrance = "LumoKestrumEntranceViewController";
    static constexpr const char* kStandardEntrance = "LumoStandardEntranceViewController";
    static constexpr const char* kEnterpriseVerify = "LumoEnterpriseVerifyViewController";

    enum class Reason { Launch, Logout };

    // The shipped edition; the enterprise edition without a settings file.
    static LumoLocalSettingConfig::Edition edition();
    // The class name of the edition's entrance screen.
    static const char* className();
    // The maker's arguments for the reason and edition (see above).
    static foundation::Json arguments(Reason reason);
    // The edition's entrance screen in a new navigation stack, made the root of the
    // application's window, which is made key and visible. Main thread.
    static std::shared_ptr<LumoBaseNavigationController> show(Reason reason);
};

#pragma once

// What the sign-in screens read of the shipped edition and of the organisation chosen so far:
// the edition flags of the local settings (false without a settings file), the cached
// organisation name and the organisation code built into the shipped server configuration.
// Reads only; main thread.
#include "platform/foundation/values/Text.h"

class LumoSignInEdition {
public:
    static bool isKestrum();
    static bool isTarvo();
    // The cached organisation name; empty when none was chosen.
    static foundation::Text orgName();
    // True when the build carries no organisation code of its own (an absent code counts as
    // carried): only then may the sign-in screens be left.
    static bool hasEmptyBuiltInAppCode();
};

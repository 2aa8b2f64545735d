#pragma once

// The process-wide values that belong to no other configuration: the push device token, kept
// in its text form when the platform delivers it.
#include "platform/foundation/values/Text.h"

class LumoGlobalConfig {
public:
    foundation::Text deviceToken;
};

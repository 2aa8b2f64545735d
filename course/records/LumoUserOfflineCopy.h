#pragma once

// Offline copies of answers, kept as the last answer under a function code in the JSON cache
// table. An answer is read back only when it was stored for the signed-in user, so one user's
// lists never show for another.
#include "platform/foundation/values/Json.h"

#include <optional>
#include <string>
#include <string_view>

class LumoUserOfflineCopy {
public:
    static void store(const foundation::Json& answer, unsigned sceneType, const std::string& code);
    // The signed-in user's last answer under the code; nothing without a user, a row or JSON.
    static std::optional<foundation::Json> read(const std::string& code);
    // A stored answer's text as JSON; nothing when it is not JSON or nests too deep.
    static std::optional<foundation::Json> parseStoredAnswer(std::string_view text);
};

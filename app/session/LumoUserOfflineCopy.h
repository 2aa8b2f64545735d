#pragma once

// Offline copies of answers (a list's first page, mostly), kept as the last answer under a
// function code in the JSON cache table together with the id of the user who was signed in. The
// one reader of such copies: an answer is read back only when it was stored for the signed-in
// user, so one user's lists never show for another. Copies stored before the user was checked
// read as they did, as long as they are the user's own.
#include "platform/foundation/values/Json.h"

#include <optional>
#include <string>
#include <string_view>

class LumoUserOfflineCopy {
public:
    // Keeps the answer as the signed-in user's copy under the code. Scene types 0 and 3 replace
    // the code's earlier copy.
    static void store(const foundation::Json& answer, unsigned sceneType, const std::string& code);
    // The signed-in user's last answer under the code; nothing without a user, a row or JSON.
    static std::optional<foundation::Json> read(const std::string& code);
    // A stored answer's text as JSON; nothing when it is not JSON or nests too deep.
    static std::optional<foundation::Json> parseStoredAnswer(std::string_view text);
};

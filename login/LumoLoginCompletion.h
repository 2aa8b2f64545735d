#pragma once

// What follows every accepted login (password, verification code, trial): the answer's result
// becomes the session, the session is archived through the session record (its tokens sealed),
// the six cache tables are emptied when another user signs in, and the after-login set-up takes
// the user into the client, hiding the form's overlay when it calls back.
//
// What it guarantees:
// - An answer without a result object (or one whose copy through JSON text failed, given as
//   nothing) completes nothing: the overlay is hidden, the session and its archive stay as they
//   were, and the answer's msg is shown when it has one.
// - The caches are emptied only when the form knew a previous user, the new session has a user
//   id, and the two differ; the same user signing in again keeps them.
// - Nothing of the answer (password, code or token) is written to any output.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <memory>
#include <optional>

class LumoLoginCompletion {
public:
    // Runs the steps above; false when the answer could not complete the login.
    static bool loginWithHUD(const std::shared_ptr<kit::ProgressHUD>& hud, const std::optional<foundation::Json>& json,
        const foundation::Number& previousUserId);
    // The session filled, archived and the caches tested, without the after-login set-up (the
    // trial login runs that itself); false as above.
    static bool adoptSession(const std::optional<foundation::Json>& json, const foundation::Number& previousUserId);
    // Hides the overlay, animated, and lets it go from its parent.
    static void hideHUD(const std::shared_ptr<kit::ProgressHUD>& hud);
};

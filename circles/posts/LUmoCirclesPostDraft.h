#pragma once

// The unsent title and content of a circle topic, kept per signed-in user in the object store's
// table `LUmoCirclesPostDraft` (one table for every user of the device, at most one row a user),
// so that the topic editor shows them again next time. Every operation is bound to the signed-in
// user's id: the id is the only value of the conditions and it travels as a bound value, the texts
// are stored as they are. Store failures change nothing and show nothing. Main thread.
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <vector>

class LUmoCirclesPostDraft : public foundation::Object {
    LUMO_OBJECT(LUmoCirclesPostDraft)
public:
    foundation::Number userId;
    foundation::Text title;
    foundation::Text content;

    // Creates the table when it does not exist.
    static void createPostDraft();
    // Stores the texts (empty ones too) as the signed-in user's draft: updates the user's row,
    // or inserts one when there is none. Nothing without a signed-in user.
    static void setCirclesPostDraftWithTitle(const std::string& title, const std::string& content);
    // The signed-in user's rows (empty without a user or a table).
    static std::vector<LUmoCirclesPostDraft> getPostDraft();
    // Deletes the signed-in user's rows.
    static void dropPostDraft();
};
BOOST_DESCRIBE_STRUCT(LUmoCirclesPostDraft, (foundation::Object), (userId, title, content))

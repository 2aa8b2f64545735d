#pragma once

// One person a form or report goes to. Made by name from a person record
// (LumoCreatorInfo::toUsersJSONModel) and filled from the service's list; every field is
// optional and maps the service key of the same name, and an absent field is never written
// back. Registered by its class name.
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoCreatorInfo;

class MixTaskFeedbackUsersJSONModel : public foundation::Object {
    LUMO_OBJECT(MixTaskFeedbackUsersJSONModel)
public:
    foundation::Number userId;
    // The person's full name.
    foundation::Text realName;
    foundation::Text nickName;
    // The avatar's address (the service's spelling).
    foundation::Text avasterURL;
    // The index letter of alphabetic lists.
    foundation::Text indexKey;
    foundation::Number sex;

    MixTaskFeedbackUsersJSONModel();

    // The person record made from this person's present keys, marked as selected (the
    // report-to picker shows it chosen). LumoCreatorInfo::toUsersJSONModel is the way back.
    std::shared_ptr<LumoCreatorInfo> toInfo() const;
};
BOOST_DESCRIBE_STRUCT(
    MixTaskFeedbackUsersJSONModel, (foundation::Object), (userId, realName, nickName, avasterURL, indexKey, sex))

#pragma once

// One tag (classify) of the organisation's materials library, from the `result` array of the tag
// request: offered by the list menus and the upload form. A JSON null reads as 0 or "".
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoMySpaceUploadFileTagInfo : public foundation::Object {
    LUMO_OBJECT(LumoMySpaceUploadFileTagInfo)
public:
    // From `id`; the create request sends the chosen ones as `classifyIds`.
    foundation::Number Id;
    foundation::Text name;

    static std::vector<foundation::JsonKey> jsonKeys() { return {{"Id", "id"}}; }

    LumoMySpaceUploadFileTagInfo();
    static std::shared_ptr<LumoMySpaceUploadFileTagInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoMySpaceUploadFileTagInfo, (foundation::Object), (Id, name))

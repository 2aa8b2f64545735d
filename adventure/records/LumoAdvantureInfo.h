#pragma once

// One game of the list of the user's games (an element of `result` of game/getMyGames).
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>

class LumoAdvantureInfo : public foundation::Object {
    LUMO_OBJECT(LumoAdvantureInfo)
public:
    foundation::Value advantureId;
    foundation::Text advantureName;
    foundation::Text imageUrl;
    foundation::Text desc;

    LumoAdvantureInfo() = default;
    explicit LumoAdvantureInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAdvantureInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoAdvantureInfo, (foundation::Object), (advantureId, advantureName, imageUrl, desc))

#pragma once

// A level attempt as the level-start answer opens it: the game and level attempt ids and the
// level's contents in the service's order, one play page each. The content list is always
// there, empty without `roundMinContentLs`; after filling, null ids read 0 (and that 0 is sent
// on with every content load).
#include "adventure/records/LumoAdvantureStartContentInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"

#include <memory>
#include <vector>

class LumoAdvantureStartInfo : public foundation::Object {
    LUMO_OBJECT(LumoAdvantureStartInfo)
public:
    // From `gameInstId`.
    foundation::Number advantureInstanceId;
    // From `questInstId`: sent with every content load.
    foundation::Number stageInstanceId;
    // From `roundMinContentLs`.
    std::vector<std::shared_ptr<LumoAdvantureStartContentInfo>> startContentInfos;

    LumoAdvantureStartInfo() = default;
    explicit LumoAdvantureStartInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAdvantureStartInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoAdvantureStartInfo, (foundation::Object),
    (advantureInstanceId, stageInstanceId, startContentInfos))

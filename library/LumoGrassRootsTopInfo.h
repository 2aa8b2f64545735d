#pragma once

// One top contributor of the materials library, one entry of the ranking answer's `result`: the
// counts as decimal texts ("0" when missing or empty, whether sent as numbers or texts) and the
// contributor's person record from `user`.
#include "app/session/LumoCreatorInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoGrassRootsTopInfo : public foundation::Object {
    LUMO_OBJECT(LumoGrassRootsTopInfo)
public:
    foundation::Number Id;
    foundation::Text shareCount;
    foundation::Text libraryCount;
    foundation::Text appraiseCount;
    foundation::Text coinCount;
    std::shared_ptr<LumoCreatorInfo> creator;

    LumoGrassRootsTopInfo();
    static std::shared_ptr<LumoGrassRootsTopInfo> initWtihDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(
    LumoGrassRootsTopInfo, (foundation::Object), (Id, shareCount, libraryCount, appraiseCount, coinCount, creator))

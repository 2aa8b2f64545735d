#pragma once

// One stage of a game (an element of `roundLs`) or one level inside a stage (an element of a
// stage's `subRoundLs`). Both use the same keys; a stage uses only its name and its levels, a
// level every field but the levels. Ids keep the server's form (a text id stays a text).
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <vector>

class LumoAdvantureStageInfo : public foundation::Object {
    LUMO_OBJECT(LumoAdvantureStageInfo)
public:
    foundation::Value advantureId;
    // The level id: the key by which levels are found, opened and reported.
    foundation::Value stageId;
    foundation::Text stageName;
    foundation::Text imageUrl;
    foundation::Value bestScore;
    // The server's star count, 0 to 3; absent reads as 0.
    foundation::Value bestStarNumber;
    bool isPassed = false;
    // A stage's levels, in server order; filled to any depth.
    std::vector<std::shared_ptr<LumoAdvantureStageInfo>> subStageInfos;
    bool isLocked = false;

    LumoAdvantureStageInfo() = default;
    explicit LumoAdvantureStageInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAdvantureStageInfo> initWithDictionary(const foundation::Json& dictionary);

    // The records of a server list, in order; nothing for anything but a list.
    static std::vector<std::shared_ptr<LumoAdvantureStageInfo>> stageInfosOfList(const foundation::Json& list);
};
BOOST_DESCRIBE_STRUCT(LumoAdvantureStageInfo, (foundation::Object),
    (advantureId, stageId, stageName, imageUrl, bestScore, bestStarNumber, isPassed, subStageInfos, isLocked))

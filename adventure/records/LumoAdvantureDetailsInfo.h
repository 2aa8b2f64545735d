#pragma once

// One game as the level-game home shows it: the header's figures and the tree of stages and
// levels (the `result` of game/getMyDefaultGame and of game/<gameId>/getGameDetail).
#include "adventure/records/LumoAdvantureStageInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <vector>

class LumoAdvantureDetailsInfo : public foundation::Object {
    LUMO_OBJECT(LumoAdvantureDetailsInfo)
public:
    foundation::Value advantureId;
    foundation::Text advantureName;
    // The user's instance of the game, handed to every level summary the home opens.
    foundation::Value advantureInstanceId;
    foundation::Value playedNumber;
    foundation::Value passedNumber;
    foundation::Value totalScore;
    foundation::Value ranking;
    // The stages, in server order; empty when the answer has none.
    std::vector<std::shared_ptr<LumoAdvantureStageInfo>> stageInfos;
    foundation::Text gameImageUrl;

    LumoAdvantureDetailsInfo() = default;
    explicit LumoAdvantureDetailsInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAdvantureDetailsInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoAdvantureDetailsInfo, (foundation::Object),
    (advantureId, advantureName, advantureInstanceId, playedNumber, passedNumber, totalScore, ranking, stageInfos,
        gameImageUrl))

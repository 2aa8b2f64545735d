#pragma once

// The way the level summary opens the level's play screen and its result page, which belong to
// the play part of the level game: that part installs a maker for each, and the summary asks
// for the screen with the level's ids and entry context and pushes what it gets. Without a
// maker nothing is made and the summary opens nothing. Main thread only.
#include "adventure/records/LumoAdvantureContentInfo.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Value.h"

#include <functional>
#include <memory>
#include <vector>

namespace kit {
class ViewController;
} // namespace kit

class LumoAdvantureLevelOpener {
public:
    // What the opened screen is made from. The play screen gets the game and level ids, its
    // question cell type and the entry context; the result page from the summary the game,
    // level and game instance ids (no level instance: the last passed result) and no context.
    // The play screen opens the result page of the attempt it ended: also the level instance,
    // its entry context, the loaded contents (`totalContentInfos`) and the answer lists it
    // submitted (`userSelectAnswers`: one list of answer dictionaries per question content, in
    // content order).
    struct Level {
        foundation::Value advantureId;
        foundation::Value stageId;
        foundation::Value advantureInstanceId;
        foundation::Value stageInstanceId;
        unsigned long examCellType = 0;
        std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo;
        std::vector<std::shared_ptr<LumoAdvantureContentInfo>> totalContentInfos;
        foundation::Json userSelectAnswers = foundation::Json::array();
    };
    using Maker = std::function<std::shared_ptr<kit::ViewController>(const Level& level)>;

    // Each replaces its maker (an empty one removes it) and answers the one it had.
    static Maker setPlayScreenMaker(Maker maker);
    static Maker setResultScreenMaker(Maker maker);

    // Null without a maker.
    static std::shared_ptr<kit::ViewController> playScreen(const Level& level);
    static std::shared_ptr<kit::ViewController> resultScreen(const Level& level);
};

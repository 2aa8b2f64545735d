#pragma once

// The start-up registration of the level result page: its class name, and the result maker of
// the summary's opener (LumoAdvantureLevelOpener), which makes the page from the level's ids and
// entry context, and its screen maker, which takes the ids by name ({"advantureId", "stageId",
// "advantureInstanceId", "stageInstanceId"}). A program that links the level game whole has it at start-up; one that does not
// can ask for it here, which also brings the registration into the program.
class LumoAdvantureResultStartup {
public:
    // True once the page is registered.
    static bool registered();
};

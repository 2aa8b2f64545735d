#pragma once

// The start-up registration of the level summary, discussion and rules page: their class
// names, and the summary's maker, which takes {"advantureId", "stageId"} (a null or missing game
// id meaning none), as push routing and the task launcher send them. A program that links the
// level game whole has it at start-up; one that does not can ask for it here, which also
// brings the registration into the program.
class LumoAdvantureSummaryStartup {
public:
    static constexpr const char* kSummaryClassName = "LumoAdvantureSummaryViewController";

    // True once the screens are registered.
    static bool registered();
};

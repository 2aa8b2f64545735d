#pragma once

// The start-up registration of the level play screen: its class name, and the play maker of the
// summary's opener (LumoAdvantureLevelOpener), so the summary's "开始闯关" opens it with the
// level's ids, question cell type and entry context. A program that links the level game whole
// has it at start-up; one that does not can ask for it here, which also brings the registration
// into the program.
class LumoAdvantureQuestionStartup {
public:
    // True once the screen is registered.
    static bool registered();
};

#pragma once

// The start-up registration of the level-game home screens (class names and makers). A
// program that links the level game whole has it at start-up; one that does not can ask for
// it here, which also brings the registration into the program.
class LumoAdventureHomeScreens {
public:
    // True once the screens are registered.
    static bool registered();
};

#pragma once

// The start-up registration of the personal centre tab: its screens by class name (the module
// code registry makes the personal centre and the profile page so, and the rows their screens),
// the maker of the help centre ({"urlString": address}, with an optional "title"), and the
// end-of-session step that empties the comment and reply drafts, so the next user is never
// offered the previous one's draft. A program that links the library whole has it at start-up;
// one that does not can ask for it here, which also brings the registration into the program.
class LumoPersonalCentreStartup {
public:
    static constexpr const char* kHelpCenterClassName = "LumoHelpCenterViewController";

    // Sets the help centre's maker again (after something replaced them).
    static void registerScreenMakers();
    // Empties both draft tables (the end-of-session step).
    static void emptyDrafts();

    // True once everything is registered.
    static bool registered();
};

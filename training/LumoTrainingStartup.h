#pragma once

// The start-up registration of the training-class screens: the class module, the class page and
// its two lists by class name (the code-to-screen registry and the page container make them
// so), and the makers of the class search, which takes {} as the company module sends it, of
// the class detail ({"classId"}, with "isIBeacon": true from a beacon sign-in) and of the class
// introduction ({"classId"}, with "isJoinedSuccess": true right after a QR join). A
// program that links the training library whole has it at start-up; one that does not can ask
// for it here, which also brings the registration into the program.
class LumoTrainingStartup {
public:
    static constexpr const char* kClassSearchClassName = "LumoManageClassSearchViewController";
    static constexpr const char* kClassDetailClassName = "LumoManageClassDetailViewController";
    static constexpr const char* kClassIntroductionClassName = "LumoManageClassInfoViewController";

    // Sets the makers above again (after something replaced them).
    static void registerScreenMakers();

    // True once the screens are registered.
    static bool registered();
};

#pragma once

// The start-up registration of the activity screens: every screen by class name (the
// code-to-screen registry makes the activity shortcut and the company news so, the page
// containers their lists, and the exam flow finds the activity detail page in the stack by
// name), the maker of the activity detail page ({"activityId"}, with an optional
// "headViewInfo" activity dictionary and "lumoExamBackTypeTag"), the course page's banner
// opener, course details' activity opener and the shell's launch-advert gate. A program that
// links the activity library whole has it at start-up; one that does not can ask for it here.
class LumoActivityStartup {
public:
    static constexpr const char* kDetailClassName = "LumoActivityDetailViewController";

    // Installs the makers, the openers and the advert gate again (after something replaced them).
    static void install();

    // True once the screens are registered.
    static bool registered();
};

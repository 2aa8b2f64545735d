#pragma once

// The return step of the exam screens: leaving the answering, result or survey result screen
// pops the navigation stack back to the screen the flow started from, chosen by the origin code
// the flow carries (`lumoExamBackTypeTag`): 1 a task's item list, 2 a training-class detail,
// 3 course details, 4 and 5 an activity detail, 8 the assessment home; any other code the root.
// The screens are found by class name (they stand on higher floors), the last one of that class
// or a subclass; none found means the root.
#include <string>

namespace kit {
class ViewController;
} // namespace kit

class UIViewControllerExamPopClass {
public:
    // The class the code returns to; "" for the root.
    static std::string classNameForBackTypeTag(unsigned long code);
    // Pops the screen's navigation stack, animated; nothing without one.
    static void popClassExamBackTypeTag(kit::ViewController& screen, unsigned long code);
};

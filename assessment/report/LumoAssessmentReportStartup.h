#pragma once

// The report screens' start-up registration (class names and the report's maker). A program
// that links the assessments whole has it at start-up; one that does not can ask for it here,
// which also brings the registration into the program.
class LumoAssessmentReportStartup {
public:
    // True once the screens are registered.
    static bool registered();
};

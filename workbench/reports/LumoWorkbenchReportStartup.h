#pragma once

// The start-up registration of the workbench's report screens: their classes by name and the
// makers of LumoWorkbenchReportScreens. A program that links the workbench library whole has it
// at start-up; one that does not (a test) can ask for it here, which also brings the
// registration into the program.
class LumoWorkbenchReportStartup {
public:
    // True once the screens are registered.
    static bool registered();
};

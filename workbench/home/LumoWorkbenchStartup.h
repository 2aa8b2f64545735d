#pragma once

// The start-up registration of the workbench screens by class name (the code-to-screen registry
// and the page containers make them so) and of the workbench's reverse geocoding for the form
// screens' location fields. A program that links the workbench library whole has it at
// start-up; one that does not can ask for it here, which also brings the registration in.
class LumoWorkbenchStartup {
public:
    // True once the screens are registered.
    static bool registered();
};

#pragma once

// The workbench tab (module code MODEL_CONFIG_WORK): the module's pages side by side, titled with
// the name of its first page. Its shortcut page is the grid of LumoWorkbenchModuleViewController.
#include "shell/LumoConfigMainViewController.h"

class LumoWorkbenchViewController : public LumoConfigMainViewController {
    LUMO_OBJECT_WITH_BASE(LumoWorkbenchViewController, "LumoWorkbenchViewController", LumoConfigMainViewController)
public:
    static constexpr const char* kModuleCode = "MODEL_CONFIG_WORK";

    // The workbench module of the shared module configuration (none: no pages, no title).
    LumoWorkbenchViewController();
};

#pragma once

// The class module (module code MODEL_CONFIG_CLASS): the module's pages side by side, with the
// search item (bar-button type 24) on the right, whose tap pushes the class search.
#include "shell/LumoConfigMainViewController.h"

class LumoManageClassModuleViewController : public LumoConfigMainViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoManageClassModuleViewController, "LumoManageClassModuleViewController", LumoConfigMainViewController)
public:
    static constexpr const char* kModuleCode = "MODEL_CONFIG_CLASS";
    static constexpr unsigned long kSearchItemType = 24;

    // The class module of the shared module configuration (none: no pages).
    LumoManageClassModuleViewController();

    void viewDidLoad() override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
};

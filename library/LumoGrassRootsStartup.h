#pragma once

// Makes the materials library known by name: its screens in the class registry (the tab, its
// pages and the detail, which other parts find by class name) and the screen makers of
// "LumoGrassRootsModuleViewController" ({"withBarButtonItem": true} adds the back item) and
// "LumoGrassRootsInformationDetailsViewController" ({"libraryId", "isCreateNewInfo",
// "isShowMySpaceEditButton"}). Done at start-up; registerScreens may be called again (tests
// forget the makers between cases).
class LumoGrassRootsStartup {
public:
    static bool registerScreens();
};

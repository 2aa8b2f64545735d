#pragma once

// The navigation stack of the page-image viewer's own window: the one stack of the application
// that turns with the device (the application still lets only that window's level turn).
#include "ui/screens/LumoBaseNavigationController.h"

class LumoPPTNavigationController : public LumoBaseNavigationController {
public:
    using LumoBaseNavigationController::LumoBaseNavigationController;

    bool shouldAutorotate() const override { return true; }
};

#pragma once

// The launch screen shown once the organisation's first page is known: the launch picture,
// then, once its view has loaded, the callback that goes on to the tab bar or the entrance page.
#include "shell/LumoLaunchingViewController.h"

#include <functional>

class LumoCustomLaunchingViewController : public LumoLaunchingViewController {
    LUMO_OBJECT_WITH_BASE(LumoCustomLaunchingViewController, "LumoCustomLaunchingViewController", LumoLaunchingViewController)
public:
    using Callback = std::function<void()>;

    void setShowsCustomLaunchImageWithCallback(Callback callback) { callback_ = std::move(callback); }
    // Shows the launch picture, then runs the callback once.
    void viewDidLoad() override;

private:
    Callback callback_;
};

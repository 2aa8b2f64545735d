#pragma once

// The colleagues page of the invitation stub: a list with no request and no rows.
#include "ui/lists/RefreshTableViewController.h"

class LumoCirclesColleaguesViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoCirclesColleaguesViewController, "LumoCirclesColleaguesViewController", RefreshTableViewController)
public:
    LumoCirclesColleaguesViewController() = default;
};

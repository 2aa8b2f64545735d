#pragma once

// The done tasks: the task list asking for state 2.
#include "task/LumoBaseTaskListViewController.h"

class TaskHistoryViewController : public LumoBaseTaskListViewController {
    LUMO_OBJECT_WITH_BASE(TaskHistoryViewController, "TaskHistoryViewController", LumoBaseTaskListViewController)
public:
    TaskHistoryViewController() : LumoBaseTaskListViewController(kDone) {}
};

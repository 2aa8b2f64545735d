#pragma once

// The to-do tasks: the task list asking for state 1.
#include "task/LumoBaseTaskListViewController.h"

class TaskViewController : public LumoBaseTaskListViewController {
    LUMO_OBJECT_WITH_BASE(TaskViewController, "TaskViewController", LumoBaseTaskListViewController)
public:
    TaskViewController() : LumoBaseTaskListViewController(kToDo) {}
};

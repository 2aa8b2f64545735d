#pragma once

// The task page: two segments over the to-do tasks ("待办任务") and the done tasks ("已办任务"),
// both lists made when the page is made. The screen of the page code MODEL_CONFIG_COMPANY_JOB_PAGE;
// the course page's task shortcut pushes it titled "全部任务".
#include "ui/pagers/LumoBaseSegmentViewController.h"

class TaskMainViewController : public LumoBaseSegmentViewController {
    LUMO_OBJECT_WITH_BASE(TaskMainViewController, "TaskMainViewController", LumoBaseSegmentViewController)
public:
    static constexpr const char* kToDoTitle = "待办任务";
    static constexpr const char* kDoneTitle = "已办任务";

    TaskMainViewController();
};

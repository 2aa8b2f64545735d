#include "task/LumoTaskStartup.h"

#include "task/LumoBaseTaskListViewController.h"
#include "task/TaskDetailListViewController.h"
#include "task/TaskHistoryViewController.h"
#include "task/TaskMainViewController.h"
#include "task/TaskViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Reflection.h"

namespace {

// {"taskId"}: the task whose items are listed, as an integer number.
std::shared_ptr<kit::ViewController> makeTaskDetailList(const foundation::Json& arguments)
{
    const foundation::JsonReader given(arguments);
    const foundation::Number taskId = given["taskId"].number();
    return TaskDetailListViewController::initWithTaskId(
        taskId.isNothing() ? foundation::Number() : foundation::Number(taskId.integerValue()));
}

const bool lumoTaskScreensRegistered = [] {
    foundation::registerClasses<TaskMainViewController, LumoBaseTaskListViewController, TaskViewController,
        TaskHistoryViewController, TaskDetailListViewController>();
    LumoScreenMakers::setScreenMaker(LumoTaskStartup::kTaskDetailClassName, makeTaskDetailList);
    return true;
}();

} // namespace

bool LumoTaskStartup::registered()
{
    return lumoTaskScreensRegistered;
}

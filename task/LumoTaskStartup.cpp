/*
 * Makes the task screens reachable by class name: while globals are initialised it registers five
 * screen classes and hands LumoScreenMakers a maker function for each of three screens that take
 * arguments. A maker reads its ids from the JSON arguments and passes them to the screen's own
 * init function.
 */
#include "task/LumoTaskStartup.h"

#include "foundations/form/LumoMixTaskViewController.h"
#include "task/LumoBaseTaskListViewController.h"
#include "task/LumoFeedbackTaskViewController.h"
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
    // An absent id stays nothing, because integerValue() would turn it into a real number; a given
    // 12.0 becomes 12.
    const foundation::Number taskId = given["taskId"].number();
    return TaskDetailListViewController::initWithTaskId(
        taskId.isNothing() ? foundation::Number() : foundation::Number(taskId.integerValue()));
}

// An id argument: absent or null is nothing.
foundation::Value idArgument(const foundation::Json& arguments, const char* key)
{
    // The order matters: the key is read only once the arguments are known to be an object that
    // holds it.
    if (!arguments.is_object() || !arguments.contains(key) || arguments[key].is_null())
        return {};
    return foundation::Value::fromJson(arguments[key]);
}

// {"itemById", "taskId"}: a feedback task's item.
std::shared_ptr<kit::ViewController> makeFeedbackTask(const foundation::Json& arguments)
{
    return LumoFeedbackTaskViewController::initWithItemById(idArgument(arguments, "itemById"), idArgument(arguments, "taskId"));
}

// {"itemById", "taskId", "objId"}: a form task's item.
std::shared_ptr<kit::ViewController> makeFormTask(const foundation::Json& arguments)
{
    return LumoMixTaskViewController::initWithItemById(
        idArgument(arguments, "itemById"), idArgument(arguments, "taskId"), idArgument(arguments, "objId"));
}

const bool lumoTaskScreensRegistered = [] {
    foundation::registerClasses<TaskMainViewController, LumoBaseTaskListViewController, TaskViewController,
        TaskHistoryViewController, TaskDetailListViewController>();
    LumoScreenMakers::setScreenMaker(LumoTaskStartup::kTaskDetailClassName, makeTaskDetailList);
    LumoScreenMakers::setScreenMaker("LumoFeedbackTaskViewController", makeFeedbackTask);
    LumoScreenMakers::setScreenMaker("LumoMixTaskViewController", makeFormTask);
    return true;
}();

} // namespace

// Calling this makes other code refer to this file, so a linker taking it from a static library
// keeps it and its registrations. It reads false until the initialiser above has run.
bool LumoTaskStartup::registered()
{
    return lumoTaskScreensRegistered;
}

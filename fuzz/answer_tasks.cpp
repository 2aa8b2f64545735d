// Task list and task item answers as the network core reads them: each element of a list
// `result` into a task record and into an item record, and each record into its row.
//
// Holds: no record holds a JSON null in its own fields; a task is complete exactly when its two
// counts are equal and not 0, its share of finished items is never negative, and its card says
// "已完成" for state 2, "超时完成" for state 3, "已过期" for an open task without time left and
// the days, hours and minutes left otherwise; an item is required exactly for requireLevel 1 and
// its row shows the required mark exactly then.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "task/TaskCell.h"
#include "task/TaskDetailCell.h"
#include "task/TaskDetailInfo.h"
#include "task/TaskInfo.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Label.h"

#include <string>

namespace {

void readTask(const foundation::Json& element)
{
    const foundation::JsonReader record(element);
    const auto task = TaskInfo::initWithDictionary(element);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*task));
    const long long finished = record["taskItemFinishedCount"].integerValue();
    const long long count = record["taskItemCount"].integerValue();
    FUZZ_CHECK(task->isComplete == (finished == count && count != 0));
    FUZZ_CHECK(task->taskStateType == record["state"].intValue());
    FUZZ_CHECK(task->progress() >= 0);

    const auto cell = TaskCell::initWithEnterpriseTask(*task);
    const std::string& left = cell->lifeTimeLabel()->text();
    if (task->taskStateType == TaskInfo::kStateCompleted)
        FUZZ_CHECK(left == "已完成");
    else if (task->taskStateType == TaskInfo::kStateCompletedLate)
        FUZZ_CHECK(left == "超时完成");
    else if (task->secondsLeft <= 0)
        FUZZ_CHECK(left == "已过期");
    else
        FUZZ_CHECK(left.rfind("剩余", 0) == 0);
}

void readItem(const foundation::Json& element)
{
    const foundation::JsonReader record(element);
    const auto item = TaskDetailInfo::initWithDictionary(element);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*item));
    FUZZ_CHECK(item->isRequired == (record["requireLevel"].integerValue() == 1));
    for (const bool complete : {false, true}) {
        const auto cell = TaskDetailCell::initWithEnterpriseNewTaskDetail(*item, complete);
        FUZZ_CHECK((cell->requiredView() != nullptr) == item->isRequired);
        FUZZ_CHECK(cell->nameLabel()->text() == item->objectName.str());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    for (const auto& element : foundation::JsonReader(*accepted)["result"].arrayValue()) {
        readTask(element);
        readItem(element);
    }
    return 0;
}

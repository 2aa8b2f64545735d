#include "task/LumoSharedRequestForTask.h"

#include "task/LumoFeedbackTaskJSONModel.h"

// Every path here is fixed; nothing is ever placed into an address, so no operation has an
// address that could lack a value. Absent sources are simply left out of the parameters.

LumoSharedRequestForTask::Transfer LumoSharedRequestForTask::GetFeedbackTaskWithItemById(
    const foundation::Value& itemId, const foundation::Value& taskId, Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("taskItemId", itemId)
        .add("taskId", taskId);
    return networkManager().getDataWithPath("task/getTaskItemById", params, std::move(success), std::move(failure));
}

LumoSharedRequestForTask::Transfer LumoSharedRequestForTask::SubmitFeedbackTaskWithFeedbackJSONModel(
    const LumoFeedbackTaskJSONModel& feedback, Success success, Failure failure)
{
    // Only these fields go, each as the record holds it; the outer id and the inner itemId are
    // two separate fields and neither stands in for the other.
    const auto* item = feedback.result.get();
    const auto* user = item ? item->taskItemUserVo.get() : nullptr;
    Params userVo;
    if (user) {
        userVo.add("id", user->id)
            .add("itemId", user->itemId)
            .add("completionRate", user->completionRate)
            .add("remarks", user->remarks)
            .add("imageUrlSet", user->imageUrlSet)
            .add("address", user->address);
    }
    Params params;
    if (item) {
        params.add("id", item->id)
            .add("taskId", item->taskId)
            .add("objType", item->objType)
            .add("objId", item->objId)
            .add("objName", item->objName);
    }
    params.add("taskItemUserVo", foundation::Value::fromJson(userVo.json()));
    return networkManager().postDataWithPath("task/postTaskItem", params, std::move(success), std::move(failure));
}

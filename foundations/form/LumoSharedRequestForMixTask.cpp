/*
 * Turns the two form operations into single calls on the shared network manager. Loading is a GET
 * whose parameters join the session's user and organisation with the caller's three ids; saving is
 * a POST of the form part of the record.
 */
#include "foundations/form/LumoSharedRequestForMixTask.h"

#include "foundations/form/LumoMixTaskJSONModel.h"

#include "platform/foundation/values/JsonModel.h"

LumoSharedRequestForMixTask::Transfer LumoSharedRequestForMixTask::GetMixTaskWithItemById(const foundation::Value& itemId,
    const foundation::Value& taskId, const foundation::Value& objId, Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("taskItemId", itemId)
        .add("taskId", taskId)
        .add("objId", objId);
    return networkManager().getDataWithPath(kLoadPath, params, std::move(success), std::move(failure));
}

LumoSharedRequestForMixTask::Transfer LumoSharedRequestForMixTask::SubmitMixTaskWithMixTaskJSONModel(
    const LumoMixTaskJSONModel& mixTask, Success success, Failure failure)
{
    // Only `result` of the record is sent; without a form that value is null and nothing is posted.
    const auto written = foundation::JsonModel::toJson(mixTask);
    // Checking for the key first keeps at() from failing on a record whose JSON has no such key.
    const auto form = written.contains("result") ? written.at("result") : foundation::Json();
    return networkManager().postDataWithPath(kSavePath, form, std::move(success), std::move(failure));
}

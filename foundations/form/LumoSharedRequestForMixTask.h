#pragma once

// The requests of the form screen: loading a form task item's form and saving the filled-in
// form. They are the form engine's own, so the engine needs nothing of the task lists above it;
// the same two operations of LumoSharedRequestForTask send the same requests. Like every request
// class it has no state, sends one request per operation and hands the answer on unread.
#include "api/LumoSharedRequest.h"

class LumoMixTaskJSONModel;

class LumoSharedRequestForMixTask : public LumoSharedRequest {
public:
    static constexpr const char* kLoadPath = "task/getTaskItemForm";
    static constexpr const char* kSavePath = "task/saveTaskItemForm";

    // GET with userId, orgId, taskItemId, taskId and objId.
    static Transfer GetMixTaskWithItemById(const foundation::Value& itemId, const foundation::Value& taskId,
        const foundation::Value& objId, Success success, Failure failure);
    // POST JSON: the body is the form (the record's result) with every key it holds at every
    // level; a record without a form posts no body.
    static Transfer SubmitMixTaskWithMixTaskJSONModel(
        const LumoMixTaskJSONModel& mixTask, Success success, Failure failure);
};

#pragma once

// The requests of one task item of the feedback kind and of the form kind: loading the item
// and submitting the user's feedback or filled-in form (the form's two are the form engine's
// own, inherited). The two submissions build their bodies from the whole answer record the
// screen edited. Like every request class it has no state, sends one request per operation and
// hands the answer on unread; absent values are left out.
// No value of these requests goes into an address: ids travel in the query or the body.
#include "foundations/form/LumoSharedRequestForMixTask.h"

class LumoFeedbackTaskJSONModel;

class LumoSharedRequestForTask : public LumoSharedRequestForMixTask {
public:
    static Transfer GetFeedbackTaskWithItemById(
        const foundation::Value& itemId, const foundation::Value& taskId, Success success, Failure failure);
    // The body holds the item's id, taskId, objType, objId and objName, then taskItemUserVo with
    // the feedback's id, itemId, completionRate, remarks, imageUrlSet and address, in that order;
    // absent fields are left out, so a record without feedback sends taskItemUserVo as {}.
    static Transfer SubmitFeedbackTaskWithFeedbackJSONModel(
        const LumoFeedbackTaskJSONModel& feedback, Success success, Failure failure);
};

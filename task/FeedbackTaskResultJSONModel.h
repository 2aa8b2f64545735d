#pragma once

// One task item of the feedback kind as the service describes it, with the user's feedback on
// it. Every field is optional and maps the service key of the same name; an absent field is
// never written back. Registered by its class name.
#include "task/FeedbackTaskItemUserVoJSONModel.h"

#include <memory>

class FeedbackTaskResultJSONModel : public foundation::Object {
    LUMO_OBJECT(FeedbackTaskResultJSONModel)
public:
    // The task item.
    foundation::Number id;
    foundation::Number taskId;
    // The kind of the item's object (12 for a feedback task).
    foundation::Number objType;
    foundation::Text objTypeName;
    foundation::Number objId;
    // The item's title.
    foundation::Text objName;
    // 1 when the item is required.
    foundation::Number requireLevel;
    foundation::Number sort;
    foundation::Text url;
    // 2 completed, 3 completed after the end time.
    foundation::Number state;
    // The item's release state.
    foundation::Number itemState;
    foundation::Number percent;
    // The assignment's description.
    foundation::Text objContent;
    std::shared_ptr<FeedbackTaskItemUserVoJSONModel> taskItemUserVo;

    FeedbackTaskResultJSONModel();

    // The integer value of `objType`.
    long long getObjType() const;
    // The item is required: `requireLevel` is 1.
    bool isCompulsory() const;
    // The integer value of `itemState`.
    long long getReleaseState() const;
    // The integer value of `state`.
    long long getTaskState() const;
};
BOOST_DESCRIBE_STRUCT(FeedbackTaskResultJSONModel, (foundation::Object),
    (id, taskId, objType, objTypeName, objId, objName, requireLevel, sort, url, state, itemState, percent, objContent,
        taskItemUserVo))

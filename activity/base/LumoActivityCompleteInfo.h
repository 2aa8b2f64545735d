#pragma once

// The flow context a screen hands to the course, exam, survey or level screen it opens: where
// the flow was entered from and what the opened screen reports when its content is finished.
// A fresh context is made for every opening; it starts empty (0, false, absent ids) and the
// opener sets what it knows. An empty context reads as an activity flow.
#include "activity/base/LumoActivityCodes.h"

#include "platform/foundation/Number.h"

class LumoActivityCompleteInfo {
public:
    // One of LumoActivityCodes::Origin: 0 activity, 1 task item, 2 training-class item,
    // 4 course-page banner.
    unsigned long long interfaceTargetype = LumoActivityCodes::kOriginActivity;
    // The task item's state: 0 or 1 not yet done, 2 or 3 done.
    unsigned long long taskDetailStateType = 0;
    // The content the flow opens (course, exam activity, class resource).
    foundation::Number activityId;
    // The object through which the user reached the activity, sent as `enterObjId` when the
    // activity is checked or reported finished.
    foundation::Number activityId_NotResult;
    foundation::Number taskItemId;
    foundation::Number courseItemId;
    foundation::Number resourceId;
    // The training-class item was learned before: no history is written again.
    bool manageClassDetailIsLearned = false;
};

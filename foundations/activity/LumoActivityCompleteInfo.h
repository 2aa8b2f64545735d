#pragma once

// The flow context a screen hands to the course, exam, survey or level screen it opens: where
// the flow was entered from and what the opened screen reports when its content is finished.
// A fresh context is made for every opening; it starts empty (0, false, absent ids) and the
// opener sets what it knows. An empty context reads as an activity flow.
#include "foundations/activity/LumoActivityCodes.h"

#include "platform/foundation/values/Number.h"

#include <memory>

class LumoActivityInfo;
class LumoActivityManagerItemInfo;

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

    // The context of each origin, with the opening tag its opener gives the screen it opens
    // (LumoActivityCodes): an activity list row (tag 4), a course-page banner with the activity
    // detail answer (tag 5), an activity of course details (tag 3), the launch advert (tag 7),
    // a task item (tag 1) and a training-class item (tag 2).
    static std::shared_ptr<LumoActivityCompleteInfo> forActivityListRow(const LumoActivityManagerItemInfo& row);
    static std::shared_ptr<LumoActivityCompleteInfo> forBanner(
        const LumoActivityInfo& banner, const LumoActivityManagerItemInfo& detail);
    static std::shared_ptr<LumoActivityCompleteInfo> forCourseActivity(
        const foundation::Number& courseId, const LumoActivityManagerItemInfo& item);
    // A "LINK" activity of the advert enters through the advert's object and opens the advert;
    // other kinds enter through the advert and open the detail answer's content.
    static std::shared_ptr<LumoActivityCompleteInfo> forAdvert(bool isLinkActivity, const foundation::Number& advertId,
        const foundation::Number& objectId, const foundation::Number& detailActivityObjId);
    static std::shared_ptr<LumoActivityCompleteInfo> forTaskItem(
        const foundation::Number& objectId, const foundation::Number& taskItemId, unsigned long long state);
    static std::shared_ptr<LumoActivityCompleteInfo> forClassItem(
        const foundation::Number& resourceId, const foundation::Number& courseItemId, bool learned);

    // What a finished course reports. A task item not yet done is reported done.
    bool reportsTaskItemDone() const;
    // A training-class item not learned before gets its history written.
    bool writesClassHistory() const;
    // The enter object of an activity report under the opening tag: the context's enter object
    // for the activity tags 3 to 7, the course itself otherwise.
    foundation::Number enterObjectForOpeningTag(long long openingTag, const foundation::Number& courseId) const;
};

#pragma once

// What a finished item reports to where it was opened from: the task item done, the training-class
// item's history written, the activity finished. One rule over the flow context decides it for
// every finished content; the content says which of the rule's tests apply to it:
//
// - task item (origin 1): reported when its state is 0 or 1 (not yet done); a submitted paper
//   reports it whatever the state;
// - class item (origin 2), when no task item is reported: written when the item was not learned
//   before; a course shown as already read and a submitted paper write it whatever the flag;
// - activity: a course reports it when it is an activity's item (activity type 5), besides the
//   above; a submitted paper reports it for the activity origins (0, 3, 4) in place of the above;
//   a level reports none.
//
// An absent context reads as an empty one (origin 0). The reports' notifications are posted on
// their success; failures are the caller's to handle or ignore. Main thread only.
#include "api/LumoNetworkRequest.h"

#include "platform/foundation/values/Number.h"

#include <functional>
#include <vector>

class LumoActivityCompleteInfo;

class LumoItemCompletion {
public:
    enum class Finished {
        // A course not yet read was learned (the study-time recording).
        CourseLearned,
        // Course details were shown for a course already read.
        CourseShownRead,
        // A level's result was shown.
        LevelResult,
        // A paper was submitted.
        PaperSubmitted,
    };

    struct Reports {
        bool taskItemDone = false;
        bool classHistory = false;
        bool activityFinished = false;
    };

    // The rule. activityItem: the course is an activity's item (activity type 5).
    static Reports reportsFor(Finished finished, const LumoActivityCompleteInfo* context, bool activityItem = false);

    // A finished course's activity: the opening tag, the course and the activity.
    struct CourseActivity {
        unsigned long openingTag = 0;
        foundation::Number courseId;
        foundation::Number activityId;
    };

    // Sends what the rule gives for a finished course or level, ignoring every failure and
    // answer: the task item, else the class history, then the course's activity (tag 4 posts
    // NotificationCourseActivityRefresh first). Answers the requests sent.
    static std::vector<LumoNetworkRequest::Transfer> report(
        Finished finished, const LumoActivityCompleteInfo* context, const CourseActivity* activity = nullptr);

    // The single reports, each posting its notification on success and then calling `then`.
    static LumoNetworkRequest::Transfer finishTaskItem(const LumoActivityCompleteInfo& context,
        std::function<void()> then, LumoNetworkRequest::Failure failure);
    static LumoNetworkRequest::Transfer writeClassHistory(const LumoActivityCompleteInfo& context,
        std::function<void()> then, LumoNetworkRequest::Failure failure);
};

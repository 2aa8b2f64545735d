#pragma once

// The study-time recorder a screen carries: a one-second study timer for the course the screen
// shows, and the course-learned step that tells the service and the rest of the client that the
// user has learned it.
//
// A screen owns one recorder and gives it the tick it wants (`courseTypeForIncTime`). The timer
// runs only for courses of resource types 2 to 9, on the main run loop in its default mode only,
// so no time is counted while the user drags or scrolls a list; a recorder has at most one timer.
// The timer does not hold the screen, and the recorder stops it when it goes, so a screen that
// forgets to stop it neither stays alive nor ticks after it is gone.
//
// The learned step reports a task item, a training-class item or an activity as the context
// says (only for a course not yet read), then always marks the course read on the service and,
// when that answer's flag is true, in the user's read state (LumoCourseReadState). The record
// itself is not changed. A step without a record sends nothing.
#include "api/LumoNetworkRequest.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/course/records/LumoCourseDetailsInfo.h"

#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/values/Number.h"

#include <functional>
#include <memory>
#include <vector>

class UIViewControllerTimeRecord {
public:
    using CourseInfo = std::shared_ptr<LumoCourseDetailsInfo>;

    static constexpr double kTickInterval = 1.0;

    // `screen` is the object NotificationSendReaded carries.
    explicit UIViewControllerTimeRecord(const void* screen);
    ~UIViewControllerTimeRecord();
    UIViewControllerTimeRecord(const UIViewControllerTimeRecord&) = delete;
    UIViewControllerTimeRecord& operator=(const UIViewControllerTimeRecord&) = delete;

    // Stores the five values; starts the study timer for resource types 2 to 9 (stopping a
    // running one first).
    void startRecordCourseReadedWithCourseInfo(const CourseInfo& course,
        std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo, unsigned long actType,
        unsigned long backType, const foundation::Number& activityId);
    // The tick: calls the screen's tick, when it gave one.
    void courseTypeForIncTime();
    std::function<void()> onCourseTypeForIncTime;
    void stopRecordCourseForIncTime();
    // Answers the requests it sent (a screen may cancel them when it goes).
    std::vector<LumoNetworkRequest::Transfer> haveLearnedCourseWithCourseInfo(const CourseInfo& course,
        std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo, unsigned long actType,
        unsigned long backType, const foundation::Number& activityId);

    long long timeNum() const { return timeNum_; }
    void setTimeNum(long long value) { timeNum_ = value; }

    std::shared_ptr<foundation::Timer> timerPureText;
    CourseInfo courseDetailsInfo;
    std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo;
    unsigned int actType = 0;
    // The tag of the screen that opened this one.
    unsigned int lumoExamBackTypeTag = 0;
    foundation::Number activityId;

private:
    const void* screen_;
    long long timeNum_ = 0;
};

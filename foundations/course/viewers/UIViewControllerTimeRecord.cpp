/*
 * Runs a repeating study tick for one course at a time and, as a separate step, sends the requests
 * for a learned course. A start stores its context in public fields and then replaces the timer;
 * each tick goes through courseTypeForIncTime to the owner's callback. The learned step takes its
 * course and context from its arguments, not from those fields, so it needs no start before it.
 */
#include "foundations/course/viewers/UIViewControllerTimeRecord.h"

#include "foundations/course/records/LumoCourseNotifications.h"
#include "foundations/course/records/LumoCourseReadState.h"

#include "api/LumoSharedRequestForCourse.h"
#include "foundations/activity/LumoItemCompletion.h"

#include "platform/foundation/loop/NotificationCenter.h"

namespace {

// Both ends count: 2 and 9 are timed, 1 and 10 are not.
bool timedResourceType(long long type) { return type >= 2 && type <= 9; }

} // namespace

UIViewControllerTimeRecord::UIViewControllerTimeRecord(const void* screen) : screen_(screen) {}

UIViewControllerTimeRecord::~UIViewControllerTimeRecord() { stopRecordCourseForIncTime(); }

void UIViewControllerTimeRecord::startRecordCourseReadedWithCourseInfo(const CourseInfo& course,
    std::shared_ptr<LumoActivityCompleteInfo> context, unsigned long type, unsigned long backType,
    const foundation::Number& activity)
{
    courseDetailsInfo = course;
    activityCompleteInfo = std::move(context);
    actType = static_cast<unsigned int>(type);
    lumoExamBackTypeTag = static_cast<unsigned int>(backType);
    activityId = activity;
    if (!course || !timedResourceType(static_cast<long long>(course->originResourceType)))
        return;
    // The old timer has to be invalidated before its pointer is replaced, or it could go on
    // ticking beside the new one.
    stopRecordCourseForIncTime();
    // The recorder outlives its timer (it stops it when it goes), so a plain pointer is safe.
    timerPureText = foundation::Timer::scheduledInDefaultMode(
        kTickInterval, true, [this](foundation::Timer&) { courseTypeForIncTime(); });
}

void UIViewControllerTimeRecord::courseTypeForIncTime()
{
    if (onCourseTypeForIncTime)
        onCourseTypeForIncTime();
}

void UIViewControllerTimeRecord::stopRecordCourseForIncTime()
{
    // A second stop, or one without a start, ends here, so the destructor can call this in any
    // state.
    if (!timerPureText)
        return;
    timerPureText->invalidate();
    timerPureText.reset();
}

std::vector<LumoNetworkRequest::Transfer> UIViewControllerTimeRecord::haveLearnedCourseWithCourseInfo(const CourseInfo& course,
    std::shared_ptr<LumoActivityCompleteInfo> context, unsigned long type, unsigned long backType,
    const foundation::Number& activity)
{
    std::vector<LumoNetworkRequest::Transfer> sent;
    if (!course)
        return sent;
    const auto ignore = [](const net::Error&, bool) {};
    if (!course->isReaded) {
        const LumoItemCompletion::CourseActivity courseActivity{backType, course->courseId, activity};
        // The course activity goes along for type 5 alone; any other type passes nullptr.
        sent = LumoItemCompletion::report(
            LumoItemCompletion::Finished::CourseLearned, context.get(), type == 5 ? &courseActivity : nullptr);
    }

    // The answer may arrive after the recorder is gone, so the callback copies this pointer and
    // the id instead of capturing the recorder. The pointer serves only as the notification's
    // sender.
    const void* screen = screen_;
    const foundation::Number courseId = course->courseId;
    sent.push_back(LumoSharedRequestForCourse::ReadCourseByCourseId(
        courseId,
        [screen, courseId](const foundation::Json&) {
            auto& notifications = foundation::NotificationCenter::defaultCenter();
            // One answer posts at most one notification: with an index the class detail refresh,
            // without one the read notice, and that only if the course counts as read.
            if (!LumoCourseReadState::getIdxWithCourseId(courseId)) {
                if (LumoCourseReadState::isReadedStateCourseId(courseId))
                    notifications.post(
                        NotificationSendReaded, foundation::NotificationObject::fromSender(screen));
            } else {
                notifications.post(NotificationRefreshManageClassDetail);
            }
        },
        ignore));
    return sent;
}

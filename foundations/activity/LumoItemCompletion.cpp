/*
 * Decides from the flow context which reports a finished item owes, and sends them. reportsFor is
 * a pure rule that sends nothing; report applies it and calls the single senders, which can also
 * be called on their own. The task and class senders post their notification from the success
 * handler. A missing context is replaced by a local empty one in both steps, so they agree on the
 * origin.
 */
#include "foundations/activity/LumoItemCompletion.h"

#include "foundations/activity/LumoActivityCodes.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/activity/LumoFlowNotifications.h"

#include "api/LumoSharedRequest.h"
#include "api/LumoSharedRequestForActivity.h"
#include "api/LumoSharedRequestForManageClass.h"

#include "platform/foundation/loop/NotificationCenter.h"

#include <utility>

using Finished = LumoItemCompletion::Finished;

namespace {

bool isActivityOrigin(unsigned long long origin)
{
    return origin == LumoActivityCodes::kOriginActivity || origin == 3 || origin == LumoActivityCodes::kOriginBanner;
}

bool isCourse(Finished finished) { return finished == Finished::CourseLearned || finished == Finished::CourseShownRead; }

} // namespace

LumoItemCompletion::Reports LumoItemCompletion::reportsFor(
    Finished finished, const LumoActivityCompleteInfo* context, bool activityItem)
{
    const LumoActivityCompleteInfo empty{};
    const LumoActivityCompleteInfo& flow = context ? *context : empty;
    Reports reports;
    // With no context the origin is 0, so a submitted paper then gives activityFinished alone.
    if (finished == Finished::PaperSubmitted) {
        // A paper reports to its origin alone, finished just now whatever the item's state.
        reports.activityFinished = isActivityOrigin(flow.interfaceTargetype);
        reports.taskItemDone = flow.interfaceTargetype == LumoActivityCodes::kOriginTask;
        reports.classHistory = flow.interfaceTargetype == LumoActivityCodes::kOriginClass;
        return reports;
    }
    reports.taskItemDone = flow.reportsTaskItemDone();
    // A task item outranks the class history. For a class origin, a course shown as already read
    // writes the history at once, while a learned course or a level leaves it to the context's own
    // test.
    if (!reports.taskItemDone)
        reports.classHistory = finished == Finished::CourseShownRead
            ? flow.interfaceTargetype == LumoActivityCodes::kOriginClass
            : flow.writesClassHistory();
    reports.activityFinished = isCourse(finished) && activityItem;
    return reports;
}

LumoNetworkRequest::Transfer LumoItemCompletion::finishTaskItem(
    const LumoActivityCompleteInfo& context, std::function<void()> then, LumoNetworkRequest::Failure failure)
{
    // Copied because the answer comes after this call, when the context may be gone.
    const foundation::Number taskItemId = context.taskItemId;
    return LumoSharedRequest::FinishTaskWithTaskItemId(
        foundation::Value(taskItemId),
        [taskItemId, then = std::move(then)](const foundation::Json&) {
            // Posted before `then` runs, and only on success; a failure goes to the caller's
            // handler alone.
            foundation::NotificationCenter::defaultCenter().post(
                NotificationRefreshTaskDetailState, {}, foundation::Json{{"taskItemId", taskItemId.toJson()}});
            if (then)
                then();
        },
        std::move(failure));
}

LumoNetworkRequest::Transfer LumoItemCompletion::writeClassHistory(
    const LumoActivityCompleteInfo& context, std::function<void()> then, LumoNetworkRequest::Failure failure)
{
    return LumoSharedRequestForManageClass::SaveManageClassCourseHistoryWithCourseItemId(
        foundation::Value(context.courseItemId), foundation::Value(context.resourceId), true,
        foundation::Value(std::string()),
        [then = std::move(then)](const foundation::Json&) {
            foundation::NotificationCenter::defaultCenter().post(NotificationRefreshManageClassDetail);
            if (then)
                then();
        },
        std::move(failure));
}

std::vector<LumoNetworkRequest::Transfer> LumoItemCompletion::report(
    Finished finished, const LumoActivityCompleteInfo* context, const CourseActivity* activity)
{
    const LumoActivityCompleteInfo empty{};
    const LumoActivityCompleteInfo& flow = context ? *context : empty;
    const auto reports = reportsFor(finished, context, activity != nullptr);
    const auto ignore = [](const net::Error&, bool) {};
    std::vector<LumoNetworkRequest::Transfer> sent;
    // At most one of these two is sent, with no follow-up call and with failures ignored.
    if (reports.taskItemDone)
        sent.push_back(finishTaskItem(flow, nullptr, ignore));
    else if (reports.classHistory)
        sent.push_back(writeClassHistory(flow, nullptr, ignore));
    // The pointer is tested as well because the rule can ask for an activity report without one: a
    // submitted paper with no context does, and then nothing is sent.
    if (reports.activityFinished && activity) {
        const auto tag = static_cast<long long>(activity->openingTag);
        // Posted without waiting for the request below, which is sent for the other tags too.
        if (tag == LumoActivityCodes::kEnterActivityList)
            foundation::NotificationCenter::defaultCenter().post(NotificationCourseActivityRefresh);
        sent.push_back(LumoSharedRequestForActivity::PostFinishActivityWithEnterObjId(
            flow.enterObjectForOpeningTag(tag, activity->courseId), activity->activityId, foundation::Value(), tag,
            true, [](const foundation::Json&) {}, ignore));
    }
    return sent;
}

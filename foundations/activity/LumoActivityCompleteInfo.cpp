/*
 * Builds the context that tells an opened screen where its flow began, and answers from it what to
 * report at the end. The activity factories share one helper, while task and class items fill a
 * fresh context with their own fields. The report methods test the origin first, since an unset
 * state or learned flag would otherwise read as work still to be reported.
 */
#include "foundations/activity/LumoActivityCompleteInfo.h"

#include "foundations/activity/LumoActivityInfo.h"
#include "foundations/activity/LumoActivityManagerItemInfo.h"

namespace {

// Both ids have the same type, so swapping them still compiles: the object entered through comes
// first, the content to open second.
std::shared_ptr<LumoActivityCompleteInfo> activityFlow(
    unsigned long long origin, const foundation::Number& enterObject, const foundation::Number& content)
{
    auto context = std::make_shared<LumoActivityCompleteInfo>();
    context->interfaceTargetype = origin;
    context->activityId_NotResult = enterObject;
    context->activityId = content;
    return context;
}

} // namespace

std::shared_ptr<LumoActivityCompleteInfo> LumoActivityCompleteInfo::forActivityListRow(
    const LumoActivityManagerItemInfo& row)
{
    return activityFlow(LumoActivityCodes::kOriginActivity, row.activityId, row.activityObjId);
}

std::shared_ptr<LumoActivityCompleteInfo> LumoActivityCompleteInfo::forBanner(
    const LumoActivityInfo& banner, const LumoActivityManagerItemInfo& detail)
{
    return activityFlow(LumoActivityCodes::kOriginBanner, banner.id, detail.activityObjId);
}

// The origin stays that of an activity although the course is the enter object.
std::shared_ptr<LumoActivityCompleteInfo> LumoActivityCompleteInfo::forCourseActivity(
    const foundation::Number& courseId, const LumoActivityManagerItemInfo& item)
{
    return activityFlow(LumoActivityCodes::kOriginActivity, courseId, item.activityObjId);
}

std::shared_ptr<LumoActivityCompleteInfo> LumoActivityCompleteInfo::forAdvert(bool isLinkActivity,
    const foundation::Number& advertId, const foundation::Number& objectId, const foundation::Number& detailActivityObjId)
{
    // The advert changes roles here. With advert 7, object 9 and detail content 30, a link
    // activity enters through 9 and opens 7, while any other kind enters through 7 and opens 30.
    if (isLinkActivity)
        return activityFlow(LumoActivityCodes::kOriginActivity, objectId, advertId);
    return activityFlow(LumoActivityCodes::kOriginActivity, advertId, detailActivityObjId);
}

std::shared_ptr<LumoActivityCompleteInfo> LumoActivityCompleteInfo::forTaskItem(
    const foundation::Number& objectId, const foundation::Number& taskItemId, unsigned long long state)
{
    // The enter object stays absent for a task item; its reports go by taskItemId and the state.
    auto context = std::make_shared<LumoActivityCompleteInfo>();
    context->interfaceTargetype = LumoActivityCodes::kOriginTask;
    context->activityId = objectId;
    context->taskItemId = taskItemId;
    context->taskDetailStateType = state;
    return context;
}

std::shared_ptr<LumoActivityCompleteInfo> LumoActivityCompleteInfo::forClassItem(
    const foundation::Number& resourceId, const foundation::Number& courseItemId, bool learned)
{
    auto context = std::make_shared<LumoActivityCompleteInfo>();
    context->interfaceTargetype = LumoActivityCodes::kOriginClass;
    // The resource id is stored twice, as the content to open and under its own name.
    context->activityId = resourceId;
    context->resourceId = resourceId;
    context->courseItemId = courseItemId;
    context->manageClassDetailIsLearned = learned;
    return context;
}

bool LumoActivityCompleteInfo::reportsTaskItemDone() const
{
    // States 0 and 1 both count as not done. The origin test is needed because the state defaults
    // to 0 in contexts of other origins.
    return interfaceTargetype == LumoActivityCodes::kOriginTask && taskDetailStateType <= 1;
}

bool LumoActivityCompleteInfo::writesClassHistory() const
{
    return interfaceTargetype == LumoActivityCodes::kOriginClass && !manageClassDetailIsLearned;
}

foundation::Number LumoActivityCompleteInfo::enterObjectForOpeningTag(
    long long openingTag, const foundation::Number& courseId) const
{
    // The range includes both ends and looks at the tag alone, not at the stored origin. Tag 4
    // gives the context's enter object, tag 1 or 2 the course id passed in.
    const bool activityTag = openingTag >= LumoActivityCodes::kEnterCourse && openingTag <= LumoActivityCodes::kEnterAdvert;
    return activityTag ? activityId_NotResult : courseId;
}

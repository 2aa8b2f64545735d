/*
 * Lists the courses related to one course by adding that course's id to the base class's paged
 * query. The id has to be in place before the first query, which reads it from the field.
 */
#include "foundations/course/lists/LumoRelateCourseViewController.h"

#include "api/LumoSharedRequestForCourse.h"

#include "platform/foundation/values/Class.h"

namespace {
const bool lumoRelateCourseViewControllerRegistered = (foundation::registerClasses<LumoRelateCourseViewController>(), true);
}

std::shared_ptr<LumoRelateCourseViewController> LumoRelateCourseViewController::initWithCourseId(
    const foundation::Number& courseId)
{
    auto screen = std::make_shared<LumoRelateCourseViewController>();
    screen->courseId = courseId;
    return screen;
}

void LumoRelateCourseViewController::viewDidLoad()
{
    (void)lumoRelateCourseViewControllerRegistered;
    LumoBaseCourseViewController::viewDidLoad();
    setTitle("更多相关课程");
}

void LumoRelateCourseViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The id is copied into the closure, which therefore does not refer back to the screen, and a
    // later change of the field affects only later queries.
    queryPage(isLoadMore, [courseId = courseId](std::int64_t page, PageSuccess success, PageFailure failure) {
        LumoSharedRequestForCourse::GetRelateCourseListByCourseId(
            foundation::Value(courseId), page, std::move(success), std::move(failure));
    });
}

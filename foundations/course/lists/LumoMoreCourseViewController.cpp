/*
 * Feeds the base class's paged list from the request for all courses: queryPage supplies the page
 * number and the two callbacks, and the lambda here passes them on to the service call.
 */
#include "foundations/course/lists/LumoMoreCourseViewController.h"

#include "api/LumoSharedRequestForCourse.h"

#include "platform/foundation/values/Class.h"

namespace {
// The comma expression runs the class registration during static initialisation and then yields
// true.
const bool lumoMoreCourseViewControllerRegistered = (foundation::registerClasses<LumoMoreCourseViewController>(), true);
}

LumoMoreCourseViewController::LumoMoreCourseViewController()
{
    (void)lumoMoreCourseViewControllerRegistered;
    setIsShowTopButton(true);
}

void LumoMoreCourseViewController::viewDidLoad()
{
    LumoBaseCourseViewController::viewDidLoad();
    setTitle("全部课程");
}

void LumoMoreCourseViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    queryPage(isLoadMore, [](std::int64_t page, PageSuccess success, PageFailure failure) {
        LumoSharedRequestForCourse::GetCourseListWithPageNumber(page, std::move(success), std::move(failure));
    });
}

/*
 * Moves the page number of a list screen without starting a request, so no callback follows a
 * query.
 */
#include "foundations/course/lists/LumoMostColumnCourseViewController.h"

#include "platform/foundation/values/Class.h"

namespace {
const bool lumoMostColumnCourseViewControllerRegistered
    = (foundation::registerClasses<LumoMostColumnCourseViewController>(), true);
}

void LumoMostColumnCourseViewController::viewDidLoad()
{
    (void)lumoMostColumnCourseViewControllerRegistered;
    LumoBaseCourseViewController::viewDidLoad();
    setTitle("栏目最多 - 后台没接口");
}

void LumoMostColumnCourseViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // From page 3, loading more gives 4 and a refresh gives 1.
    setPageNumber(isLoadMore ? pageNumber() + 1 : 1);
}

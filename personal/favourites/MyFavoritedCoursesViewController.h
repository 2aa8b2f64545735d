#pragma once

// The user's favourite courses, as the plain paged course list (personalCenter/myFavoritedCourses)
// with the back-to-top button. A row opens the course's details (tag 3). Shows no count.
#include "api/LumoTransferKeeper.h"
#include "foundations/course/lists/LumoBaseCourseViewController.h"

#include <memory>

class MyFavoritedCoursesViewController : public LumoBaseCourseViewController {
public:
    LUMO_OBJECT_WITH_BASE(MyFavoritedCoursesViewController, "MyFavoritedCoursesViewController", LumoBaseCourseViewController)

    MyFavoritedCoursesViewController();

    void queryDataSourceIsLoadMore(bool isLoadMore) override;

private:
    std::shared_ptr<LumoTransferKeeper> transfers_ = std::make_shared<LumoTransferKeeper>();
};

#pragma once

// "全部课程": the whole course catalogue as the plain paged course list (pages of 10 from
// basicCourse/getCourseLs) with the back-to-top button; a row opens that course's details.
#include "foundations/course/lists/LumoBaseCourseViewController.h"

class LumoMoreCourseViewController : public LumoBaseCourseViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoMoreCourseViewController, "LumoMoreCourseViewController", LumoBaseCourseViewController)

    LumoMoreCourseViewController();

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
};

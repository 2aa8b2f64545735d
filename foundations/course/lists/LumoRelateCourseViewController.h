#pragma once

// "更多相关课程": every course related to one course, as the plain paged course list (pages of
// 10 from basicCourse/getRelatCourseLs); a row opens that course's details.
#include "foundations/course/lists/LumoBaseCourseViewController.h"

#include "platform/foundation/values/Number.h"

#include <memory>

class LumoRelateCourseViewController : public LumoBaseCourseViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoRelateCourseViewController, "LumoRelateCourseViewController",
        LumoBaseCourseViewController)

    static std::shared_ptr<LumoRelateCourseViewController> initWithCourseId(const foundation::Number& courseId);

    // The course whose related courses are listed.
    foundation::Number courseId;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
};

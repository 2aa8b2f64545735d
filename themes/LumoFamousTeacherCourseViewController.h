#pragma once

// The courses of a famous teacher, ten to a page, under a count header: "全部课程(n)" on a
// famous teacher's page, "共有 n 个课程" on the column moderator's page.
#include "foundations/course/lists/LumoBaseCourseViewController.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"

#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"

#include <vector>

class LumoFamousTeacherCourseViewController : public LumoBaseCourseViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoFamousTeacherCourseViewController, "LumoFamousTeacherCourseViewController", LumoBaseCourseViewController)
public:
    LumoFamousTeacherCourseViewController() = default;

    foundation::Number teacherId;
    bool isColumnTeacher = false;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    // The count header of a first page's `size` (0 when absent).
    void showCountOfAnswer(const foundation::Json& answer);

private:
    LumoTransferKeeper transfers_;
};
BOOST_DESCRIBE_STRUCT(LumoFamousTeacherCourseViewController, (), (teacherId, isColumnTeacher))

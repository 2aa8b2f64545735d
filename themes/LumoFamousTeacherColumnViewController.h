#pragma once

// The columns of a column moderator: topical tiles, ten to a page, under "共有 n 个专栏课程";
// a tile opens the topical's details.
#include "themes/LumoBaseThemeViewController.h"

#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"

class LumoFamousTeacherColumnViewController : public LumoBaseThemeViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoFamousTeacherColumnViewController, "LumoFamousTeacherColumnViewController", LumoBaseThemeViewController)
public:
    LumoFamousTeacherColumnViewController();

    foundation::Number teacherId;
    bool isColumnTeacher = false;

    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    // The count header of a first page's `size` (0 when absent).
    void showCountOfAnswer(const foundation::Json& answer);
};
BOOST_DESCRIBE_STRUCT(LumoFamousTeacherColumnViewController, (), (teacherId, isColumnTeacher))

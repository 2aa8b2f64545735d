#pragma once

// The class page (page code MODEL_CONFIG_COMPANY_CLASS_PAGE): two segments over "我的班级"
// (LumoMyManageClassViewController) and "所有班级" (LumoAllManageClassViewController), both
// lists made when the page is made.
#include "ui/pagers/LumoBaseSegmentViewController.h"

class LumoMainManageClassViewController : public LumoBaseSegmentViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoMainManageClassViewController, "LumoMainManageClassViewController", LumoBaseSegmentViewController)
public:
    static constexpr const char* kMineTitle = "我的班级";
    static constexpr const char* kAllTitle = "所有班级";

    LumoMainManageClassViewController();
};

#pragma once

// Announcements and system notifications as two segments ("活动公告" first, then "系统消息"),
// 100 points each.
#include "ui/pagers/LumoSegmentedPageViewController.h"

class LumoSystemNewsViewController : public LumoSegmentedPageViewController {
    LUMO_OBJECT_WITH_BASE(LumoSystemNewsViewController, "LumoSystemNewsViewController", LumoSegmentedPageViewController)
public:
    static constexpr long kSegmentWidth = 100;

    LumoSystemNewsViewController();
    void viewDidLoad() override;
};

#pragma once

// The points scheme in one segmented container: "积分规则", "等级说明" and "积分奖励", made by
// class name. It adds no state to the container.
#include "ui/pagers/LumoSegmentedViewController.h"

class ScoreDescViewController : public LumoSegmentedViewController {
    LUMO_OBJECT_WITH_BASE(ScoreDescViewController, "ScoreDescViewController", LumoSegmentedViewController)
public:
    ScoreDescViewController();

    // The three page configurations, then the container's own set-up.
    void viewDidLoad() override;
    static foundation::Json pageConfigs();
};

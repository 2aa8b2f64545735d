#pragma once

// The circles page of the circles tab: two segments over the user's circles ("我的圈子") and all
// circles ("所有圈子"), both made when the page is made.
#include "ui/pagers/LumoBaseSegmentViewController.h"

class LumoCirclesInfoModelViewController : public LumoBaseSegmentViewController {
    LUMO_OBJECT_WITH_BASE(LumoCirclesInfoModelViewController, "LumoCirclesInfoModelViewController", LumoBaseSegmentViewController)
public:
    LumoCirclesInfoModelViewController();
};

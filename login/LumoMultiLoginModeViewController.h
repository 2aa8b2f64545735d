#pragma once

// The login ways as pages of the shared segmented page base (120 points per segment), with the
// same tab rules as the login tab container. Dragging the pages or tapping a segment closes the
// keyboard; in a build that carries its own organisation code it cannot be left.
#include "ui/pagers/LumoSegmentedPageViewController.h"
#include "ui/screens/LumoBaseNavigationController.h"

class LumoMultiLoginModeViewController : public LumoSegmentedPageViewController, public LumoNavigationDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoMultiLoginModeViewController, "LumoMultiLoginModeViewController", LumoSegmentedPageViewController)
public:
    static constexpr long kSegmentWidth = 120;

    void viewDidLoad() override;
    void scrollViewWillBeginDragging(kit::ScrollView& scrollView) override;
    void clickSegmentrdControl(LumoPlatSegmentedControl& control) override;
    bool gestureRecognizerShouldBegin() override;
};

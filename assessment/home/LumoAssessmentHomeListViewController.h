#pragma once

// The assessment home: "所有测评" and "我参与的" side by side under a segmented bar (segments 100
// wide). The code-to-screen registry opens it by class name, and the exam result screen returns
// to it after a submitted assessment.
#include "ui/pagers/LumoSegmentedPageViewController.h"

class LumoAssessmentHomeListViewController : public LumoSegmentedPageViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoAssessmentHomeListViewController, "LumoAssessmentHomeListViewController",
        LumoSegmentedPageViewController)

    static constexpr long kSegmentWidth = 100;
    // The second page carries the circle topics' participation code, so that code's red point shows on it.
    static constexpr const char* kAllPageCode = "FUN_CONFIG_ASSESSMENT";
    static constexpr const char* kJoinedPageCode = "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_MY_PARTICIPATE";

    LumoAssessmentHomeListViewController() = default;

    void viewDidLoad() override;
    // Back: the pager to its first page at once, then the home popped.
    void clickBackBarButtonItem(kit::Button& item) override;
};

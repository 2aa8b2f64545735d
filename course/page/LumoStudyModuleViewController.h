#pragma once

// The study tab: the paged container of module MODEL_CONFIG_STUDY, whose first page is the
// course page. Its navigation bar follows the module configuration: with FUN_STUDY_COURSE_PAGE_TOP
// and its _QY child the segmented bar gives way to the search field (and _QR adds the QR sign-in
// button); without FUN_STUDY_COURSE_PAGE_TOP the right button is the search button. The field and
// the search button open the competency search page; the QR button the sign-in scanner.
#include "course/page/LumoStudyTitleView.h"

#include "shell/LumoConfigMainViewController.h"

#include <memory>

class LumoStudyModuleViewController : public LumoConfigMainViewController, public LumoStudyTitleViewDelegate {
    LUMO_OBJECT_WITH_BASE(LumoStudyModuleViewController, "LumoStudyModuleViewController", LumoConfigMainViewController)
public:
    static constexpr const char* kModuleCode = "MODEL_CONFIG_STUDY";
    static constexpr const char* kTopFunctionCode = "FUN_STUDY_COURSE_PAGE_TOP";
    static constexpr const char* kTopSearchFunctionCode = "FUN_STUDY_COURSE_PAGE_TOP_QY";
    static constexpr const char* kTopScanFunctionCode = "FUN_STUDY_COURSE_PAGE_TOP_QR";
    static constexpr unsigned long kScanItemType = 33;
    static constexpr unsigned long kSearchItemType = 17;
    static constexpr const char* kScanClassName = "LumoQRCodeHomeSignInViewController";
    static constexpr double kTitleWidthRatio = 0.9;
    static constexpr double kTitleHeight = 30;

    // The study module of the module configuration (none: no pages).
    LumoStudyModuleViewController();

    void viewDidLoad() override;
    // The title field, set as the navigation item's title view.
    void addTitleView();
    const std::shared_ptr<LumoStudyTitleView>& titleView() const { return titleView_; }

    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void didClickEnding() override;

private:
    void pushHidingTabBar(const std::shared_ptr<kit::ViewController>& screen);

    std::shared_ptr<LumoStudyTitleView> titleView_;
};

#pragma once

// The base of every module screen whose pages sit side by side under a segmented bar: it turns
// one module of the module configuration into the page list of LumoSegmentedPageViewController,
// one page per page of the module in server order, titled by the page's name, made from the
// screen class the registry names for its code and carrying that code for red points.
//
// Pages whose DISPLAY_PAGE_FLAG is "N" are left out; no module gives no pages. A page whose
// class no screen has registered yet shows LumoEmptyViewController, so every page the server
// switches on keeps its segment; a page the server sent without a name gets an empty title.
// Both classes below are made by name from the class registry once registerClasses has run.
#include "app/config/LumoModuleConfig.h"

#include "ui/pagers/LumoSegmentedPageViewController.h"

#include "platform/foundation/values/Json.h"

#include <memory>

class LumoConfigMainViewController : public LumoSegmentedPageViewController {
    LUMO_OBJECT_WITH_BASE(LumoConfigMainViewController, "LumoConfigMainViewController", LumoSegmentedPageViewController)
public:
    static constexpr const char* kDisplayPageFlag = "DISPLAY_PAGE_FLAG";

    // A container without a module: no pages.
    LumoConfigMainViewController() = default;
    // initWithModuleConfig: the pages of the module (set before the view loads).
    explicit LumoConfigMainViewController(std::shared_ptr<LumoModuleConfig> moduleConfig);
    static std::shared_ptr<LumoConfigMainViewController> initWithModuleConfig(
        std::shared_ptr<LumoModuleConfig> moduleConfig);

    const std::shared_ptr<LumoModuleConfig>& moduleConfig() const { return moduleConfig_; }

    // The page list of a module: {ClassName, Name, PageCode} per shown page, in order.
    static foundation::Json viewControllerConfigsOfModule(const LumoModuleConfig* moduleConfig);

    // Puts the module containers into the class registry.
    static void registerClasses();

private:
    std::shared_ptr<LumoModuleConfig> moduleConfig_;
};

// The company module (MODEL_CONFIG_COMPANY of the shared module configuration): its tasks,
// training class and news pages. While the training class page shows, the navigation bar's
// right item is the search item, whose tap pushes the class search screen (made through
// LumoScreenMakers; nothing is pushed without a maker); on every other page there is none.
class LumoEnterpriseModuleViewController : public LumoConfigMainViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoEnterpriseModuleViewController, "LumoEnterpriseModuleViewController", LumoConfigMainViewController)
public:
    static constexpr const char* kModuleCode = "MODEL_CONFIG_COMPANY";
    static constexpr const char* kClassPageCode = "MODEL_CONFIG_COMPANY_CLASS_PAGE";
    static constexpr const char* kClassSearchClassName = "LumoManageClassSearchViewController";
    static constexpr unsigned long kSearchItemType = 24;

    // The company module of the shared module configuration (none: no pages).
    LumoEnterpriseModuleViewController();

    void viewDidLoad() override;
    void scrollviewdidScrollToPageIndex(long index, LumoPlatSegmentedControl& control) override;
    // The search item's tap pushes the class search screen, animated.
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;

private:
    // The search item exactly while the page at the index is the training class page.
    void updateSearchItem(long index);
};

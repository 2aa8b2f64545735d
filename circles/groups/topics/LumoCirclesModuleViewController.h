#pragma once

// The circles tab root: the module container of "MODEL_CONFIG_COMMUNITY", one page per shown
// page of that module in the server's order (the circles page and the topics page, made by the
// registry's class names). While either of those two pages shows, the navigation bar carries the
// search item (bar-button type 21), which opens the circle search for circles ("group") or
// topics ("subject") through the mediator; any other page has no right item. Making the root
// also makes sure the anonymous-name table exists, whether or not the tab is ever opened.
#include "app/config/LumoModulePageConfig.h"
#include "shell/LumoConfigMainViewController.h"

#include <memory>

class LumoCirclesModuleViewController : public LumoConfigMainViewController {
    LUMO_OBJECT_WITH_BASE(LumoCirclesModuleViewController, "LumoCirclesModuleViewController", LumoConfigMainViewController)
public:
    static constexpr const char* kModuleCode = "MODEL_CONFIG_COMMUNITY";
    static constexpr const char* kCirclesPageCode = "MODEL_CONFIG_COMMUNITY_PAGE";
    static constexpr const char* kTopicsPageCode = "MODEL_CONFIG_COMMUNITY_TOPIC_PAGE";
    static constexpr unsigned long kSearchItemType = 21;

    // The circles module of the shared module configuration (none: no pages).
    LumoCirclesModuleViewController();

    void viewDidLoad() override;
    void scrollviewdidScrollToPageIndex(long index, LumoPlatSegmentedControl& control) override;
    // Any item opens the search of the page shown.
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;

    // The page configuration of the page shown last; null before the first.
    const std::shared_ptr<LumoModulePageConfig>& pageConfig() const { return pageConfig_; }
    // "subject" on the topics page, "group" on the circles page, else "".
    std::string searchFlag() const;

    // Puts the circles tab's screens into the class registry (and the circle lists' makers).
    static bool registerClasses();

private:
    void showPage(long index);

    std::shared_ptr<LumoModulePageConfig> pageConfig_;
};

#pragma once

// The materials tab: the pages of the module MODEL_CONFIG_CELEBRITY (library, my materials,
// ranking, as the server lists them) under a segmented bar, a round post button floating on the
// window that offers a picture ("图文") or voice ("语音") upload, and a search item while a list
// page shows, the page shown first included. Every materials flow returns to it by class name.
// Opened from the course page it shows a back item, which takes the post button off the window.
//
// The post button shows while the tab appears and hides when it goes; page changes and leaving
// post the two menu-closing notifications, so no drop-down menu stays open. Main thread only.
#include "foundations/library/UIViewControllerCommon.h"

#include "foundations/circles/LumoPostSubjectView.h"
#include "shell/LumoConfigMainViewController.h"
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/kit/Button.h"

#include <memory>

class LumoGrassRootsModuleViewController : public LumoConfigMainViewController,
                                           public UIViewControllerCommon,
                                           public LumoPostSubjectViewDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoGrassRootsModuleViewController, "LumoGrassRootsModuleViewController", LumoConfigMainViewController)
public:
    static constexpr const char* kModuleCode = "MODEL_CONFIG_CELEBRITY";
    static constexpr const char* kLibraryPageCode = "MODEL_CONFIG_CELEBRITY_LIBRARY_PAGE";
    static constexpr const char* kMyPageCode = "MODEL_CONFIG_CELEBRITY_MY_PAGE";
    static constexpr const char* kUploadClassName = "LumoMySpaceUploadDataViewController";
    static constexpr long kSegmentWidth = 100;
    static constexpr unsigned long kBackItemType = 35;
    static constexpr unsigned long kSearchItemType = 20;
    static constexpr double kPostButtonBottom = 65;
    static constexpr double kPostButtonRight = 28;
    static constexpr double kBarsHeight = 64;
    static constexpr double kTabBarHeight = 49;

    // init: the module of the application configuration.
    LumoGrassRootsModuleViewController();
    ~LumoGrassRootsModuleViewController() override;
    // initWithBarButtonItem: the same with a back item, for the course page.
    static std::shared_ptr<LumoGrassRootsModuleViewController> initWithBarButtonItem();

    long selectIndex = 0;
    const std::shared_ptr<kit::Button>& shareButton() const { return shareButton_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void scrollviewdidScrollToPageIndex(long index, LumoPlatSegmentedControl& control) override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    // The post button's action: the post-type pop-up on the key window.
    void share();
    void postSubjectView(LumoPostSubjectView& view, kit::Button& withButton) override;

    // Posts the two menu-closing notifications.
    static void postMenuNotifications();

private:
    void updateSearchItem(long index);
    void placeShareButton();

    std::shared_ptr<kit::Button> shareButton_;
    bool removedByBackItem_ = false;
};

#pragma once

// The main tab bar shown after sign-in: one tab per module of the organisation's module
// configuration, in server order, each a navigation stack whose root is the screen the
// registry makes for the module (for the personal centre, for its page code). Modules whose
// DISPLAY_MODULE_FLAG is "N" get no tab but keep their item configuration.
//
// What it guarantees:
// - Tabs are built when the tab bar is made and rebuilt from scratch (new roots, new stacks,
//   the selected position kept) on every theme change; titles are the system font of 10
//   points, grey normally and in the theme colour when selected; the bar's background is a
//   stretched one-pixel image of RGB (240, 239, 245).
// - A tab and its item configuration are matched by position among the displayed tabs, so
//   modules sharing a name stay apart; selecting the community tab clears the stored
//   invitation red point.
// - A beacon sign-in presents the class detail screen (made through LumoScreenMakers) in its
//   own navigation stack, animated; without a maker for it nothing is presented.
// - It rotates exactly when the selected stack allows it, never upside down.
// - Every observer it registers ends with it.
// It is in the class registry under its name (list screens ask whether they are its tab roots)
// but is made only by its makers. Main thread only.
#include "app/LumoTabBarItemConfig.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reflection.h"
#include "platform/graphics/Color.h"
#include "platform/kit/TabBarController.h"

#include <functional>
#include <memory>
#include <vector>

class LumoTabBarController : public kit::TabBarController, public foundation::Object {
    LUMO_OBJECT(LumoTabBarController)
public:
    using ItemConfigs = std::vector<std::shared_ptr<LumoTabBarItemConfig>>;

    // Posted by the application delegate with a remote notification's payload as object.
    static constexpr const char* NotificationReceivePushMessage = "NotificationReceivePushMessage";
    // The bar's background colour and the titles' normal colour and size.
    static constexpr graphics::Color kBarBackgroundColor = graphics::Color::rgb(240, 239, 245);
    static constexpr graphics::Color kNormalTitleColor = graphics::Color::rgb(95, 100, 110);
    static constexpr double kTitleFontSize = 10;
    // The screen a beacon sign-in opens, made through LumoScreenMakers.
    static constexpr const char* kClassDetailClassName = "LumoManageClassDetailViewController";

    // The tab bar of the shared configuration's module tree (no tabs without one). What every
    // caller uses.
    static std::shared_ptr<LumoTabBarController> initWithServerTarBarItemConfigs();
    // The tab bar of these item configurations.
    static std::shared_ptr<LumoTabBarController> initWithTarBarItemConfigs(ItemConfigs configs);
    ~LumoTabBarController() override;

    // Every module's configuration, hidden ones included, in module order.
    const ItemConfigs& tabBarItemConfigs() const { return tabBarItemConfigs_; }
    void setTabBarItemConfigs(ItemConfigs configs) { tabBarItemConfigs_ = std::move(configs); }
    // The configurations of the displayed tabs, in tab order (as of the last build).
    const ItemConfigs& displayedItemConfigs() const { return displayedItemConfigs_; }

    // Builds or rebuilds every tab from tabBarItemConfigs; the selected title colour is the
    // first page's theme colour, else the local setting's.
    void themeDidChange();
    // The observer of NotificationThemeDidChanged.
    void onThemeDidChange();

    // tabBar:didSelectItem: after the switch: the community tab clears the invitation red point.
    void tabBarDidSelectItem(kit::TabBar& tabBar, kit::TabBarItem& item) override;
    // The observer of NotificationScanIbeaconForResult; the object is the class id.
    void iBeaconSignIn(const foundation::Notification& notification);

    bool shouldAutorotate() const override;
    kit::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    void viewDidLoad() override;

protected:
    LumoTabBarController();

    // Push routing and red points hook in here; the tab bar calls them at their places.
    // The observers of NotificationCreateRedPoint and NotificationRemoveRedPoint (registered
    // when the tab bar is made).
    virtual void createRedRoundWithNotification(const foundation::Notification& /*notification*/) {}
    virtual void removeRedPointWithNotification(const foundation::Notification& /*notification*/) {}
    // The observer of NotificationReceivePushMessage (registered when the view loads).
    virtual void receivePushMessageNotification(const foundation::Notification& /*notification*/) {}
    // Routes the payload kept from the launch; called once, when the view loads.
    virtual void dealWithPushMessageCache() {}

private:
    // The set-up after construction, once the tab bar is shared.
    void setUp(ItemConfigs configs);
    // Observes the notification until the tab bar ends; the handler gets the tab bar.
    void observe(const char* name, std::function<void(LumoTabBarController&, const foundation::Notification&)> handler);

    ItemConfigs tabBarItemConfigs_;
    ItemConfigs displayedItemConfigs_;
};

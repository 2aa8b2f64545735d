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
// - Remote-notification payloads are routed only while someone is signed in: a payload about
//   one object opens its detail screen in a push stack over the window's root; a red-point
//   kind is stored (so its point survives a restart) and raises its page's red point. The
//   launch payload is routed once. A payload that comes while no tab bar exists is lost.
// - A module's badge sits on the tab made from that module, so modules sharing a name keep
//   their own badges; drawing twice leaves one badge, and a badge goes only when no segment
//   red point of its tab (for the circles tab, of its topic pages too) is left.
// - Every observer it registers ends with it.
// It is in the class registry under its name (list screens ask whether they are its tab roots)
// but is made only by its makers. Main thread only.
#include "app/config/LumoTabBarItemConfig.h"

#include "storage/LumoPushRecord.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/graphics/Color.h"
#include "platform/kit/TabBarController.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
    // The detail screens a payload opens, made through LumoScreenMakers (an empty screen when
    // there is no maker).
    static constexpr const char* kCourseDetailClassName = "LumoCourseDetailsViewController";
    static constexpr const char* kLevelSummaryClassName = "LumoAdvantureSummaryViewController";
    static constexpr const char* kTaskDetailClassName = "TaskDetailListViewController";
    // Red-point operations of checkOnMessage.
    static constexpr long kRedPointCreate = 1;
    static constexpr long kRedPointRemove = 2;
    static constexpr long kRedPointRemoveAll = 3;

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

    // --- Push routing ---

    // Routes the payload that launched the application (kept in the settings store), once:
    // the key is removed first. Called when the view loads.
    void dealWithPushMessageCache();
    // The observer of NotificationReceivePushMessage (registered when the view loads).
    void receivePushMessageNotification(const foundation::Notification& notification);
    // Routes a payload: nothing without an objType text or without a signed-in session
    // (authToken); "course", "game", "task" and "class" present their detail screen in a
    // LumoPushNavigationController titled objName; the red-point kinds are stored and raise
    // their page's red point; anything else is dropped. objId is read as an integer only.
    void dealWithPushMessage(const foundation::Json& payload);
    // YES for the six red-point kinds.
    static bool checkObjtype(std::string_view kind);
    // Stores the record in the push-record table (its values reach SQL bound).
    static void insertCacheDBWithInfo(LumoPushRecord& info);

    // --- Red points ---

    // The observers of NotificationCreateRedPoint and NotificationRemoveRedPoint (registered
    // when the tab bar is made): operations kRedPointCreate and kRedPointRemove.
    void createRedRoundWithNotification(const foundation::Notification& notification);
    void removeRedPointWithNotification(const foundation::Notification& notification);
    // Create, remove or remove all, for a message {objType: page code, objId: id}; other
    // operations do nothing.
    void checkOnMessage(const foundation::Json& message, long operationType);
    // Badges every displayed tab of a module holding the page; for the community topic pages
    // and the invitation, the community tab.
    void redPointCreateOperationMessage(const foundation::Json& message, const ItemConfigs& configs);
    // Hides those badges, each only when its tab shows no segment red point any more.
    void redPointRemoveOperationMessage(const foundation::Json& message, const ItemConfigs& configs);
    // Hides every badge and takes away every first-level segment red point.
    void removeAllRedPoint();
    // The last displayed tab with the title; -1 when none.
    long checkItemsTitle(const std::string& title) const;
    // The segment red points of the last displayed tab with the title: of its module containers
    // (first level) or of the circles topic pages in it (second level). With kRedPointRemoveAll
    // they are taken away (answer 0). -1 when no displayed tab has the title.
    long checkFirstGradeSegmentcontrollerRedPointCountWithTitle(const std::string& title, long operationType);
    long checkSecondGradeSegmentcontrollerRedPointCountWithTitle(const std::string& title, long operationType);
    // The same for the tab at the index (-1 when there is none).
    long firstGradeRedPointCountOfTab(long index, long operationType);
    long secondGradeRedPointCountOfTab(long index, long operationType);
    // The displayed tab made from the module, or from the item configuration; -1 when hidden.
    // A module that none of this tab bar's configurations holds (a newer module tree) is
    // matched by its name, as checkItemsTitle does.
    long tabIndexOfModule(const LumoModuleConfig& module) const;
    long tabIndexOfItemConfig(const LumoTabBarItemConfig& config) const;

protected:
    LumoTabBarController();

private:
    // The set-up after construction, once the tab bar is shared.
    void setUp(ItemConfigs configs);
    // Observes the notification until the tab bar ends; the handler gets the tab bar.
    void observe(const char* name, std::function<void(LumoTabBarController&, const foundation::Notification&)> handler);
    // Presents the push stack from the window's root screen (this tab bar without one); while
    // that screen is not yet in its window, once more after the current task when mayWait.
    void presentPushStack(const std::shared_ptr<kit::ViewController>& stack, bool mayWait);
    // The screens of the tab's stack (the tab itself when it is no stack); the index is valid.
    std::vector<std::shared_ptr<kit::ViewController>> stackOfTab(long index) const;
    void drawBadge(long index);
    void hideBadge(long index);

    ItemConfigs tabBarItemConfigs_;
    ItemConfigs displayedItemConfigs_;
};

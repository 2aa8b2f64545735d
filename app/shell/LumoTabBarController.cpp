/*
 * Turns a list of module configurations into the main tab bar and keeps it in step with theme
 * changes and notifications. The makers create the controller, then setUp stores the full list,
 * builds the tabs through themeDidChange and starts the red-point observers; viewDidLoad adds the
 * observers for theme, push and beacon. Each build starts from the full list and replaces the tabs
 * and the displayed list together, because a tapped tab is traced back to its module by position
 * alone. Notification handlers hold the controller weakly, so it must already be owned by a shared
 * pointer when they are registered.
 */
#include "app/shell/LumoTabBarController.h"

#include "app/shell/AppDelegateManager.h"
#include "app/shell/LumoConfigMainViewController.h"

#include "ui/LumoBaseNavigationController.h"
#include "ui/LumoRedPointNotifications.h"
#include "ui/UIImageFillColor.h"

#include "app/LumoBeaconManager.h"
#include "app/LumoBundleImage.h"
#include "app/LumoConfig.h"
#include "app/LumoScreenMakers.h"
#include "app/LumoTabBarConfig.h"
#include "app/LumoThemeConfig.h"

#include "platform/graphics/Font.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/TabBarItem.h"

#include <algorithm>
#include <functional>

namespace {

constexpr const char* kDisplayModuleFlag = "DISPLAY_MODULE_FLAG";
constexpr const char* kMineModuleCode = "MODEL_CONFIG_MINE";
constexpr const char* kMinePageCode = "MODEL_CONFIG_MINE_PAGE";
constexpr const char* kCommunityModuleCode = "MODEL_CONFIG_COMMUNITY";
constexpr kit::Point kTitleOffset{0, -2};

// Only the value "N" hides a module; an item without a module configuration counts as shown.
bool isHidden(const LumoTabBarItemConfig& item)
{
    return item.moduleConfig && item.moduleConfig->attributeStringValueWithAttributeCode(kDisplayModuleFlag) == "N";
}

// The selected icon rendered for the current theme; null without a theme or a file.
graphics::Image selectedIcon(const foundation::Text& name)
{
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    if (!firstPage || !firstPage->themeConfig || name.empty())
        return {};
    return graphics::Image::fromFile(firstPage->themeConfig->iconImagePathWithImageName(name.str()));
}

// The personal centre is looked up under a different code from the one it is configured with:
// MODEL_CONFIG_MINE becomes MODEL_CONFIG_MINE_PAGE. Other codes pass unchanged, and an item
// without a module configuration asks with an empty code.
std::shared_ptr<kit::ViewController> rootScreen(const LumoTabBarItemConfig& item)
{
    const foundation::Text code = item.moduleConfig ? item.moduleConfig->moduleCode : foundation::Text();
    const auto& registry = LumoConfig::sharedConfig().entranceConfig();
    return registry.viewControllerByModuleCode(code == kMineModuleCode ? foundation::Text(kMinePageCode) : code);
}

} // namespace

LumoTabBarController::LumoTabBarController() = default;

LumoTabBarController::~LumoTabBarController()
{
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

std::shared_ptr<LumoTabBarController> LumoTabBarController::initWithServerTarBarItemConfigs()
{
    static const std::vector<std::shared_ptr<LumoModuleConfig>> noModules;
    const auto tree = LumoConfig::sharedConfig().appConfig();
    const auto config = LumoTabBarConfig::initWithAppModuleConfigs(tree ? tree->moduleConfigs : noModules);
    return initWithTarBarItemConfigs(config->tabBarItems);
}

std::shared_ptr<LumoTabBarController> LumoTabBarController::initWithTarBarItemConfigs(ItemConfigs configs)
{
    foundation::registerClasses<LumoTabBarController>();
    // Made here only; it keeps its own class (objectClass) for the registry's member tests.
    struct Made : LumoTabBarController {};
    // The constructor is protected, so make_shared cannot call it on the class itself; the derived
    // struct can.
    std::shared_ptr<LumoTabBarController> controller = std::make_shared<Made>();
    // This cannot move into the constructor: observe calls shared_from_this, which throws until a
    // shared pointer owns the object.
    controller->setUp(std::move(configs));
    return controller;
}

void LumoTabBarController::setUp(ItemConfigs configs)
{
    // The module containers are made by name from the registry.
    LumoConfigMainViewController::registerClasses();
    // Must come before themeDidChange below, which builds the tabs from this list.
    tabBarItemConfigs_ = std::move(configs);
    tabBar().setBackgroundImage(UIImageFillColor::imageWithFillColor(kBarBackgroundColor));
    setModalTransitionStyle(kit::ModalTransitionStyle::FlipHorizontal);
    themeDidChange();
    observe(LumoRedPointNotifications::NotificationCreateRedPoint,
        [](LumoTabBarController& self, const foundation::Notification& n) { self.createRedRoundWithNotification(n); });
    observe(LumoRedPointNotifications::NotificationRemoveRedPoint,
        [](LumoTabBarController& self, const foundation::Notification& n) { self.removeRedPointWithNotification(n); });
    // Comes after both observers are registered, so a red-point notification posted during this
    // call reaches the hooks.
    AppDelegateManager::shareInstance().checkCacheDB();
}

void LumoTabBarController::observe(
    const char* name, std::function<void(LumoTabBarController&, const foundation::Notification&)> handler)
{
    // A strong pointer here would let the notification centre keep the tab bar alive, and the
    // destructor that removes the observers would not run. Locking it in the handler also keeps
    // the tab bar alive until the handler returns.
    std::weak_ptr<LumoTabBarController> weak = std::static_pointer_cast<LumoTabBarController>(shared_from_this());
    foundation::NotificationCenter::defaultCenter().addObserver(
        name,
        [weak, handler = std::move(handler)](const foundation::Notification& notification) {
            if (auto self = weak.lock())
                handler(*self, notification);
        },
        {}, this);
}

void LumoTabBarController::viewDidLoad()
{
    kit::TabBarController::viewDidLoad();
    // The launch payload is routed before the push observer exists, so it is handled ahead of
    // messages that arrive by notification.
    dealWithPushMessageCache();
    observe(LumoConfig::NotificationThemeDidChanged,
        [](LumoTabBarController& self, const foundation::Notification&) { self.onThemeDidChange(); });
    observe(NotificationReceivePushMessage,
        [](LumoTabBarController& self, const foundation::Notification& n) { self.receivePushMessageNotification(n); });
    observe(LumoBeaconManager::NotificationScanIbeaconForResult,
        [](LumoTabBarController& self, const foundation::Notification& n) { self.iBeaconSignIn(n); });
}

void LumoTabBarController::onThemeDidChange() { themeDidChange(); }

// Builds both lists in locals and installs them at the end. Screens pushed on the old stacks are
// not carried over.
void LumoTabBarController::themeDidChange()
{
    const kit::TabBarItem::TitleAttributes normal{graphics::Font::system(kTitleFontSize), kNormalTitleColor};
    const kit::TabBarItem::TitleAttributes selected{std::nullopt, LumoThemeConfig::currentThemeColor()};

    std::vector<std::shared_ptr<kit::ViewController>> tabs;
    ItemConfigs displayed;
    // Skipped entries shift the positions: with A, a hidden B and C, the displayed list is A, C,
    // so tab 1 is C although C has index 2 in the full list.
    for (const auto& config : tabBarItemConfigs_) {
        if (!config || isHidden(*config))
            continue;
        const graphics::Image icon = config->unSelectedImageName.empty()
            ? graphics::Image()
            : LumoBundleImage::named(config->unSelectedImageName.str());
        auto navigation = std::make_shared<LumoBaseNavigationController>(rootScreen(*config));
        kit::TabBarItem& item = navigation->tabBarItem();
        item.setTitle(config->title.str());
        item.setImage(icon);
        item.setSelectedImage(icon);
        // A missing rendering leaves the tab with its normal icon when selected.
        if (const graphics::Image pressed = selectedIcon(config->selectedImageName); !pressed.isNull())
            item.setSelectedImage(pressed);
        item.setTitlePositionAdjustment(kTitleOffset);
        item.setTitleAttributes(normal, false);
        item.setTitleAttributes(selected, true);
        tabs.push_back(std::move(navigation));
        displayed.push_back(config);
    }

    // The platform's rule: the same position stays selected when the new list has it.
    const auto previous = selectedIndex();
    // Replaced before the controllers, so a lookup made while they are being installed already
    // sees the new list.
    displayedItemConfigs_ = std::move(displayed);
    setViewControllers(std::move(tabs));
    // The position is kept, not the module: with B selected among A, B, C, a rebuild that hides A
    // selects C, now at position 1. Without an earlier selection nothing is set here.
    if (previous)
        setSelectedIndex(*previous);
}

void LumoTabBarController::tabBarDidSelectItem(kit::TabBar& tabBar, kit::TabBarItem& item)
{
    // The item's position among the displayed tabs names its configuration. Titles cannot:
    // two modules may share a name, and each must act as its own tab.
    const auto& items = tabBar.items();
    // Compares addresses, so items with equal titles remain distinct.
    const auto found = std::find(items.begin(), items.end(), &item);
    if (found == items.end())
        return;
    const auto index = std::size_t(found - items.begin());
    // Guards the lookup should the bar hold more items than the displayed list.
    if (index >= displayedItemConfigs_.size())
        return;
    const auto& module = displayedItemConfigs_[index]->moduleConfig;
    if (module && module->moduleCode == kCommunityModuleCode)
        AppDelegateManager::shareInstance().updateRedPointCacheDB();
}

void LumoTabBarController::iBeaconSignIn(const foundation::Notification& notification)
{
    const foundation::Json arguments{{"classId", notification.object.value()}, {"isIBeacon", true}};
    // The screen is requested by class name, so this code does not depend on its type.
    auto detail = LumoScreenMakers::makeScreen(kClassDetailClassName, arguments);
    if (!detail)
        return;
    presentViewController(std::make_shared<LumoBaseNavigationController>(std::move(detail)), true);
}

bool LumoTabBarController::shouldAutorotate() const
{
    // With no tab selected the answer is false.
    const auto selected = selectedViewController();
    return selected && selected->shouldAutorotate();
}

kit::InterfaceOrientationMask LumoTabBarController::supportedInterfaceOrientations() const
{
    return kit::OrientationMask::AllButUpsideDown;
}

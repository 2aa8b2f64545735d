/*
 * Sets up the study tab's container. The constructor gives the base the module found in the shared
 * configuration, and viewDidLoad then chooses the navigation bar's controls from three function
 * switches. Taps on those controls return through two delegate methods, one for bar buttons and
 * one for the title field, and both end in pushHidingTabBar. The scanner is created from its class
 * name, the search page directly.
 */
#include "course/page/LumoStudyModuleViewController.h"

#include "foundations/course/search/LumoNewSearchViewController.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoEmptyViewController.h"
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"

namespace {

const bool lumoStudyModuleViewControllerRegistered =
    (foundation::registerClasses<LumoStudyModuleViewController>(), true);

std::shared_ptr<LumoModuleConfig> studyModuleConfig()
{
    // Without a configuration tree the result is null, and the base constructor receives that
    // null.
    const auto tree = LumoConfig::sharedConfig().appConfig();
    return tree ? tree->moduleConfigWithModuleCode(LumoStudyModuleViewController::kModuleCode) : nullptr;
}

// A new screen of the registered class; the empty screen when none is registered.
std::shared_ptr<kit::ViewController> studyScreenOfClass(const char* className)
{
    // An object that is not a view controller fails the cast and also ends in the empty screen, so
    // the caller never gets null.
    if (const auto* cls = foundation::Class::named(className))
        if (auto screen = std::dynamic_pointer_cast<kit::ViewController>(cls->create()))
            return screen;
    return std::make_shared<LumoEmptyViewController>();
}

} // namespace

LumoStudyModuleViewController::LumoStudyModuleViewController() : LumoConfigMainViewController(studyModuleConfig()) {}

void LumoStudyModuleViewController::viewDidLoad()
{
    (void)lumoStudyModuleViewControllerRegistered;
    LumoConfigMainViewController::viewDidLoad();
    const auto& config = LumoConfig::sharedConfig();
    auto self = std::static_pointer_cast<LumoStudyModuleViewController>(shared_from_this());
    if (!config.isOpeningFunction(kTopFunctionCode)) {
        navigationItem().setRightBarButtonItems(
            LumoBarButtonItem::barButtonItemsWithTypes({long(kSearchItemType)}, LumoBarButtonItem::DelegateRef(self)));
        return;
    }
    // The scan switch is read only after this one, so it has no effect unless both the top
    // function and its search child are open.
    if (!config.isOpeningFunction(kTopSearchFunctionCode))
        return;
    if (const auto& control = segmentedControl())
        control->setHidden(true);
    addTitleView();
    if (config.isOpeningFunction(kTopScanFunctionCode))
        navigationItem().setRightBarButtonItems(
            LumoBarButtonItem::barButtonItemsWithTypes({long(kScanItemType)}, LumoBarButtonItem::DelegateRef(self)));
}

void LumoStudyModuleViewController::addTitleView()
{
    // A screen 400 wide gives a field 360 wide.
    const double width = kit::Screen::main().size().width * kTitleWidthRatio;
    titleView_ = LumoStudyTitleView::initWithFrame({0, 0, width, kTitleHeight});
    // The view holds its delegate weakly, so owning the view through titleView_ makes no ownership
    // cycle.
    titleView_->setDelegate(std::static_pointer_cast<LumoStudyModuleViewController>(shared_from_this()));
    navigationItem().setTitleView(titleView_);
}

void LumoStudyModuleViewController::pushHidingTabBar(const std::shared_ptr<kit::ViewController>& screen)
{
    auto* navigation = navigationController();
    if (!navigation || !screen)
        return;
    // Set before the push, because the navigation controller reads it while pushing.
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

void LumoStudyModuleViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type == kScanItemType)
        pushHidingTabBar(studyScreenOfClass(kScanClassName));
    else if (type == kSearchItemType)
        pushHidingTabBar(std::make_shared<LumoNewSearchViewController>());
}

void LumoStudyModuleViewController::didClickEnding()
{
    pushHidingTabBar(std::make_shared<LumoNewSearchViewController>());
}

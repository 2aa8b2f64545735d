/*
 * Runs the root of the circles tab: it fetches the module's configuration, follows which page
 * shows and fits the search item to it. The page classes are registered before the base container
 * receives the module. The first display and later page changes both go through showPage, which
 * stores the page's configuration in pageConfig_. The bar item and the search flag are worked out
 * from that stored page code, and a tap turns the flag into a search screen.
 */
#include "circles/groups/topics/LumoCirclesModuleViewController.h"

#include "circles/groups/circles/LumoCirclesViewController.h"
#include "circles/groups/topics/LumoCirclesColleaguesViewController.h"
#include "circles/groups/topics/LumoCirclesInfoModelViewController.h"
#include "circles/groups/topics/LumoCirclesInviteViewController.h"

#include "foundations/circles/LumoNickName.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "shell/LumoViewControllerMediator.h"
#include "storage/NSObjectDB.h"
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"

namespace {

// Registers at start-up. circlesModuleConfig registers once more, so a root made while other
// static variables are still being set up does not depend on their order.
const bool lumoCirclesModuleRegistered = LumoCirclesModuleViewController::registerClasses();

// The circles module of the shared configuration; the page classes are registered first, so the
// container finds them when it reads the module.
std::shared_ptr<LumoModuleConfig> circlesModuleConfig()
{
    (void)lumoCirclesModuleRegistered;
    LumoCirclesModuleViewController::registerClasses();
    const auto appConfig = LumoConfig::sharedConfig().appConfig();
    // A null result, when there is no application configuration, goes on to the base container as
    // it is; showPage therefore checks moduleConfig() before reading its pages.
    return appConfig ? appConfig->moduleConfigWithModuleCode(LumoCirclesModuleViewController::kModuleCode) : nullptr;
}

} // namespace

bool LumoCirclesModuleViewController::registerClasses()
{
    foundation::registerClasses<LumoCirclesModuleViewController, LumoCirclesInfoModelViewController,
        LumoCirclesInviteViewController, LumoCirclesColleaguesViewController>();
    return LumoCirclesViewController::registerScreens();
}

LumoCirclesModuleViewController::LumoCirclesModuleViewController() : LumoConfigMainViewController(circlesModuleConfig())
{
    NSObjectDB::createTable<LumoNickName>();
}

void LumoCirclesModuleViewController::viewDidLoad()
{
    LumoConfigMainViewController::viewDidLoad();
    // The first page shows at load without a page change being reported.
    if (const auto& control = segmentedControl())
        showPage(control->selectedSegmentIndex());
    else if (pageCodes().size() == 1)
        showPage(0);
}

void LumoCirclesModuleViewController::scrollviewdidScrollToPageIndex(long index, LumoPlatSegmentedControl& control)
{
    LumoConfigMainViewController::scrollviewdidScrollToPageIndex(index, control);
    showPage(index);
}

void LumoCirclesModuleViewController::showPage(long index)
{
    // The index counts the shown pages; the shown page's code finds its configuration.
    pageConfig_.reset();
    // The module may list pages that are not shown, so positions can differ: if its first page is
    // hidden, index 0 here is its second entry. That is why the code is compared instead of using
    // the index on modulePageConfgs. An index out of range or a code without a match leaves
    // pageConfig_ null.
    const auto& codes = pageCodes();
    if (index >= 0 && static_cast<std::size_t>(index) < codes.size() && moduleConfig()) {
        for (const auto& page : moduleConfig()->modulePageConfgs) {
            if (page && page->pageCode.str() == codes[static_cast<std::size_t>(index)]) {
                pageConfig_ = page;
                break;
            }
        }
    }
    const std::string code = pageConfig_ ? pageConfig_->pageCode.str() : std::string();
    // A null configuration gives an empty code, which differs from both constants and ends here
    // too, clearing the item the previous page may have left.
    if (code != kTopicsPageCode && code != kCirclesPageCode) {
        navigationItem().setRightBarButtonItems({});
        return;
    }
    // shared_from_this needs a shared pointer that already owns the screen, so showPage must not
    // be called from the constructor.
    auto self = std::static_pointer_cast<LumoCirclesModuleViewController>(shared_from_this());
    navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({long(kSearchItemType)}, self));
}

std::string LumoCirclesModuleViewController::searchFlag() const
{
    const std::string code = pageConfig_ ? pageConfig_->pageCode.str() : std::string();
    if (code == kTopicsPageCode)
        return "subject";
    if (code == kCirclesPageCode)
        return "group";
    return {};
}

void LumoCirclesModuleViewController::clickBarButtonItem(kit::Button&, unsigned long)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // The flag is read at the tap, so the search follows the page showing then, not the one for
    // which the item was made.
    const foundation::Json params{{"searchFlag", searchFlag()}, {"groupId", 0}};
    if (auto search = LumoViewControllerMediator::shareInstance().mediator_viewControllerForSearchViewWithInfo(params))
        navigation->pushViewController(search, true);
}

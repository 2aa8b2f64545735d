/*
 * Builds the page list of a module screen inside its constructor, so the pages are settled before
 * any view loads. The company module screen finds its own module in the shared configuration and
 * hands it to the base constructor. From then on the page index drives it: loading the view and
 * scrolling to a page both end in updateSearchItem, which sets or clears the navigation bar's
 * right items. A tap on that item comes back through clickBarButtonItem.
 */
#include "shell/LumoConfigMainViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoEmptyViewController.h"
#include "app/config/LumoEntranceConfig.h"

#include "ui/controls/LumoBarButtonItem.h"
#include "ui/pagers/LumoPageFactory.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"

namespace {

// The page's screen class, or the empty screen while no class of that name is registered.
std::string pageClassName(const LumoModulePageConfig& page)
{
    // The fallback name returned below must resolve too, so the empty screen is registered here,
    // whether or not registerClasses has run.
    foundation::registerClasses<LumoEmptyViewController>();
    const foundation::Class* cls = foundation::Class::named(page.pageClassName.str());
    // A class that is known but cannot be created counts as missing, so the page gets the empty
    // screen instead of failing when it is made.
    return cls && cls->canCreate() ? page.pageClassName.str() : LumoEntranceConfig::kEmptyViewControllerName;
}

} // namespace

LumoConfigMainViewController::LumoConfigMainViewController(std::shared_ptr<LumoModuleConfig> moduleConfig)
    : moduleConfig_(std::move(moduleConfig))
{
    // Reads the member, because the parameter has already been moved from and is null here.
    setViewControllerConfigs(viewControllerConfigsOfModule(moduleConfig_.get()));
}

std::shared_ptr<LumoConfigMainViewController> LumoConfigMainViewController::initWithModuleConfig(
    std::shared_ptr<LumoModuleConfig> moduleConfig)
{
    return std::make_shared<LumoConfigMainViewController>(std::move(moduleConfig));
}

foundation::Json LumoConfigMainViewController::viewControllerConfigsOfModule(const LumoModuleConfig* moduleConfig)
{
    // Starts as an array, so a null module gives [] rather than a null value.
    foundation::Json configs = foundation::Json::array();
    if (!moduleConfig)
        return configs;
    for (const auto& page : moduleConfig->modulePageConfgs) {
        // A null entry is dropped like a hidden page. Only the exact text "N" hides a page, so one
        // with any other flag value stays.
        if (!page || page->attributeStringValueWithAttributeCode(kDisplayPageFlag) == "N")
            continue;
        configs.push_back(LumoPageFactory::pageConfig(pageClassName(*page), page->name.str(), page->pageCode.str()));
    }
    return configs;
}

void LumoConfigMainViewController::registerClasses()
{
    foundation::registerClasses<LumoConfigMainViewController, LumoEnterpriseModuleViewController>();
}

namespace {

std::shared_ptr<LumoModuleConfig> companyModule()
{
    const auto tree = LumoConfig::sharedConfig().appConfig();
    return tree ? tree->moduleConfigWithModuleCode(LumoEnterpriseModuleViewController::kModuleCode) : nullptr;
}

} // namespace

LumoEnterpriseModuleViewController::LumoEnterpriseModuleViewController() : LumoConfigMainViewController(companyModule())
{
}

void LumoEnterpriseModuleViewController::viewDidLoad()
{
    // The base goes first, as the segmented control read below is looked up only after its loading
    // is done.
    LumoConfigMainViewController::viewDidLoad();
    // The page shown at load decides too: the class page may be the first one, and opening a
    // page at load is not a page change the base must report.
    if (const auto& control = segmentedControl())
        updateSearchItem(control->selectedSegmentIndex());
}

void LumoEnterpriseModuleViewController::scrollviewdidScrollToPageIndex(long index, LumoPlatSegmentedControl& control)
{
    LumoConfigMainViewController::scrollviewdidScrollToPageIndex(index, control);
    updateSearchItem(index);
}

void LumoEnterpriseModuleViewController::updateSearchItem(long index)
{
    // By the shown page's own code: hidden or dropped pages do not shift it.
    const auto& codes = pageCodes();
    // The range is checked before the list is read: with three codes, index 3 or -1 gives false
    // and clears the item.
    const bool classPage
        = index >= 0 && std::size_t(index) < codes.size() && codes[std::size_t(index)] == kClassPageCode;
    if (!classPage) {
        navigationItem().setRightBarButtonItems({});
        return;
    }
    // shared_from_this needs a shared_ptr owner, so this must not be reached from a constructor.
    auto self = std::static_pointer_cast<LumoEnterpriseModuleViewController>(shared_from_this());
    navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({long(kSearchItemType)}, self));
}

void LumoEnterpriseModuleViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type != kSearchItemType)
        return;
    // Looked up before the search screen is made, so no screen is built that could not be pushed.
    kit::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    if (auto search = LumoScreenMakers::makeScreen(kClassSearchClassName, foundation::Json::object()))
        navigation->pushViewController(search, true);
}

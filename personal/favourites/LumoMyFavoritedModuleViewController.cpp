/*
 * Turns the children of one configured function into the pages of a segmented pager and picks the
 * search that fits the selected page. The constructor gives the base a page config of class name,
 * title and function code for each child it knows. viewDidLoad then lets the base load and sets
 * the height of the pages. The function code links the two halves: openSearch reads it back by
 * segment index and chooses the search by it.
 */
#include "personal/favourites/LumoMyFavoritedModuleViewController.h"

#include "personal/favourites/LumoMyFavoritedSearchViewControllers.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFunctionConfig.h"
#include "app/session/LoginResultInfo.h"
#include "ui/lists/RefreshTableViewController.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"

#include <cstdint>

namespace {

const bool lumoMyFavoritedModuleRegistered = (foundation::registerClasses<LumoMyFavoritedModuleViewController>(), true);

// The materials search's kind that searches the user's favourites.
constexpr std::uint64_t kMaterialsSearchFavorites = 4;

} // namespace

// The results are class names for the page factory, so they must match the registered names letter
// for letter, "Cirles" included. The constructor skips a child whose code gives an empty name.
std::string LumoMyFavoritedModuleViewController::classNameForCode(const std::string& code)
{
    if (code == kCoursesCode)
        return "MyFavoritedCoursesViewController";
    if (code == kMaterialsCode)
        return "MyFavoritedMySpaceViewController";
    if (code == kTopicsCode)
        return "MyFavoritedCirlesViewController";
    return {};
}

LumoMyFavoritedModuleViewController::LumoMyFavoritedModuleViewController()
{
    (void)lumoMyFavoritedModuleRegistered;
    foundation::Json configs = foundation::Json::array();
    // When the configuration has no such function, configs stays an empty array and the pager gets
    // no pages.
    if (const auto function = LumoConfig::sharedConfig().functionWithFunctionCode(kFunctionCode)) {
        for (const auto& child : function->functionConfigs) {
            if (!child)
                continue;
            const std::string code = child->functionCode.str();
            const std::string className = classNameForCode(code);
            // Skipped children leave no gap: courses, an unknown code and topics give two configs,
            // courses at 0 and topics at 1.
            if (!className.empty())
                configs.push_back(LumoPageFactory::pageConfig(className, child->name.str(), code));
        }
    }
    setViewControllerConfigs(std::move(configs));
}

void LumoMyFavoritedModuleViewController::viewDidLoad()
{
    // Set ahead of the base's viewDidLoad, so the width is already there for whatever the base
    // lays out.
    setSegmentedControlWidth(kSegmentWidth);
    auto* navigation = navigationController();
    // A stack of one controller, or no navigation controller, counts as a tab root; a pushed page
    // sits on a stack of two or more.
    const bool isTabRoot = !navigation || navigation->viewControllers().size() < 2;
    LumoSegmentedPageViewController::viewDidLoad();

    // shared_from_this() needs a shared_ptr that already owns the controller, so this could not be
    // done in the constructor.
    const auto self = std::static_pointer_cast<LumoMyFavoritedModuleViewController>(shared_from_this());
    navigationItem().setRightBarButtonItems(
        LumoBarButtonItem::barButtonItemsWithTypes({static_cast<long>(kSearchItemType)}, self));

    // On an 800-point screen a pushed page gets 800 less kBarsHeight, and a tab root gets
    // kTabBarHeight less than that.
    const double height = kit::Screen::main().size().height - RefreshTableViewController::kBarsHeight -
        (isTabRoot ? RefreshTableViewController::kTabBarHeight : 0);
    for (const auto& page : viewControllers()) {
        if (!page)
            continue;
        // The table and the page's view get the same height, so the table neither runs past its
        // page nor stops short of it.
        if (auto* table = LumoPageFactory::tableViewOf(*page))
            UIViewFrame::setHeight(*table, height);
        if (const auto& view = page->view())
            UIViewFrame::setHeight(*view, height);
    }
}

void LumoMyFavoritedModuleViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type == kSearchItemType)
        openSearch();
}

void LumoMyFavoritedModuleViewController::openSearch()
{
    // The control's own selection counts when there is one; the stored index serves only without a
    // control.
    const long index = segmentedControl() ? segmentedControl()->selectedSegmentIndex() : selectedSegmentedControlIndex();
    // With three codes, indexes 0 to 2 pass; a negative index, or any index when there are no
    // codes, opens nothing.
    if (index < 0 || std::size_t(index) >= pageCodes().size())
        return;
    const std::string& code = pageCodes()[std::size_t(index)];
    std::shared_ptr<kit::ViewController> search;
    if (code == kCoursesCode) {
        search = std::make_shared<LumoMyFavoritedCourseSearchViewController>();
    } else if (code == kTopicsCode) {
        search = std::make_shared<LumoMyFavoritedCirlesSearchViewController>();
    } else if (code == kMaterialsCode) {
        // The materials library's search over the user's favourites, made by its class name.
        search = LumoScreenMakers::makeScreen("LumoGrassRootsSearchViewController",
            {{"searchType", kMaterialsSearchFavorites}, {"creatorId", LoginResultInfo::sharedLoginResult()->userId.toJson()}});
    }
    // Still null when the code matched no branch or no screen was made for the class name.
    if (!search)
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(search, true);
}

/*
 * Lets the user pick a person group. A query sends the organisation's id, the answer becomes
 * entries in abilityInfos_, and the table callbacks read their rows from that vector. A tap writes
 * the chosen id to the local cache and reads it back to tell success from failure, then schedules
 * rebuildTabBar. The stored id is thus the link between the steps: it marks the current entry when
 * an answer is parsed and confirms the choice after a tap.
 */
#include "personal/centre/ClassifyAbilityViewController.h"

#include "personal/centre/ClassifyAbilityCell.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoShellHooks.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoEntranceConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "shell/LumoTabBarController.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Window.h"

namespace {

// The comma expression runs the registration while static objects are initialised and leaves true
// in the constant, since a call alone cannot stand at namespace scope.
const bool classifyAbilityViewControllerRegistered = (foundation::registerClasses<ClassifyAbilityViewController>(), true);

std::shared_ptr<LumoLocalCacheConfig> abilityCacheConfig()
{
    // Null without a local configuration, so callers test the pointer before they read or write
    // the id.
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local ? local->localCacheConfig : nullptr;
}

foundation::Number abilityStoredId()
{
    // Without a cache the result is a Number holding no value, which didSelectRow treats as a
    // failed switch.
    const auto cache = abilityCacheConfig();
    return cache ? cache->personGrpId() : foundation::Number();
}

} // namespace

void ClassifyAbilityViewController::viewDidLoad()
{
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(false);
    RefreshTableViewController::viewDidLoad();
    tableView()->setTableFooterView(std::make_shared<kit::View>());
}

void ClassifyAbilityViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Whatever isLoadMore says, the query starts again at page 1.
    setPageNumber(1);
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    // Without a first-page configuration or an organisation the request still goes out, with an
    // empty Value as the id.
    const foundation::Value orgId
        = firstPage && firstPage->orgConfig ? foundation::Value(firstPage->orgConfig->id) : foundation::Value();
    transfers_.keep(
        LumoSharedRequestForPersonal::GetClassifyAbilityInfoWithOrgId(orgId, pageSuccess(isLoadMore), pageFailure(isLoadMore)));
}

void ClassifyAbilityViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // The old rows go only once an answer is here, not when the query starts, so the table has
    // rows to show while it waits.
    if (!isLoadMore)
        abilityInfos_.clear();
    const foundation::JsonReader result = foundation::JsonReader(json)["result"];
    // Read once per answer, so the entries are all marked against the same id.
    const foundation::Number stored = abilityStoredId();
    const foundation::Json& groups = result.arrayValue();
    // Three groups give four rows: row 0 is the added entry and group i sits at row i + 1.
    if (!groups.empty())
        abilityInfos_.push_back(ClassifyAbilityInfo::allGroups(stored));
    for (const auto& group : groups)
        abilityInfos_.push_back(std::make_shared<ClassifyAbilityInfo>(group, stored));
    // The base gets the server's groups without the added entry, and only after abilityInfos_ is
    // complete, because the table callbacks read that vector.
    dealWithDataSource(groups, isLoadMore);
}

long ClassifyAbilityViewController::numberOfRows(kit::TableView&, long) { return long(abilityInfos_.size()); }

std::shared_ptr<kit::TableViewCell> ClassifyAbilityViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    // at() throws std::out_of_range for a bad row; a negative one becomes a huge index in the cast
    // and throws too.
    return std::make_shared<ClassifyAbilityCell>(*abilityInfos_.at(std::size_t(indexPath.row)), indexPath);
}

std::optional<double> ClassifyAbilityViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return ClassifyAbilityCell::height();
}

void ClassifyAbilityViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= abilityInfos_.size())
        return;
    // Copying the shared pointer keeps the entry alive for the rest of the method, even if
    // abilityInfos_ changes.
    const auto info = abilityInfos_[std::size_t(indexPath.row)];
    if (const auto cache = abilityCacheConfig())
        cache->setPersonGrpId(info->abilityId);
    // Read back rather than assumed: with no cache nothing was written, and the comparison below
    // must fail.
    const foundation::Number stored = abilityStoredId();
    // Both values must be present, so an empty stored id and a group without an id do not count as
    // a match. Choosing 12 and reading back 12 pops the page.
    if (stored.hasValue() && info->abilityId.hasValue() && stored == info->abilityId) {
        if (auto* navigation = navigationController())
            navigation->popViewController(true);
        LumoCommonMethod::alertDisappearMessage(std::string(kSwitchedFormat) + info->abilityName.str());
    } else {
        LumoCommonMethod::alertDisappearMessage(kSwitchFailedText);
    }
    // The old tab bar and its screens go; every tab loads again with the new group.
    foundation::RunLoop::main().postAfter(kRebuildDelay, [] { rebuildTabBar(); });
}

// Static and without captured state, because the delayed call may run after the page has been
// popped and destroyed.
void ClassifyAbilityViewController::rebuildTabBar()
{
    const auto window = LumoShellHooks::applicationWindow();
    if (!window)
        return;
    auto tabBar = LumoTabBarController::initWithServerTarBarItemConfigs();
    window->setRootViewController(tabBar);
    const std::string mine = LumoEntranceConfig().classNameByModuleCode(foundation::Text(kMineModuleCode));
    const auto& tabs = tabBar->viewControllers();
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        // Tabs that are not navigation controllers, or are empty, are skipped but still counted,
        // so index remains the tab's real position.
        auto* navigation = dynamic_cast<kit::NavigationController*>(tabs[index].get());
        if (!navigation || navigation->viewControllers().empty())
            continue;
        // The runtime class name of a tab's root screen is compared with the configured one;
        // without a match the new tab bar keeps its initial selection.
        const auto* first = dynamic_cast<const foundation::Object*>(navigation->viewControllers().front().get());
        if (first && first->objectClass().name() == mine) {
            tabBar->setSelectedIndex(index);
            return;
        }
    }
}

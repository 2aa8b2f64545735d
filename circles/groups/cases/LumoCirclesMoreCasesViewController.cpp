/*
 * Lists discussion cases page by page and opens the detail of the one tapped. The refresh base
 * asks for data through queryDataSourceIsLoadMore, which picks the request by viewType; the answer
 * comes back through parseResultWithJson into caseDictionaries_. The table methods read that
 * vector with the section number as index. Cases stay raw dictionaries and are turned into
 * LumoDiscussCaseInfo when a card is filled or tapped.
 */
#include "circles/groups/cases/LumoCirclesMoreCasesViewController.h"

#include "circles/groups/cases/LumoCirclesCasesDetailViewController.h"
#include "circles/groups/cases/LumoCirclesMoreCasesCell.h"

#include "api/LumoCirclesRequestManager.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"

using foundation::Json;

std::shared_ptr<LumoCirclesMoreCasesViewController> LumoCirclesMoreCasesViewController::initWithArguments(
    const Json& arguments)
{
    auto screen = std::make_shared<LumoCirclesMoreCasesViewController>();
    const foundation::JsonReader reader(arguments);
    // Only the value 1 selects the circle's cases; 0 or any other number leads to the
    // organisation's list, where groupId is not used.
    screen->viewType = static_cast<long>(reader["viewType"].integerValue());
    screen->groupId = reader["groupId"].number();
    return screen;
}

foundation::Value LumoCirclesMoreCasesViewController::organisationId()
{
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    // Each link of the chain may be missing, so it is tested from the outside in; a gap anywhere
    // gives an empty value instead of a dereferenced null.
    if (!firstPage || !firstPage->orgConfig || firstPage->orgConfig->id.isNothing())
        return {};
    return foundation::Value(firstPage->orgConfig->id);
}

void LumoCirclesMoreCasesViewController::viewDidLoad()
{
    // Both flags are set before the base class's viewDidLoad, so that they already hold when it
    // runs.
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    selectStyleNone(true);
    setTitle(LumoLocalizedString::localized("更多案例"));
    tableView()->registerClass<LumoCirclesMoreCasesCell>(kReuseIdentifier);
}

void LumoCirclesMoreCasesViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    const bool ofCircle = viewType == kCircleCasesType;
    // Kind and circle are fixed here and copied into the closure, while the organisation is looked
    // up when the closure runs.
    const foundation::Value circle = groupId.isNothing() ? foundation::Value() : foundation::Value(groupId);
    queryPage(isLoadMore, [this, ofCircle, circle](std::int64_t page, PageSuccess success, PageFailure failure) {
        // The keeper is a member, so it holds each transfer no longer than this screen lives.
        if (ofCircle)
            transfers_.keep(LumoCirclesRequestManager::getCaseOfInGroupListWithGroupId(
                circle, page, std::move(success), std::move(failure)));
        else
            transfers_.keep(LumoCirclesRequestManager::getCaseListWithOrgId(
                organisationId(), page, std::move(success), std::move(failure)));
    });
}

void LumoCirclesMoreCasesViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    // The converter returns each element unchanged, which keeps the dictionaries as the service
    // sent them.
    takePage(json, isLoadMore, caseDictionaries_, [](const Json& element) { return element; });
}

long LumoCirclesMoreCasesViewController::numberOfSections(kit::TableView&)
{
    // One section per case, so the section header forms the gap above every card.
    return static_cast<long>(caseDictionaries_.size());
}

long LumoCirclesMoreCasesViewController::numberOfRows(kit::TableView&, long) { return 1; }

std::shared_ptr<kit::TableViewCell> LumoCirclesMoreCasesViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = std::static_pointer_cast<LumoCirclesMoreCasesCell>(table.dequeueReusableCell(kReuseIdentifier, indexPath));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto section = static_cast<std::size_t>(indexPath.section);
    // A section past the end passes null, which the cell shows as an empty case rather than the
    // card it held before.
    cell->setCaseInfo(section < caseDictionaries_.size()
            ? LumoDiscussCaseInfo::caseInfoWithDictionary(caseDictionaries_[section])
            : nullptr);
    return cell;
}

std::optional<double> LumoCirclesMoreCasesViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return kRowHeight;
}

std::optional<double> LumoCirclesMoreCasesViewController::heightForHeader(kit::TableView&, long)
{
    return kSectionHeaderHeight;
}

std::shared_ptr<kit::View> LumoCirclesMoreCasesViewController::viewForHeader(kit::TableView&, long)
{
    return std::make_shared<kit::View>();
}

void LumoCirclesMoreCasesViewController::didSelectRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    // A negative section turns into a huge unsigned number here, so the single upper bound check
    // below rejects it too.
    const auto section = static_cast<std::size_t>(indexPath.section);
    auto* navigation = navigationController();
    if (section >= caseDictionaries_.size() || !navigation)
        return;
    const auto caseInfo = LumoDiscussCaseInfo::caseInfoWithDictionary(caseDictionaries_[section]);
    auto detail = std::make_shared<LumoCirclesCasesDetailViewController>();
    // The detail receives just the issue number and the subject id, not the dictionary.
    detail->setCaseNo(caseInfo->caseNo);
    detail->setCaseId(caseInfo->subjectId);
    navigation->pushViewController(detail, true);
}

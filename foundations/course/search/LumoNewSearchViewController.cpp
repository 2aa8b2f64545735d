#include "foundations/course/search/LumoNewSearchViewController.h"

#include "app/session/LumoUserOfflineCopy.h"
#include "foundations/course/search/LumoCompetencyCourseViewController.h"

#include "api/LumoSharedRequestForCourse.h"
#include "app/helpers/NSStringJson.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/values/Class.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/TableView.h"

#include <optional>
#include <utility>

namespace {

const bool lumoNewSearchViewControllerRegistered = (foundation::registerClasses<LumoNewSearchViewController>(), true);

constexpr std::size_t kNewSearchInitialCapacity = 10;

// The `result` of an answer; null when there is none.
foundation::Json newSearchResultOf(const foundation::Json& answer)
{
    if (answer.is_object() && answer.contains("result"))
        return answer["result"];
    return foundation::Json();
}

foundation::Json newSearchDeepCopy(const foundation::Json& answer)
{
    return NSStringJson::resolveToJsonObject(answer).value_or(answer);
}

} // namespace

LumoNewSearchViewController::LumoNewSearchViewController() = default;

void LumoNewSearchViewController::keepTransfer(LumoSharedRequest::Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

void LumoNewSearchViewController::viewDidLoad()
{
    (void)lumoNewSearchViewControllerRegistered;
    setIsGroupedTableView(true);
    LumoSearchViewController::viewDidLoad();
    tableView()->setBackgroundColor(graphics::Color::clear());
    tableView()->setScrollEnabled(true);
    competencyClassLs.clear();
    competencyClassLs.reserve(kNewSearchInitialCapacity);
    competencyInfos.clear();
    competencyInfos.reserve(kNewSearchInitialCapacity);
    clickIndex = 0;
}

void LumoNewSearchViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The list base's first load comes from its start-up queue; the page's state is the main
    // thread's.
    auto self = std::dynamic_pointer_cast<LumoNewSearchViewController>(shared_from_this());
    if (!foundation::RunLoop::isMainThread()) {
        foundation::DispatchQueue::main().async([later = std::weak_ptr(self), isLoadMore] {
            if (auto screen = later.lock())
                screen->queryDataSourceIsLoadMore(isLoadMore);
        });
        return;
    }
    std::weak_ptr<LumoNewSearchViewController> weak = self;
    keepTransfer(LumoSharedRequestForCourse::GetCompetencyClassLsWithRequestParam(
        requestParam,
        [weak](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->stopIndicator();
            screen->updateTableViewForJson(answer);
            LumoUserOfflineCopy::store(answer, LumoNewSearchViewController::kCategorySceneType,
                LumoNewSearchViewController::categoryListCode());
        },
        [weak, isLoadMore](const net::Error&, bool reachable) {
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->failureResultIsLoadMore(isLoadMore);
            if (reachable)
                return;
            if (auto cached = LumoUserOfflineCopy::read(LumoNewSearchViewController::categoryListCode()))
                screen->updateTableViewForJson(*cached);
        }));
}

void LumoNewSearchViewController::updateTableViewForJson(const foundation::Json& json)
{
    const foundation::Json result = newSearchResultOf(newSearchDeepCopy(json));
    if (result.is_array()) {
        for (const auto& element : result) {
            auto category = LumoSearchCompetencyCategoryInfo::initWithDictionary(element);
            category->isExpand = true;
            competencyClassLs.push_back(std::move(category));
        }
    }
    if (!competencyClassLs.empty())
        createSegmentedViewWithCompetencyCategoryInfos(competencyClassLs);
}

void LumoNewSearchViewController::createSegmentedViewWithCompetencyCategoryInfos(
    const std::vector<std::shared_ptr<LumoSearchCompetencyCategoryInfo>>& categories)
{
    if (categories.empty() || menuView)
        return;
    LumoScrollMenuView::MenuInfos items;
    for (const auto& category : categories) {
        auto item = std::make_shared<LumoScrollMenuInfo>();
        item->name = category ? category->name : foundation::Text();
        item->object = category;
        items.push_back(std::move(item));
    }
    menuView = LumoScrollMenuView::initWithColumnInfos(std::move(items));
    menuView->setFrame(kit::Rect({0, 0}, menuView->frame().size));
    menuView->setMenuDelegate(std::dynamic_pointer_cast<LumoNewSearchViewController>(shared_from_this()));
    menuView->setType(kMenuType);
    menuView->setCanTouch(true);
    view()->addSubview(menuView);
    const double menuHeight = menuView->frame().height();
    tableView()->setFrame(kit::Rect(0, menuHeight, kit::Screen::main().size().width,
        view()->frame().height() - menuHeight));
    getCompetencyDatasForIndex(clickIndex);
}

void LumoNewSearchViewController::clickMenuButton(
    kit::Button& button, unsigned long, const std::shared_ptr<LumoScrollMenuInfo>&)
{
    clickIndex = button.tag();
    getCompetencyDatasForIndex(clickIndex);
}

void LumoNewSearchViewController::startIndicator()
{
    if (const auto& indicator = activityIndicatorView(); indicator && !indicator->isAnimating())
        indicator->startAnimating();
}

void LumoNewSearchViewController::stopIndicator()
{
    if (const auto& indicator = activityIndicatorView())
        indicator->stopAnimating();
}

void LumoNewSearchViewController::getCompetencyDatasForIndex(long index)
{
    if (index < 0 || index >= static_cast<long>(competencyClassLs.size()))
        return;
    const auto category = competencyClassLs[static_cast<std::size_t>(index)];
    if (!category)
        return;
    startIndicator();
    std::weak_ptr<LumoNewSearchViewController> weak
        = std::dynamic_pointer_cast<LumoNewSearchViewController>(shared_from_this());
    getCompetencyLsByCompyClassId(category->id, [weak, category](const foundation::Json& result) {
        auto screen = weak.lock();
        if (!screen)
            return;
        // Only the category chosen last may fill the page.
        const auto chosen = static_cast<std::size_t>(screen->clickIndex);
        if (chosen >= screen->competencyClassLs.size() || screen->competencyClassLs[chosen] != category)
            return;
        screen->competencyInfos = LumoSearchCompetencyInfo::listWithArray(result);
        screen->stopIndicator();
        screen->tableView()->reloadData();
    });
}

void LumoNewSearchViewController::getCompetencyLsByCompyClassId(const foundation::Number& classId, CompetencyResult result)
{
    const std::string code = LumoNewSearchViewController::competencyListCode(classId);
    std::weak_ptr<LumoNewSearchViewController> weak
        = std::dynamic_pointer_cast<LumoNewSearchViewController>(shared_from_this());
    keepTransfer(LumoSharedRequestForCourse::GetCompetencyLsByCompyClassId(
        foundation::Value(classId),
        [result, code](const foundation::Json& answer) {
            if (result)
                result(newSearchResultOf(newSearchDeepCopy(answer)));
            LumoUserOfflineCopy::store(answer, LumoNewSearchViewController::kCompetencySceneType, code);
        },
        [weak, result, code](const net::Error&, bool reachable) {
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->failureResultIsLoadMore(false);
            if (!result)
                return;
            // Offline, the copy stands in; without one the page shows nothing rather than the
            // competencies of the category chosen before.
            std::optional<foundation::Json> cached;
            if (!reachable)
                cached = LumoUserOfflineCopy::read(code);
            result(cached ? newSearchResultOf(*cached) : foundation::Json::array());
        }));
}

double LumoNewSearchViewController::checkRowHeightWithInfos(const LumoSearchCompetencyInfo::List* infos) const
{
    return infos ? LumoNewSearchCompetencyCell::Calculation::checkRowHeightWithInfos(*infos) : 0;
}

// --- Table -------------------------------------------------------------------------------------

long LumoNewSearchViewController::numberOfSections(kit::TableView&) { return static_cast<long>(competencyInfos.size()); }

long LumoNewSearchViewController::numberOfRows(kit::TableView&, long) { return 2; }

std::shared_ptr<kit::TableViewCell> LumoNewSearchViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto section = static_cast<std::size_t>(indexPath.section);
    if (section >= competencyInfos.size())
        return std::make_shared<kit::TableViewCell>();
    const auto& competency = competencyInfos[section];
    if (indexPath.row % 2 == 0) {
        return LumoNewSearchCompetencyCell::initWithStyle<LumoNewSearchCompetencyTitleCell>(
            kit::TableViewCellStyle::Default, kTitleCellIdentifier, competency);
    }
    auto body = LumoNewSearchCompetencyCell::initWithStyle<LumoNewSearchCompetencyBodyCell>(
        kit::TableViewCellStyle::Default, kBodyCellIdentifier, competency, indexPath);
    body->setDelegate(std::dynamic_pointer_cast<LumoNewSearchViewController>(shared_from_this()));
    body->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return body;
}

std::optional<double> LumoNewSearchViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.row % 2 == 0)
        return LumoNewSearchCompetencyTitleCell::kHeight;
    const auto section = static_cast<std::size_t>(indexPath.section);
    if (section >= competencyInfos.size() || !competencyInfos[section])
        return 0.0;
    return checkRowHeightWithInfos(&competencyInfos[section]->subCompetencyInfos);
}

std::optional<double> LumoNewSearchViewController::heightForHeader(kit::TableView&, long) { return kSectionHeaderHeight; }

std::optional<double> LumoNewSearchViewController::heightForFooter(kit::TableView&, long) { return kSectionFooterHeight; }

std::shared_ptr<kit::View> LumoNewSearchViewController::viewForHeader(kit::TableView&, long)
{
    auto header = std::make_shared<kit::View>(kit::Rect(0, 0, kit::Screen::main().size().width, kSectionHeaderHeight));
    header->setBackgroundColor(graphics::Color::rgb(239, 239, 239));
    return header;
}

std::shared_ptr<kit::View> LumoNewSearchViewController::viewForFooter(kit::TableView&, long) { return nullptr; }

void LumoNewSearchViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
    const auto section = static_cast<std::size_t>(indexPath.section);
    if (section < competencyInfos.size())
        openCompetency(competencyInfos[section], 0);
}

void LumoNewSearchViewController::delegateWithCompetencyInfo(
    const std::shared_ptr<LumoSearchCompetencyInfo>&, long index, LumoNewSearchCompetencyCell& cell)
{
    if (!tableView())
        return;
    const auto indexPath = tableView()->indexPathForCell(cell);
    const auto section = static_cast<std::size_t>(indexPath ? indexPath->section : cell.indexPath().value_or(kit::IndexPath{-1, 0}).section);
    if (section >= competencyInfos.size())
        return;
    openCompetency(competencyInfos[section], index + 1);
}

void LumoNewSearchViewController::openCompetency(const std::shared_ptr<LumoSearchCompetencyInfo>& competency, long index)
{
    if (!competency)
        return;
    auto list = LumoCompetencyCourseViewController::initWithCompetencyId(
        competency->competencyId, competency->competencyName, competency, index);
    list->courseCellType = cellCourseType;
    if (infosRemove)
        list->infosRemove = infosRemove;
    if (infos)
        list->infos = infos;
    list->coursesType = coursesType;
    if (auto* navigation = navigationController())
        navigation->pushViewController(list, true);
}

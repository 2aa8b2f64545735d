/*
 * Shows the competencies of one class as table sections, each with a title row and a body row of
 * sub-competencies. One request brings the whole list, parseResultWithJson rebuilds datas from it,
 * and the table methods reach their entry through competencyAt, which answers null for a section
 * out of range. A tap on a row and a choice inside a body cell both end in openCompetency, which
 * pushes the course screen with a start index.
 */
#include "themes/LumoOpenClassScreeningViewController.h"

#include "foundations/course/search/LumoCompetencyCourseViewController.h"

#include "api/LumoSharedRequestForCourse.h"
#include "app/helpers/NSStringJson.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/lists/TableView.h"

#include <utility>

namespace {

const bool lumoOpenClassScreeningViewControllerRegistered =
    (foundation::registerClasses<LumoOpenClassScreeningViewController>(), true);

} // namespace

LumoOpenClassScreeningViewController::~LumoOpenClassScreeningViewController()
{
    // Ends a request that is still running; its handlers hold the screen weakly and would find
    // nothing to update.
    if (transfer_)
        transfer_->cancel();
}

std::shared_ptr<LumoOpenClassScreeningViewController> LumoOpenClassScreeningViewController::initWithCompyClassId(
    const foundation::Number& compyClassId, const std::string& title)
{
    auto screen = std::make_shared<LumoOpenClassScreeningViewController>();
    screen->compyClassId = compyClassId;
    screen->setTitle(title);
    return screen;
}

void LumoOpenClassScreeningViewController::viewDidLoad()
{
    (void)lumoOpenClassScreeningViewControllerRegistered;
    RefreshTableViewController::viewDidLoad();
    if (tableView())
        tableView()->setTableFooterView(std::make_shared<kit::View>());
    selectStyleNone(true);
}

void LumoOpenClassScreeningViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    std::weak_ptr<LumoOpenClassScreeningViewController> weak =
        std::static_pointer_cast<LumoOpenClassScreeningViewController>(shared_from_this());
    // The request takes no page number, so loading more asks for the same full list again.
    // isLoadMore matters only to the failure handler, which passes it on to the base.
    auto transfer = LumoSharedRequestForCourse::GetCompetencyLsByCompyClassId(
        foundation::Value(compyClassId),
        [weak](const foundation::Json& answer) {
            // Always the whole list.
            if (auto screen = weak.lock())
                screen->successResultWithJson(answer, false);
        },
        [weak, isLoadMore](const net::Error&, bool) {
            if (auto screen = weak.lock())
                screen->failureResultIsLoadMore(isLoadMore);
        });
    // The first load comes from a queue of its own: hand the transfer to the main thread.
    auto keep = [weak, transfer = std::move(transfer)] {
        auto screen = weak.lock();
        // If the screen went away before the block ran, its destructor never saw this transfer, so
        // it is cancelled here.
        if (!screen) {
            if (transfer)
                transfer->cancel();
            return;
        }
        // Of two loads the one whose block runs later stays and the earlier is cancelled. The
        // comparison keeps a transfer from cancelling itself.
        if (screen->transfer_ && screen->transfer_ != transfer)
            screen->transfer_->cancel();
        screen->transfer_ = transfer;
    };
    foundation::DispatchQueue::main().async(std::move(keep));
}

void LumoOpenClassScreeningViewController::parseResultWithJson(const foundation::Json& json, bool)
{
    // Cleared before the answer is checked, so an unusable answer leaves an empty list and not the
    // old one. It also keeps a repeated load from adding every entry twice.
    datas.clear();
    const auto copy = NSStringJson::resolveToJsonObject(json);
    if (!copy)
        return;
    for (const auto& element : foundation::JsonReader(*copy)["result"].arrayValue())
        datas.push_back(LumoSearchCompetencyInfo::initWithDictionary(element));
}

double LumoOpenClassScreeningViewController::checkRowHeightWithInfos(const LumoSearchCompetencyInfo::List& infos)
{
    // The body cell's own calculation is used, so that the row height follows the layout the cell
    // draws.
    return LumoNewSearchCompetencyCell::Calculation::checkRowHeightWithInfos(infos);
}

std::shared_ptr<LumoSearchCompetencyInfo> LumoOpenClassScreeningViewController::competencyAt(long section) const
{
    // Negative sections are turned away before the cast to an unsigned type. With 3 entries,
    // sections 0 to 2 give a competency and 3 gives null.
    if (section < 0 || static_cast<std::size_t>(section) >= datas.size())
        return nullptr;
    return datas[static_cast<std::size_t>(section)];
}

long LumoOpenClassScreeningViewController::numberOfSections(kit::TableView&) { return static_cast<long>(datas.size()); }

long LumoOpenClassScreeningViewController::numberOfRows(kit::TableView&, long section)
{
    // Row 0 is the title and row 1 the body; heightForRow and cellForRow rely on the same order.
    return competencyAt(section) ? 2 : 0;
}

std::optional<double> LumoOpenClassScreeningViewController::heightForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto competency = competencyAt(indexPath.section);
    if (!competency)
        return 0.0;
    if (indexPath.row == 0)
        return kTitleRowHeight;
    // Reached only for the body row, whose height depends on how many sub-competencies there are
    // and how they are laid out.
    return checkRowHeightWithInfos(competency->subCompetencyInfos);
}

std::shared_ptr<kit::TableViewCell> LumoOpenClassScreeningViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto competency = competencyAt(indexPath.section);
    if (!competency)
        return nullptr;
    if (indexPath.row == 0)
        return LumoNewSearchCompetencyCell::initWithStyle<LumoNewSearchCompetencyTitleCell>(
            kit::TableViewCellStyle::Default, "LumoNewSearchCompetencyTitleCell", competency);
    auto body = LumoNewSearchCompetencyCell::initWithStyle<LumoNewSearchCompetencyBodyCell>(
        kit::TableViewCellStyle::Default, "LumoNewSearchCompetencyBodyCell", competency, indexPath);
    // Makes the screen the receiver of choices inside the body, which arrive in
    // delegateWithIndexPath. shared_from_this requires the screen to be owned by a shared_ptr, as
    // initWithCompyClassId ensures.
    body->setDelegate(std::static_pointer_cast<LumoOpenClassScreeningViewController>(shared_from_this()));
    body->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return body;
}

void LumoOpenClassScreeningViewController::openCompetency(long section, long index)
{
    const auto competency = competencyAt(section);
    auto* navigation = navigationController();
    // A stale section or a screen outside a navigation controller makes the tap do nothing.
    if (!competency || !navigation)
        return;
    navigation->pushViewController(LumoCompetencyCourseViewController::initWithCompetencyId(
                                       competency->competencyId, competency->competencyName, competency, index),
        true);
}

void LumoOpenClassScreeningViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
    // Either row of the section opens the competency at index 0.
    openCompetency(indexPath.section, 0);
}

void LumoOpenClassScreeningViewController::delegateWithIndexPath(const kit::IndexPath& indexPath, long index)
{
    // Moved up by one because 0 stands for the competency as a whole, as in didSelectRow: index 0
    // from the body opens 1, and index 2 opens 3.
    openCompetency(indexPath.section, index + 1);
}

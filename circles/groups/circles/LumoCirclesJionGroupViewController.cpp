/*
 * Lists the circles of one category and opens the topic screen of a joined one.
 * queryDataSourceIsLoadMore sends the request through the base's paging, and parseResultWithJson
 * turns the answer into records in circles_, which the row methods read. The row methods check the
 * index against circles_ first, so a row without a record gets no content, no height and no tap.
 * The opener sets categoryId and titleName beforehand, since loading reads them.
 */
#include "circles/groups/circles/LumoCirclesJionGroupViewController.h"

#include "circles/groups/circles/LumoCirclesOfJoinCell.h"

#include "foundations/circles/LumoCategoryInfo.h"
#include "foundations/circles/LumoDiscussGroupInfo.h"

#include "api/LumoCirclesRequestManager.h"
#include "app/common/LumoScreenMakers.h"
#include "ui/pagers/LumoPageFactory.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/NavigationController.h"

using foundation::Json;

namespace {

// The circle's topic screen, made by its registered name: its maker when it has one, else the
// class registry, with the circle, category and title set by name.
std::shared_ptr<kit::ViewController> jionGroupCircleTopics(const LumoDiscussGroupInfo& circle)
{
    // A circle may come without a category; the screen then gets an empty number as its
    // categoryId.
    const foundation::Number categoryOfCircle = circle.category ? circle.category->Id : foundation::Number();
    const Json arguments{{"groupId", circle.groupId.toJson()}, {"categoryId", categoryOfCircle.toJson()},
        {"titleName", circle.name.str()}};
    // A maker gets the three values as JSON while it builds the screen, so nothing is set
    // afterwards.
    if (auto made = LumoScreenMakers::makeScreen(LumoCirclesJionGroupViewController::kCircleTopicsClassName, arguments))
        return made;
    auto screen = LumoPageFactory::screenWithClassName(LumoCirclesJionGroupViewController::kCircleTopicsClassName);
    // The cast gives null both for a missing screen and for one that can't take values by name, so
    // neither is written to. The keys must match the names the target screen describes. A null
    // screen is returned as it is, and didSelectRow then pushes nothing.
    if (auto* object = dynamic_cast<foundation::Object*>(screen.get())) {
        foundation::setValueForKey(*object, "groupId", foundation::Value(circle.groupId));
        foundation::setValueForKey(*object, "categoryId", foundation::Value(categoryOfCircle));
        foundation::setValueForKey(*object, "titleName", foundation::Value(circle.name));
    }
    return screen;
}

} // namespace

void LumoCirclesJionGroupViewController::viewDidLoad()
{
    // Set before the base's viewDidLoad, so the choice is already in place when the base sets up
    // the list.
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    selectStyleNone(true);
    setTitle(titleName.str());
    tableView()->registerClass<LumoCirclesOfJoinCell>(kReuseIdentifier);
}

void LumoCirclesJionGroupViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The base supplies the page number and both endings; this class adds only the category. The
    // transfer is handed to transfers_, a member, so it isn't dropped when the lambda returns.
    queryPage(isLoadMore, [this](std::int64_t page, PageSuccess success, PageFailure failure) {
        transfers_.keep(LumoCirclesRequestManager::getCirclesQueryGroupsOfCategoryWithCategoryId(
            foundation::Value(categoryId), page, std::move(success), std::move(failure)));
    });
}

void LumoCirclesJionGroupViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    takePage(json, isLoadMore, circles_, LumoDiscussGroupInfo::initWithDictionary);
}

long LumoCirclesJionGroupViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(circles_.size());
}

std::shared_ptr<kit::TableViewCell> LumoCirclesJionGroupViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    // The unchecked cast relies on viewDidLoad registering LumoCirclesOfJoinCell under this
    // identifier; change both together.
    auto cell = std::static_pointer_cast<LumoCirclesOfJoinCell>(table.dequeueReusableCell(kReuseIdentifier, indexPath));
    cell->setCellType(LumoCirclesOfJoinCell::kCellTypeJoinable);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
    // A negative row turns into a huge unsigned number, so this one comparison rejects it as well.
    // With 10 circles, rows 0 to 9 are filled.
    if (static_cast<std::size_t>(indexPath.row) < circles_.size())
        cell->setInfo(circles_[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

std::optional<double> LumoCirclesJionGroupViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    if (static_cast<std::size_t>(indexPath.row) >= circles_.size())
        return 0.0;
    // Computed from the record alone, without a cell, so it must stay in step with the cell's
    // layout.
    return LumoCirclesOfJoinCell::getCellHeightWithInfo(*circles_[static_cast<std::size_t>(indexPath.row)]);
}

void LumoCirclesJionGroupViewController::didSelectRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    if (static_cast<std::size_t>(indexPath.row) >= circles_.size())
        return;
    const auto& circle = circles_[static_cast<std::size_t>(indexPath.row)];
    // A tap on a circle in another join state ends here, with no message.
    if (circle->status != LumoDiscussGroupInfo::kStatusJoined)
        return;
    auto* navigation = navigationController();
    if (!navigation)
        return;
    if (auto topics = jionGroupCircleTopics(*circle))
        navigation->pushViewController(topics, true);
}

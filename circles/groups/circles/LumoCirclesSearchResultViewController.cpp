/*
 * Turns one search answer into a two-section table. The base list asks for pages through
 * queryDataSourceIsLoadMore, parseResultWithJson files the answer into circles_ and topics_, and
 * the table methods read those two vectors by section and row. Row lookups are bounds-checked, and
 * an index outside the vectors gets an empty cell, zero height and no tap action. A tap builds the
 * next screen from its registered name and pushes it.
 */
#include "circles/groups/circles/LumoCirclesSearchResultViewController.h"

#include "circles/groups/circles/LumoCirclesOfJoinCell.h"
#include "circles/groups/circles/LumoCirclesSearchDataCell.h"

#include "foundations/circles/LumoCategoryInfo.h"
#include "foundations/circles/LumoDiscussGroupInfo.h"
#include "foundations/circles/LumoDiscussSubjectInfo.h"

#include "api/LumoCirclesRequestManager.h"
#include "app/common/LumoScreenMakers.h"
#include "ui/pagers/LumoPageFactory.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/NavigationController.h"

using foundation::Json;

namespace {

// A screen by its registered name: its maker when it has one, else the class registry with the
// arguments set by name.
std::shared_ptr<kit::ViewController> screenNamed(const char* name, const Json& arguments)
{
    // The maker gets the arguments whole and its screen is returned as it is; only the registry
    // path below sets them one by one.
    if (auto made = LumoScreenMakers::makeScreen(name, arguments))
        return made;
    auto screen = LumoPageFactory::screenWithClassName(name);
    // The cast gives null for a missing screen as well as for one that is no foundation::Object,
    // so an unknown name passes through here and comes back as null.
    if (auto* object = dynamic_cast<foundation::Object*>(screen.get())) {
        for (const auto& [key, value] : arguments.items())
            foundation::setValueForKey(*object, key, foundation::Value::fromJson(value));
    }
    return screen;
}

} // namespace

void LumoCirclesSearchResultViewController::viewDidLoad()
{
    setShowsPushToRefresh(true);
    setShowsPullToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    kit::TableView& table = *tableView();
    // cellForRow casts dequeued cells with an unchecked static cast, so each identifier must stay
    // tied to the class registered here.
    table.registerClass<LumoCirclesOfJoinCell>(kGroupIdentifier);
    table.registerClass<LumoCirclesSearchDataCell>(kSubjectIdentifier);
    setTitle(searchText.str());
    selectStyleNone(true);
}

void LumoCirclesSearchResultViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Every circle: no searchId.
    queryPage(isLoadMore, [this](std::int64_t page, PageSuccess success, PageFailure failure) {
        // The page number and both callbacks come from queryPage; the callbacks are moved on, so
        // they must not be used again after this call.
        transfers_.keep(LumoCirclesRequestManager::searchsubjectWithSearchKey(searchText, page,
            foundation::Value(foundation::Text(kSearchFlag)), 0, std::move(success), std::move(failure)));
    });
}

void LumoCirclesSearchResultViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    // A first page replaces the old result, so both lists are emptied together before either is
    // filled.
    if (!isLoadMore) {
        circles_.clear();
        topics_.clear();
    }
    const foundation::JsonReader answer(json);
    const Json& circles = answer[kCirclesKey].arrayValue();
    for (const Json& element : circles)
        circles_.push_back(LumoDiscussGroupInfo::groupInfoWithDictionary(element));
    // The two arrays are counted together for the base: 3 circles and 7 topics report 10, and 0
    // circles and 7 topics report 7.
    const Json& topics = answer["result"].arrayValue();
    for (const Json& element : topics)
        topics_.push_back(LumoDiscussSubjectInfo::subjectInfoWithDictionary(element));
    // A page is empty only when it brings neither.
    dealWithDataSource(circles.size() + topics.size(), isLoadMore);
}

long LumoCirclesSearchResultViewController::numberOfRows(kit::TableView&, long section)
{
    if (section == kCirclesSection)
        return long(circles_.size());
    if (section == kTopicsSection)
        return long(topics_.size());
    return 0;
}

std::shared_ptr<kit::TableViewCell> LumoCirclesSearchResultViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    // A negative row turns into a huge unsigned number, so the single size comparison below
    // rejects it too.
    const auto row = std::size_t(indexPath.row);
    if (indexPath.section == kCirclesSection && row < circles_.size()) {
        auto cell = std::static_pointer_cast<LumoCirclesOfJoinCell>(table.dequeueReusableCell(kGroupIdentifier, indexPath));
        // Cells are reused, so the type and style are set again at each use, before the circle is
        // filled in.
        cell->setCellType(LumoCirclesOfJoinCell::kCellTypeJoinable);
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        cell->setInfo(circles_[row]);
        return cell;
    }
    if (indexPath.section == kTopicsSection && row < topics_.size()) {
        auto cell = std::static_pointer_cast<LumoCirclesSearchDataCell>(table.dequeueReusableCell(kSubjectIdentifier, indexPath));
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        cell->setInfo(topics_[row]);
        return cell;
    }
    // The table still gets a valid, blank cell when the index has no entry behind it; heightForRow
    // answers 0 for the same index.
    return std::make_shared<kit::TableViewCell>();
}

std::optional<double> LumoCirclesSearchResultViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto row = std::size_t(indexPath.row);
    if (indexPath.section == kCirclesSection && row < circles_.size())
        return LumoCirclesOfJoinCell::getCellHeightWithInfo(*circles_[row]);
    if (indexPath.section == kTopicsSection && row < topics_.size())
        return LumoCirclesSearchDataCell::cellHeightWithInfo(*topics_[row]);
    return 0.0;
}

void LumoCirclesSearchResultViewController::didSelectRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    const auto row = std::size_t(indexPath.row);
    std::shared_ptr<kit::ViewController> next;
    if (indexPath.section == kCirclesSection && row < circles_.size()) {
        const LumoDiscussGroupInfo& circle = *circles_[row];
        // A circle may come without a category; a default Number then stands in, so the null
        // pointer is never followed.
        const foundation::Number category = circle.category ? circle.category->Id : foundation::Number();
        // The keys must match the names the target screen takes, because the registry path in
        // screenNamed sets them by name.
        next = screenNamed(kCircleTopicsClassName,
            Json{{"groupId", circle.groupId.toJson()}, {"categoryId", category.toJson()}, {"titleName", circle.name.str()}});
    } else if (indexPath.section == kTopicsSection && row < topics_.size()) {
        next = screenNamed(kTopicDetailClassName, Json{{"subjectId", topics_[row]->subjectId.toJson()}, {"viewType", 0}});
    }
    // Stays null for an index outside both lists or a name that neither the makers nor the
    // registry know; nothing is pushed then.
    if (next)
        navigation->pushViewController(next, true);
}

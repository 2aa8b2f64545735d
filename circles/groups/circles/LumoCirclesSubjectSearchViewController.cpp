/*
 * Shows one kind of search result, circles or topics, chosen by searchFlag. The same two flag
 * tests decide how parseResultWithJson reads the elements and which vector the row count, cells,
 * heights and taps use, so searchFlag must keep its value once loading starts. Circle rows keep
 * the dictionary they were read from, which the detail screen needs; topics keep only the parsed
 * object.
 */
#include "circles/groups/circles/LumoCirclesSubjectSearchViewController.h"

#include "circles/groups/circles/LumoCirclesOfJoinCell.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"
#include "foundations/circles/LumoDiscussSubjectInfo.h"

#include "api/LumoCirclesRequestManager.h"
#include "app/common/LumoScreenMakers.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"

using foundation::Json;

namespace {

// The topic's detail by its registered name (its maker, else the class registry), view type 0.
std::shared_ptr<kit::ViewController> subjectSearchTopicDetail(const LumoDiscussSubjectInfo& topic)
{
    const char* name = LumoCirclesSubjectSearchViewController::kTopicDetailClassName;
    auto screen = LumoScreenMakers::makeScreen(name, Json{{"subjectId", topic.subjectId.toJson()}, {"viewType", 0}});
    // The registry makes a bare screen without arguments, which is why the values are set by name
    // below.
    if (!screen)
        screen = LumoPageFactory::screenWithClassName(name);
    // Runs for a screen from either source, so one built by a maker gets the same two values
    // again. A null screen fails the cast and is returned as null.
    if (auto* object = dynamic_cast<foundation::Object*>(screen.get())) {
        foundation::setValueForKey(*object, "subjectId", foundation::Value(topic.subjectId));
        foundation::setValueForKey(*object, "viewType", foundation::Value(0));
    }
    return screen;
}

} // namespace

void LumoCirclesSubjectSearchViewController::viewDidLoad()
{
    setShowsPushToRefresh(true);
    setShowsPullToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    kit::TableView& table = *tableView();
    // The identifiers must stay paired with these classes: cellForRow casts without a check, and
    // the height measure for topics asks for kSubjectIdentifier.
    table.registerClass<LumoCirclesSubjectsCell>(kSubjectIdentifier);
    table.registerClass<LumoCirclesOfJoinCell>(kGroupIdentifier);
    setTitle(searchText.str());
    selectStyleNone(true);
    // Both the footer and its line may be absent, so each is tested before the line is hidden.
    if (auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(table); footer && footer->footerViewLine())
        footer->footerViewLine()->setHidden(true);
}

void LumoCirclesSubjectSearchViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // searchId is left out for 0, also for an absent circle.
    const long long searchId = groupId.integerValue();
    // The circle is captured by value, so it is fixed when the query starts; the text and kind are
    // read from the screen when the lambda runs.
    queryPage(isLoadMore, [this, searchId](std::int64_t page, PageSuccess success, PageFailure failure) {
        transfers_.keep(LumoCirclesRequestManager::searchsubjectWithSearchKey(searchText, page,
            foundation::Value(foundation::Text(searchFlag.str())), searchId, std::move(success), std::move(failure)));
    });
}

void LumoCirclesSubjectSearchViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    // Both vectors are cleared, though a search fills only one of them, so nothing from an earlier
    // result can remain.
    if (!isLoadMore) {
        circles_.clear();
        topics_.clear();
    }
    const Json& result = foundation::JsonReader(json)["result"].arrayValue();
    for (const Json& element : result) {
        // The kind is tested for each element. With a flag other than the two known ones, neither
        // vector grows and numberOfRows answers 0.
        if (isGroupSearch())
            circles_.push_back(LumoCirclesListRow::fromDictionary(element));
        else if (isSubjectSearch())
            topics_.push_back(LumoDiscussSubjectInfo::subjectInfoWithDictionary(element));
    }
    dealWithDataSource(result, isLoadMore);
}

long LumoCirclesSubjectSearchViewController::numberOfRows(kit::TableView&, long)
{
    if (isGroupSearch())
        return long(circles_.size());
    if (isSubjectSearch())
        return long(topics_.size());
    return 0;
}

std::shared_ptr<kit::TableViewCell> LumoCirclesSubjectSearchViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    // The cast makes a negative row huge, so the size tests below cover both ends of the range.
    const auto row = std::size_t(indexPath.row);
    if (isGroupSearch() && row < circles_.size()) {
        auto cell = std::static_pointer_cast<LumoCirclesOfJoinCell>(table.dequeueReusableCell(kGroupIdentifier, indexPath));
        cell->setCellType(LumoCirclesOfJoinCell::kCellTypeJoinable);
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
        // The cell is given the row's own info object. A status changed on that object is what
        // currentDictionary compares when the row is tapped.
        cell->setInfo(circles_[row].info);
        return cell;
    }
    if (isSubjectSearch() && row < topics_.size()) {
        auto cell = std::static_pointer_cast<LumoCirclesSubjectsCell>(table.dequeueReusableCell(kSubjectIdentifier, indexPath));
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        cell->setInfo(topics_[row]);
        // Set at each use, as a reused cell may come from any earlier row; the cast needs the
        // screen to be owned by a shared_ptr.
        cell->setDelegate(std::static_pointer_cast<LumoCirclesSubjectSearchViewController>(shared_from_this()));
        return cell;
    }
    return std::make_shared<kit::TableViewCell>();
}

std::optional<double> LumoCirclesSubjectSearchViewController::heightForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    const auto row = std::size_t(indexPath.row);
    if (isGroupSearch() && row < circles_.size())
        return LumoCirclesOfJoinCell::getCellHeightWithInfo(*circles_[row].info);
    if (isSubjectSearch() && row < topics_.size()) {
        const auto& topic = topics_[row];
        // The topic height comes from filling a cell with the topic rather than from a formula as
        // for circles. The topic is captured by reference, so the callback must run before this
        // call returns.
        return table.heightForCellWithIdentifier(kSubjectIdentifier, indexPath, [&topic](kit::TableViewCell& cell) {
            if (auto* card = dynamic_cast<LumoCirclesSubjectsCell*>(&cell))
                card->setInfo(topic);
        });
    }
    return 0.0;
}

void LumoCirclesSubjectSearchViewController::didSelectRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto row = std::size_t(indexPath.row);
    if (isGroupSearch() && row < circles_.size()) {
        // currentDictionary is passed rather than the stored dictionary, so the detail opens with
        // the present join status.
        lumo::circles::openCircleDetail(*this, circles_[row].currentDictionary());
        return;
    }
    if (!isSubjectSearch() || row >= topics_.size())
        return;
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // Null when the detail's name is known to neither the makers nor the registry; the tap then
    // does nothing.
    if (auto detail = subjectSearchTopicDetail(*topics_[row]))
        navigation->pushViewController(detail, true);
}

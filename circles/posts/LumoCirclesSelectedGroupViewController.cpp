/*
 * Loads the user's circles page by page and lets one be chosen. The refresh base asks for data
 * through queryDataSourceIsLoadMore and hands the answer to parseResultWithJson, which fills
 * circles_, the list behind the rows. defaultGroupId holds the choice: it is read from the user
 * defaults at construction, compared in cellForRow and replaced in didSelectRow.
 */
#include "circles/posts/LumoCirclesSelectedGroupViewController.h"

#include "circles/posts/LumoCirclesSelectGtorpCell.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"

#include "api/LumoCirclesRequestManager.h"
#include "app/helpers/LumoLocalizedString.h"
#include "storage/LumoUserDefaults.h"

#include <algorithm>

using foundation::Json;

namespace {

// The remembered circle's id when the remembered choice holds both its id and its name.
foundation::Number rememberedNamedCircle()
{
    const foundation::Value::Dictionary remembered = LumoUserDefaults::dictionaryForKey(LumoUserDefaults::kCirclePostGroup);
    const auto has = [&remembered](std::string_view key) {
        return std::any_of(remembered.begin(), remembered.end(), [key](const auto& entry) { return entry.first == key; });
    };
    // A choice with only one of the two keys gives an empty number, the same as no remembered
    // choice.
    if (!has("id") || !has("name"))
        return {};
    return foundation::Value(remembered)["id"].numberValue();
}

} // namespace

LumoCirclesSelectedGroupViewController::LumoCirclesSelectedGroupViewController() : defaultGroupId(rememberedNamedCircle())
{
}

void LumoCirclesSelectedGroupViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized(kTitle));
    kit::TableView& table = *tableView();
    table.registerClass<LumoCirclesSelectGtorpCell>(kReuseIdentifier);
    table.setTableFooterView(std::make_shared<kit::View>());
    table.setRowHeight(kRowHeight);
}

void LumoCirclesSelectedGroupViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // queryPage supplies the page number and both handlers; this lambda only starts the request
    // and gives the transfer to transfers_ to keep.
    queryPage(isLoadMore, [this](std::int64_t page, PageSuccess success, PageFailure failure) {
        transfers_.keep(LumoCirclesRequestManager::getCirclesAllMyGroupsWithPageNumber(
            page, kPageSize, std::move(success), std::move(failure)));
    });
}

void LumoCirclesSelectedGroupViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    takePage(json, isLoadMore, circles_, LumoDiscussGroupInfo::groupInfoWithDictionary);
}

long LumoCirclesSelectedGroupViewController::numberOfRows(kit::TableView&, long)
{
    return long(circles_.size());
}

std::shared_ptr<kit::TableViewCell> LumoCirclesSelectedGroupViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    // The cast turns a negative row into a huge number, so the single comparison below rejects it
    // as well as a row past the end.
    const auto row = std::size_t(indexPath.row);
    if (row >= circles_.size())
        return std::make_shared<kit::TableViewCell>();
    // The static cast relies on viewDidLoad having registered this cell class under the same
    // identifier.
    auto cell = std::static_pointer_cast<LumoCirclesSelectGtorpCell>(table.dequeueReusableCell(kReuseIdentifier, indexPath));
    const auto& circle = circles_[row];
    cell->setInfo(circle, circle->groupId.integerValue() == defaultGroupId.integerValue());
    return cell;
}

void LumoCirclesSelectedGroupViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    const auto row = std::size_t(indexPath.row);
    if (row >= circles_.size())
        return;
    // Copying the pointer keeps the circle alive through the delegate call, even if circles_
    // changes meanwhile.
    const auto circle = circles_[row];
    // Set before the reload, because cellForRow compares against it to move the mark to the tapped
    // row.
    defaultGroupId = circle->groupId;
    table.reloadData();
    // The delegate is held weakly; the locked pointer keeps it alive during the call, and a
    // delegate that is gone is skipped.
    if (auto listener = delegate(); listener && listener->answersSelectGroupWithInfo())
        listener->selectGroupWithInfo(circle, *this);
}

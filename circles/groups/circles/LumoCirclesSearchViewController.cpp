/*
 * Takes a search text or a category tap and pushes the matching list screen. The search path
 * copies the text, kind and circle into a new result screen. The category path fills categoryArray
 * in requestData, shows the whole array in a single table row, and opens a circle list for the
 * tapped entry. categoryArray is shared by the row count, the cell, the height and the tap.
 */
#include "circles/groups/circles/LumoCirclesSearchViewController.h"

#include "circles/groups/circles/LumoCirclesJionGroupViewController.h"
#include "circles/groups/circles/LumoCirclesSubjectSearchViewController.h"

#include "foundations/circles/LumoCategoryInfo.h"

#include "api/LumoCirclesRequestManager.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"

void LumoCirclesSearchViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    tableView_ = std::make_shared<kit::TableView>(view()->bounds(), kit::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(kit::Autoresizing::FlexibleWidth | kit::Autoresizing::FlexibleHeight);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    tableView_->registerClass<LumoCirclesSearchCategoryCell>(kCategoryIdentifier);
    // shared_from_this needs a shared_ptr that already owns the screen, so this wiring belongs
    // here and could not move into the constructor.
    auto self = std::static_pointer_cast<LumoCirclesSearchViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
    addSearchBar();
}

void LumoCirclesSearchViewController::startSearchWithText(const std::string& text)
{
    if (auto* navigation = navigationController()) {
        auto results = std::make_shared<LumoCirclesSubjectSearchViewController>();
        // The fields are set before the push because the result screen reads the text for its
        // title in viewDidLoad and all three when it queries.
        results->searchText = foundation::Text(text);
        results->groupId = groupId;
        results->searchFlag = searchFlag;
        navigation->pushViewController(results, true);
    }
}

void LumoCirclesSearchViewController::requestData()
{
    // The callback holds the screen weakly, so a pending request does not keep it alive, and an
    // answer that comes after it is gone is dropped.
    auto weak = std::weak_ptr(std::static_pointer_cast<LumoCirclesSearchViewController>(shared_from_this()));
    transfers_.keep(LumoCirclesRequestManager::getCirclesGroupCategoriesWithSuccess(
        [weak](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            for (const foundation::Json& category : foundation::JsonReader(answer)["result"].arrayValue())
                screen->categoryArray.push_back(category);
            // The table does not exist before viewDidLoad. An answer that arrives earlier only
            // fills the array, which the table reads later.
            if (screen->tableView_)
                screen->tableView_->reloadData();
        },
        [](const net::Error&, bool) {}));
}

void LumoCirclesSearchViewController::didSelectGategoryItemAtIndexPath(const kit::IndexPath& indexPath)
{
    // The row here is the position of a category inside the grid, not a table row: with 8
    // categories, 0 to 7 pass and 8 is ignored. The sign is tested before the cast to unsigned.
    if (!categoryArray.is_array() || indexPath.row < 0 || std::size_t(indexPath.row) >= categoryArray.size())
        return;
    auto* navigation = navigationController();
    if (!navigation)
        return;
    const auto category = LumoCategoryInfo::categoryInfoWithDictionary(categoryArray[std::size_t(indexPath.row)]);
    auto circles = std::make_shared<LumoCirclesJionGroupViewController>();
    circles->categoryId = category->Id;
    circles->titleName = category->name;
    navigation->pushViewController(circles, true);
}

long LumoCirclesSearchViewController::numberOfRows(kit::TableView&, long)
{
    // The grid shows once there are categories to show.
    return categoryArray.is_array() && !categoryArray.empty() ? 1 : 0;
}

std::shared_ptr<kit::TableViewCell> LumoCirclesSearchViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = std::static_pointer_cast<LumoCirclesSearchCategoryCell>(
        table.dequeueReusableCell(kCategoryIdentifier, indexPath));
    // The cell's delegate is a weak reference, so it is set on a new cell or after the former
    // delegate has gone.
    if (!cell->delegate().lock())
        cell->setDelegate(std::static_pointer_cast<LumoCirclesSearchViewController>(shared_from_this()));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setInfoArray(categoryArray);
    return cell;
}

std::optional<double> LumoCirclesSearchViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    // Measured from the same array the cell is filled with, so the row height follows the grid.
    return LumoCirclesSearchCategoryCell::setCellHeightWithInfo(categoryArray);
}

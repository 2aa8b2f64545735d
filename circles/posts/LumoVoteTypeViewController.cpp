/*
 * Builds the vote types from a row count, shows them and reports the one tapped. initWithArray
 * fills objConfigs through configsFor before the table asks for rows, and the table methods then
 * work from that array and selectedConfig. The entry at index i has voteNum i + 1, and the mark
 * depends on that order. A caller that wants the choice sets voteTypeVCDidPop before the user can
 * tap.
 */
#include "circles/posts/LumoVoteTypeViewController.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewCell.h"

using foundation::Json;

// Four rows (three options and the add row) give voteNum 1 first, then 2 and 3 from the loop: one
// entry per option. Two rows give the single choice alone, and fewer than two leave the array
// empty.
Json LumoVoteTypeViewController::configsFor(std::size_t rowCount)
{
    Json configs = Json::array();
    if (rowCount < 2)
        return configs;
    configs.push_back({{"Name", LumoLocalizedString::localized("单选")}, {"voteType", 1}, {"voteNum", 1}});
    for (std::size_t row = 1; row + 1 < rowCount; ++row) {
        const long long most = static_cast<long long>(row) + 1;
        configs.push_back({{"Name", LumoLocalizedString::localizedFormat("多选，最多选%d项", {std::to_string(most)})},
            {"voteType", 2}, {"voteNum", most}});
    }
    return configs;
}

std::shared_ptr<LumoVoteTypeViewController> LumoVoteTypeViewController::initWithArray(
    std::size_t rowCount, const Json& selectedConfig)
{
    auto screen = std::make_shared<LumoVoteTypeViewController>();
    screen->objConfigs = configsFor(rowCount);
    screen->selectedConfig = selectedConfig;
    return screen;
}

void LumoVoteTypeViewController::viewDidLoad()
{
    setShowsPushToRefresh(false);
    RefreshTableViewController::viewDidLoad();
    tableView()->setTableFooterView(std::make_shared<kit::View>(kit::Rect{}));
    // The rows are already in objConfigs, so an empty result goes to the list's success handling
    // in place of a server answer.
    successResultWithJson(Json::object(), false);
}

void LumoVoteTypeViewController::queryDataSourceIsLoadMore(bool) {}

long LumoVoteTypeViewController::numberOfRows(kit::TableView&, long) { return static_cast<long>(objConfigs.size()); }

std::shared_ptr<kit::TableViewCell> LumoVoteTypeViewController::cellForRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = table.dequeueReusableCell(kIdentifier);
    if (!cell)
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, kIdentifier);
    // A negative row turns into a huge value in this cast, so the one bounds check below catches
    // it too.
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= objConfigs.size())
        return cell;
    const foundation::JsonReader entry(objConfigs[row]);
    cell->textLabel()->setText(entry["Name"].stringValue());
    cell->textLabel()->setFont(graphics::Font::system(14));
    cell->textLabel()->setTextColor(graphics::Color::white(0.4));
    // Compares with the row number, not with the entry's own voteNum; this holds while configsFor
    // keeps index i at voteNum i + 1. A current maximum of 3 marks row 2.
    const bool marked = foundation::JsonReader(selectedConfig)["voteNum"].integerValue() == indexPath.row + 1;
    auto mark = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kMarkSide, kMarkSide});
    mark->setImage(LumoBundleImage::named(marked ? "topics_mine_pre" : "topics_mine"));
    mark->setAccessibilityIdentifier(marked ? "topics_mine_pre" : "topics_mine");
    cell->setAccessoryView(mark);
    return cell;
}

void LumoVoteTypeViewController::didSelectRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= objConfigs.size())
        return;
    // The entry is copied and the screen kept alive because the callback may change objConfigs or
    // drop the last other reference, and both are still needed until the pop.
    const Json entry = objConfigs[row];
    auto keep = shared_from_this();
    if (voteTypeVCDidPop)
        voteTypeVCDidPop(entry);
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

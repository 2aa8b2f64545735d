/*
 * Shows a fixed set of texts as a table and reports the chosen one. The table is created when the
 * view loads, with the controller as its data source and delegate; cells are built from the item
 * texts and marked by the stored index. A tap changes the marks on screen directly, without a
 * reload, and stores the index for cells built later.
 */
#include "foundations/library/LumoMySpaceMenuViewItemViewController.h"

#include "platform/kit/Screen.h"

std::shared_ptr<LumoMySpaceMenuViewItemViewController> LumoMySpaceMenuViewItemViewController::initWithMenuItem(
    std::vector<std::string> items)
{
    auto list = std::make_shared<LumoMySpaceMenuViewItemViewController>();
    list->menuItems_ = std::move(items);
    return list;
}

void LumoMySpaceMenuViewItemViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    tableView_ = std::make_shared<kit::TableView>(view()->bounds(), kit::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    // shared_from_this needs a shared owner, so the controller has to be held by a shared pointer,
    // as initWithMenuItem arranges, before its view loads.
    auto self = std::static_pointer_cast<LumoMySpaceMenuViewItemViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
}

void LumoMySpaceMenuViewItemViewController::viewDidLayoutSubviews()
{
    kit::ViewController::viewDidLayoutSubviews();
    // A layout pass before viewDidLoad has made the table finds nothing to resize.
    if (tableView_)
        tableView_->setFrame(view()->bounds());
}

long LumoMySpaceMenuViewItemViewController::numberOfRows(kit::TableView&, long) { return long(menuItems_.size()); }

std::shared_ptr<kit::TableViewCell> LumoMySpaceMenuViewItemViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= menuItems_.size())
        return nullptr;
    auto cell = LumoMySpaceMenuViewItemCell::initWithSize(
        {kit::Screen::main().bounds().width(), kRowHeight}, menuItems_[std::size_t(indexPath.row)]);
    cell->setMarked(indexPath.row == selectedItemIndex_);
    return cell;
}

std::optional<double> LumoMySpaceMenuViewItemViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return kRowHeight;
}

void LumoMySpaceMenuViewItemViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
    // Clears the marks on all visible cells, so the old choice needs no lookup.
    for (const auto& visible : table.visibleCells())
        if (auto cell = std::dynamic_pointer_cast<LumoMySpaceMenuViewItemCell>(visible))
            cell->setMarked(false);
    // While the delegate runs, selectedItemIndex() still gives the previous choice; the new one is
    // stored at the end.
    if (auto delegate = delegate_.lock())
        delegate->didSelectItemWithIndex(indexPath.row);
    if (auto cell = std::dynamic_pointer_cast<LumoMySpaceMenuViewItemCell>(table.cellForRow(indexPath)))
        cell->setMarked(true);
    selectedItemIndex_ = indexPath.row;
}

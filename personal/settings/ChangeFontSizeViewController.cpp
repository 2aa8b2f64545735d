/*
 * Lists the font size types with the stored one checked, and writes a tapped row's type straight
 * to the cache config. The cache is the only record of the selection: cellForRow reads it again
 * for each cell, so didSelectRow has only to store the type and reload to move the check. Without
 * a cache config the rows still show, but none is checked and a tap stores nothing.
 */
#include "personal/settings/ChangeFontSizeViewController.h"
#include "personal/settings/SettingsStyle.h"

#include "ui/views/UIViewFrame.h"

#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableViewCell.h"

namespace {

// Largest first.
constexpr unsigned long kFontSizeTypes[] = {4, 3, 2, 1};

// Static initialisation registers the class, so that it can be found by name.
const bool changeFontSizeViewControllerRegistered = (foundation::registerClasses<ChangeFontSizeViewController>(), true);

} // namespace

void ChangeFontSizeViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    tableView_ = std::make_shared<kit::TableView>(view()->bounds(), kit::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(kit::Autoresizing::FlexibleWidth | kit::Autoresizing::FlexibleHeight);
    tableView_->setTableFooterView(std::make_shared<kit::View>());
    tableView_->setBackgroundColor(SettingsStyle::kPageColor);
    // Needs the controller to be owned by a shared_ptr already; both pointers below share that
    // ownership.
    auto self = std::static_pointer_cast<ChangeFontSizeViewController>(shared_from_this());
    tableView_->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self, this));
    tableView_->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self, this));
    view()->addSubview(tableView_);
    // Clearing first keeps a repeated load from doubling the rows. The order of kFontSizeTypes
    // becomes the row order, so row 0 holds type 4 and row 3 holds type 1.
    fontSizeConfigs_.clear();
    for (unsigned long type : kFontSizeTypes)
        fontSizeConfigs_.push_back({type, LumoLocalCacheConfig::fontSizeNameWithFontSizeType(type)});
    tableView_->reloadData();
}

long ChangeFontSizeViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(fontSizeConfigs_.size());
}

std::optional<double> ChangeFontSizeViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return kRowHeight;
}

std::shared_ptr<kit::TableViewCell> ChangeFontSizeViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    const Row& row = fontSizeConfigs_[static_cast<std::size_t>(indexPath.row)];
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, std::string());
    cell->setFrame({0, 0, kit::Screen::main().size().width, kRowHeight});
    auto title = std::make_shared<kit::Label>();
    title->setText(row.Title);
    title->setFont(graphics::Font::system(SettingsStyle::kTextSize));
    title->setTextColor(SettingsStyle::kTitleColor);
    title->sizeToFit();
    UIViewFrame::setPosition(*title, {kTitleX, kRowHeight / 2}, {0, 0.5});
    cell->contentView()->addSubview(title);
    const auto cache = SettingsStyle::cacheConfig();
    if (cache && cache->fontSizeType() == row.Type)
        cell->setAccessoryType(kit::TableViewCellAccessoryType::Checkmark);
    return cell;
}

void ChangeFontSizeViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
    // The index is checked before it is used on the vector. A tap on row 1 stores type 3; an index
    // of 4 changes nothing.
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(fontSizeConfigs_.size()))
        return;
    if (const auto cache = SettingsStyle::cacheConfig())
        cache->setFontSizeType(fontSizeConfigs_[static_cast<std::size_t>(indexPath.row)].Type);
    table.reloadData();
}

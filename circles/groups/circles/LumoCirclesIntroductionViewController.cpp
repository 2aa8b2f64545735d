/*
 * Shows one circle record as a table of two sections with one row each. viewDidLoad builds the
 * table and registers both cell classes; after that the table asks for cells, heights and headers.
 * cellForRow and heightForRow share the same identifier choice and the same fill step, so a row is
 * measured with the content it shows. The record is read at each fill, so it has to be set before
 * the table first asks.
 */
#include "circles/groups/circles/LumoCirclesIntroductionViewController.h"

#include "circles/groups/circles/LumoCirclesDetailIntroductionCell.h"
#include "circles/groups/circles/LumoCirclesIntroductionHeaderCell.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"

#include "app/helpers/LumoLocalizedString.h"

namespace {

// Section 0 takes the header card and section 1 the description card.
const char* introductionIdentifier(long section)
{
    return section == 0 ? LumoCirclesIntroductionViewController::kHeaderIdentifier
                        : LumoCirclesIntroductionViewController::kTextIdentifier;
}

void introductionFill(kit::TableViewCell& cell, const std::shared_ptr<LumoDiscussGroupInfo>& circle)
{
    // The cell's real class decides which setInfo runs; a cell of another class is left as it is.
    if (auto* header = dynamic_cast<LumoCirclesIntroductionHeaderCell*>(&cell))
        header->setInfo(circle);
    else if (auto* text = dynamic_cast<LumoCirclesDetailIntroductionCell*>(&cell))
        text->setInfo(circle);
}

} // namespace

void LumoCirclesIntroductionViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized("圈子简介"));
    view()->setBackgroundColor(kBackgroundColor);
    tableView_ = std::make_shared<kit::TableView>(view()->bounds(), kit::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(kit::Autoresizing::FlexibleWidth | kit::Autoresizing::FlexibleHeight);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    tableView_->setBackgroundColor(kBackgroundColor);
    tableView_->registerClass<LumoCirclesIntroductionHeaderCell>(kHeaderIdentifier);
    tableView_->registerClass<LumoCirclesDetailIntroductionCell>(kTextIdentifier);
    // shared_from_this needs a controller already owned by a shared_ptr, so this step can't move
    // into the constructor.
    auto self = std::static_pointer_cast<LumoCirclesIntroductionViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
}

std::shared_ptr<kit::TableViewCell> LumoCirclesIntroductionViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = table.dequeueReusableCell(introductionIdentifier(indexPath.section), indexPath);
    if (!cell)
        return nullptr;
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    introductionFill(*cell, info);
    return cell;
}

std::optional<double> LumoCirclesIntroductionViewController::heightForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    // The cell is filled before it is measured, because its height depends on the circle's texts.
    return table.heightForCellWithIdentifier(introductionIdentifier(indexPath.section), indexPath,
        [this](kit::TableViewCell& cell) { introductionFill(cell, info); });
}

std::optional<double> LumoCirclesIntroductionViewController::heightForHeader(kit::TableView&, long section)
{
    // Nothing above the first card, one point above the second; viewForHeader uses the same two
    // heights.
    return section == 0 ? 0.0 : 1.0;
}

std::shared_ptr<kit::View> LumoCirclesIntroductionViewController::viewForHeader(kit::TableView&, long section)
{
    // The gap between the cards shows the page's grey.
    auto gap = std::make_shared<kit::View>(kit::Rect{0, 0, 0, section == 0 ? 0.0 : 1.0});
    gap->setBackgroundColor(kBackgroundColor);
    return gap;
}

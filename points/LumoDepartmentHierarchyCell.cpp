/*
 * Lays out one department row by hand from the screen width. The factory method does all the work:
 * it stores the record and the chosen flag, then derives the colours, the mark and the label frame
 * from them. Nothing updates a finished cell, so a changed choice needs a new one.
 */
#include "points/LumoDepartmentHierarchyCell.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

LumoDepartmentHierarchyCell::LumoDepartmentHierarchyCell()
    : kit::TableViewCell(kit::TableViewCellStyle::Default, "LumoDepartmentHierarchyCell")
{
}

std::shared_ptr<LumoDepartmentHierarchyCell> LumoDepartmentHierarchyCell::initWithDepartmentHierarchyInfo(
    std::shared_ptr<LumoDepartmentHierarchyInfo> info, bool isSelected)
{
    auto cell = std::make_shared<LumoDepartmentHierarchyCell>();
    // A null record becomes an empty one, so info_ can be dereferenced for the name below.
    cell->info_ = info ? std::move(info) : std::make_shared<LumoDepartmentHierarchyInfo>();
    cell->isSelected_ = isSelected;
    const double width = kit::Screen::main().size().width;
    cell->setFrame({0, 0, width, kHeight});
    cell->contentView()->setFrame({0, 0, width, kHeight});
    const graphics::Color background = isSelected ? graphics::Color::white() : kOtherRowColor;
    cell->setBackgroundColor(background);
    cell->contentView()->setBackgroundColor(background);

    cell->markImageView_
        = std::make_shared<kit::ImageView>(LumoBundleImage::named(isSelected ? kSelectedMarkName : kMarkName));
    // On a 375-point screen x = 375 - 15 - 15 = 345 and y = (50 - 15) / 2 = 17.5.
    cell->markImageView_->setFrame({width - kMargin - kMarkSide, (kHeight - kMarkSide) / 2, kMarkSide, kMarkSide});
    cell->contentView()->addSubview(cell->markImageView_);

    cell->nameLabel_ = std::make_shared<kit::Label>();
    cell->nameLabel_->setText(cell->info_->departmentName.str());
    cell->nameLabel_->setFont(graphics::Font::system(kFontSize));
    cell->nameLabel_->setTextColor(kNameColor);
    cell->nameLabel_->setLineBreakMode(graphics::LineBreakMode::TruncateTail);
    // Three margins are taken off: left of the name, between name and mark, and right of the mark.
    // At 375 points the width is 315, so the name ends at 330, 15 before the mark; longer names
    // are cut at the tail.
    cell->nameLabel_->setFrame({kMargin, 0, width - kMargin * 3 - kMarkSide, kHeight});
    cell->contentView()->addSubview(cell->nameLabel_);
    return cell;
}

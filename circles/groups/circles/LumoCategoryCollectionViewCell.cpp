/*
 * Shows a category title on a rounded tile: the constructor styles the label, setCategoryInfo
 * supplies the text and layoutSubviews sizes it to the cell.
 */
#include "circles/groups/circles/LumoCategoryCollectionViewCell.h"

#include "foundations/circles/LumoCategoryInfo.h"

#include "platform/kit/Label.h"

#include <algorithm>

LumoCategoryCollectionViewCell::LumoCategoryCollectionViewCell(std::string reuseIdentifier)
    : kit::CollectionViewCell(std::move(reuseIdentifier))
{
    label_ = std::make_shared<kit::Label>();
    label_->layer().setCornerRadius(kCornerRadius);
    label_->setClipsToBounds(true);
    label_->setTextColor(kTextColor);
    label_->setBackgroundColor(kTileColor);
    label_->setTextAlignment(kit::TextAlignment::Center);
    contentView()->addSubview(label_);
}

void LumoCategoryCollectionViewCell::setCategoryInfo(std::shared_ptr<LumoCategoryInfo> info)
{
    categoryInfo_ = std::move(info);
    // A null category clears the text, so a reused tile does not keep the old title.
    label_->setText(categoryInfo_ ? categoryInfo_->title.str() : std::string());
}

void LumoCategoryCollectionViewCell::layoutSubviews()
{
    kit::CollectionViewCell::layoutSubviews();
    const kit::Rect bounds = contentView()->bounds();
    // Insets count on both sides: 80 by 40 gives a label of 72 by 32. A cell narrower than 8 would
    // give a negative width, hence the floor of 0.
    label_->setFrame({kInset, kInset, std::max(0.0, bounds.width() - 2 * kInset),
        std::max(0.0, bounds.height() - 2 * kInset)});
}

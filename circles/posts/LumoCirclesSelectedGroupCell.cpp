/*
 * Shows a circle as an icon, a name and a cover that carries the chosen state. The constructor
 * stacks the three views, setInfo fills them from the circle, and layoutSubviews sizes and rounds
 * them from the cell's bounds. The choice is read from the circle's hasSelect when setInfo runs,
 * so a later change of that flag shows only after another setInfo.
 */
#include "circles/posts/LumoCirclesSelectedGroupCell.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"

namespace {

constexpr graphics::Color kNameColor = graphics::Color::rgb(102, 102, 102);

} // namespace

LumoCirclesSelectedGroupCell::LumoCirclesSelectedGroupCell(std::string reuseIdentifier)
    : kit::CollectionViewCell(std::move(reuseIdentifier))
{
    iconView_ = std::make_shared<kit::ImageView>(kit::Rect{});
    iconView_->setClipsToBounds(true);
    contentView()->addSubview(iconView_);
    nameLabel_ = std::make_shared<kit::Label>(kit::Rect{});
    nameLabel_->setFont(graphics::Font::system(9));
    nameLabel_->setTextColor(kNameColor);
    nameLabel_->setTextAlignment(kit::TextAlignment::Center);
    contentView()->addSubview(nameLabel_);
    // Added last, so the cover lies above the icon.
    coverView_ = std::make_shared<kit::ImageView>(kit::Rect{});
    coverView_->setClipsToBounds(true);
    contentView()->addSubview(coverView_);
}

void LumoCirclesSelectedGroupCell::setInfo(const std::shared_ptr<LumoDiscussGroupInfo>& info)
{
    info_ = info;
    // A null circle is stored, but the views are left as they were.
    if (!info)
        return;
    UIImageViewUrlString::setImageWithUrlString(*iconView_, info->iconURL, LumoBundleImage::named(kPlaceholderImageName));
    nameLabel_->setText(info->name.str());
    // Both branches set image and background, so a reused cell drops the tick of the circle it
    // showed before.
    if (info->hasSelect) {
        coverView_->setImage(LumoBundleImage::named(kTickImageName));
        coverView_->setBackgroundColor(graphics::Color::black().withAlpha(0.5));
    } else {
        coverView_->setImage(graphics::Image());
        coverView_->setBackgroundColor(graphics::Color::clear());
    }
    setNeedsLayout();
}

void LumoCirclesSelectedGroupCell::layoutSubviews()
{
    kit::CollectionViewCell::layoutSubviews();
    const double width = bounds().width();
    // The icon is a square as wide as the cell, and half its width as radius makes it round. At
    // width 50 the radius is 25, and the cover of 41 starts at (50 - 41) / 2 = 4.5, with the same
    // top as the icon.
    iconView_->setFrame({0, kIconTop, width, width});
    iconView_->layer().setCornerRadius(width / 2);
    coverView_->setFrame({(width - kCoverSide) / 2, kIconTop, kCoverSide, kCoverSide});
    coverView_->layer().setCornerRadius(kCoverSide / 2);
    nameLabel_->setFrame({0, bounds().height() - kNameHeight, width, kNameHeight});
}

/*
 * Builds a list row once from a mark and a name, then refills it through setInfo and places both
 * views in layoutSubviews. The mark's image decides its own size and where the name starts, so
 * setInfo asks for a new layout after changing it.
 */
#include "circles/posts/LumoCirclesSelectGtorpCell.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Font.h"

#include <algorithm>

LumoCirclesSelectGtorpCell::LumoCirclesSelectGtorpCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    markImageView_ = std::make_shared<kit::ImageView>();
    nameLabel_ = std::make_shared<kit::Label>();
    nameLabel_->setFont(graphics::Font::system(kNameFontSize));
    nameLabel_->setTextColor(kNameColor);
    contentView()->addSubview(markImageView_);
    contentView()->addSubview(nameLabel_);
    // An empty circle stands in until the first setInfo, so info() is not null on a new row.
    info_ = std::make_shared<LumoDiscussGroupInfo>();
}

void LumoCirclesSelectGtorpCell::setInfo(std::shared_ptr<LumoDiscussGroupInfo> info, bool chosen)
{
    // Null becomes a blank circle, which keeps the name read below valid.
    info_ = info ? std::move(info) : std::make_shared<LumoDiscussGroupInfo>();
    chosen_ = chosen;
    markImageView_->setImage(LumoBundleImage::named(chosen ? kChosenMarkImageName : kMarkImageName));
    nameLabel_->setText(info_->name.str());
    setNeedsLayout();
}

void LumoCirclesSelectGtorpCell::layoutSubviews()
{
    kit::TableViewCell::layoutSubviews();
    const kit::Rect content = contentView()->bounds();
    const kit::Size mark = markImageView_->image().isNull() ? kit::Size{} : markImageView_->image().size();
    markImageView_->setFrame({kMargin, (content.height() - mark.height) / 2, mark.width, mark.height});
    // With a mark 20 wide in a row of 320, the name starts at 15 + 20 + 15 = 50 and is 320 - 50 -
    // 15 = 255 wide. Without an image it starts at 30. The max keeps a very narrow row from giving
    // a negative width.
    const double nameX = kMargin + mark.width + kMargin;
    nameLabel_->setFrame({nameX, 0, std::max(0.0, content.width() - nameX - kMargin), content.height()});
}

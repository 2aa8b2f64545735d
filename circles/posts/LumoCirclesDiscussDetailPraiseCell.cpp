/*
 * Lays out the row once in the constructor and leaves only the picture and the text to setData, so
 * a cell shows nothing of a user until setData has run.
 */
#include "circles/posts/LumoCirclesDiscussDetailPraiseCell.h"

#include "app/common/LumoCommonMethod.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

LumoCirclesDiscussDetailPraiseCell::LumoCirclesDiscussDetailPraiseCell()
    : kit::TableViewCell(kit::TableViewCellStyle::Default, "LumoCirclesDiscussDetailPraiseCell")
{
    const double width = kit::Screen::main().size().width;
    setFrame({0, 0, width, kHeight});
    setBackgroundColor(graphics::Color::white());
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);

    headImageView_ = std::make_shared<kit::ImageView>(
        kit::Rect{kAvatarLeft, (kHeight - kAvatarSide) / 2, kAvatarSide, kAvatarSide});
    // Half the side, 45 / 2 = 22.5, turns the square into a circle; the clipping set below cuts
    // the picture to it.
    headImageView_->layer().setCornerRadius(kAvatarSide / 2);
    headImageView_->setClipsToBounds(true);
    headImageView_->layer().setBorderWidth(0.5);
    headImageView_->layer().setBorderColor(kLineColor);
    contentView()->addSubview(headImageView_);

    // The label starts at 20 + 45 + 15 = 80 and is 95 narrower than the screen, which leaves 15
    // points free on the right.
    nameLabel_ = std::make_shared<kit::Label>(kit::Rect{
        kAvatarLeft + kAvatarSide + kNameGap, (kHeight - kNameHeight) / 2, width - 95, kNameHeight});
    nameLabel_->setFont(graphics::Font::system(kNameFontSize));
    nameLabel_->setTextColor(kNameColor);
    contentView()->addSubview(nameLabel_);

    auto line = std::make_shared<kit::View>(kit::Rect{0, kHeight - 1, width, 1});
    line->setBackgroundColor(kLineColor);
    contentView()->addSubview(line);
}

void LumoCirclesDiscussDetailPraiseCell::setData(const LumoCirclesDiscussDetailPraiseInfo& record)
{
    // The picture chosen by gender goes along with the address.
    UIImageViewUrlString::setImageWithUrlString(
        *headImageView_, record.avatarUrl, LumoCommonMethod::returnSexHead(record.gender));
    nameLabel_->setText(record.nickName.str());
}

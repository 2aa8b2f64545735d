#include "training/LumoManageClassMembersCell.h"

#include "app/common/LumoCommonMethod.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

namespace {

std::shared_ptr<kit::Label> memberLabel(const kit::Rect& frame, const std::string& text, const graphics::Font& font,
    graphics::Color color)
{
    auto label = std::make_shared<kit::Label>(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(kit::TextAlignment::Left);
    return label;
}

} // namespace

LumoManageClassMembersCell::LumoManageClassMembersCell() : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

std::shared_ptr<LumoManageClassMembersCell> LumoManageClassMembersCell::initWithMemberInfo(
    std::shared_ptr<LumoManageClassMemberInfo> info)
{
    auto cell = std::make_shared<LumoManageClassMembersCell>();
    cell->memberInfo_ = info ? std::move(info) : std::make_shared<LumoManageClassMemberInfo>();
    cell->layout();
    return cell;
}

void LumoManageClassMembersCell::layout()
{
    const double width = kit::Screen::main().size().width;
    const double centre = kHeight / 2;
    setFrame({0, 0, width, kHeight});
    kit::View& host = contentView() ? *contentView() : static_cast<kit::View&>(*this);

    headImageView_ = std::make_shared<kit::ImageView>(
        kit::Rect{kAvatarLeft, centre - kAvatarSide / 2, kAvatarSide, kAvatarSide});
    headImageView_->layer().setCornerRadius(kAvatarSide / 2);
    headImageView_->layer().setBorderWidth(0.5);
    headImageView_->layer().setBorderColor(kAvatarColor);
    headImageView_->setBackgroundColor(kAvatarColor);
    headImageView_->setClipsToBounds(true);
    UIImageViewUrlString::setImageWithUrlString(
        *headImageView_, memberInfo_->headUrlString, LumoCommonMethod::returnSexHead(memberInfo_->sex));
    host.addSubview(headImageView_);

    nameLabel_ = memberLabel({kTextLeft, centre - kLabelGap - kLabelSize.height, kLabelSize.width, kLabelSize.height},
        memberInfo_->userName.str(), graphics::Font::boldSystem(14), kNameColor);
    host.addSubview(nameLabel_);
    companyLabel_ = memberLabel({kTextLeft, centre + kLabelGap, kLabelSize.width, kLabelSize.height},
        memberInfo_->company.str(), graphics::Font::system(10), kCompanyColor);
    host.addSubview(companyLabel_);

    lineView_ = LumoLineView::initWithSize({width - kTextLeft, kLineHeight}, kLineColor);
    lineView_->setFrame({kTextLeft, kHeight - kLineHeight, width - kTextLeft, kLineHeight});
    host.addSubview(lineView_);
}

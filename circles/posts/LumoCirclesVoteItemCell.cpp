/*
 * Runs an option row whose kind decides its icon and whether its text can be edited. The text
 * field is made on first use, by whichever of setVoteItemType, layoutSubviews or an outside caller
 * asks first, with the row as its delegate. Return ends the editing, and the end of editing passes
 * the field to the callback.
 */
#include "circles/posts/LumoCirclesVoteItemCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/LumoKitStyle.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"

LumoCirclesVoteItemCell::LumoCirclesVoteItemCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    button_ = std::make_shared<kit::ImageView>(kit::Rect{kIconLeft, kIconTop, kIconSide, kIconSide});
    button_->setUserInteractionEnabled(false);
    contentView()->addSubview(button_);
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

const std::shared_ptr<LumoVoteTextField>& LumoCirclesVoteItemCell::textField()
{
    // The field cannot be made in the constructor: shared_from_this works only once a shared
    // pointer owns the row.
    if (!textField_) {
        textField_ = std::make_shared<LumoVoteTextField>(kit::Rect{});
        textField_->setFont(graphics::Font::system(14));
        // "14 pt grey text": the dark grey of typed texts, apart from the placeholders.
        textField_->setTextColor(LumoKitStyle::kTitleTextColor);
        textField_->setDelegate(std::dynamic_pointer_cast<kit::TextFieldDelegate>(shared_from_this()));
        contentView()->addSubview(textField_);
    }
    return textField_;
}

void LumoCirclesVoteItemCell::setVoteItemType(unsigned long type)
{
    voteItemType_ = type;
    button_->setImage(type == kAdd ? LumoBundleImage::named("circle_icon_vote_add")
            : type == kRemovable   ? LumoBundleImage::named("circle_icon_vote_sub")
                                   : graphics::Image());
    // Set for each kind, so a reused add row becomes editable again when it turns into an option.
    textField()->setEnabled(type != kAdd);
    textField()->setUserInteractionEnabled(type != kAdd);
}

void LumoCirclesVoteItemCell::textFieldDidEndEditing(kit::TextField& field)
{
    if (textFieldEndEditCallBack)
        textFieldEndEditCallBack(static_cast<LumoVoteTextField&>(field));
}

bool LumoCirclesVoteItemCell::textFieldShouldReturn(kit::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void LumoCirclesVoteItemCell::layoutSubviews()
{
    kit::TableViewCell::layoutSubviews();
    // The icon ends at 15 + 20 = 35, so the field starts at 45; in a row of 320 it is 320 - 10 -
    // 45 = 265 wide. Below 55 the width stays at 0.
    const double left = button_->frame().maxX() + 10;
    textField()->setFrame({left, 0, std::max(0.0, bounds().width() - 10 - left), bounds().height()});
}

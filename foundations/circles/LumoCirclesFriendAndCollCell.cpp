/*
 * Builds one row's views once, places them on layout and refills them from the member on request.
 * Storing a member changes nothing on screen until cellWithData runs. A tap passes on the index
 * and section stored in the cell, so the list has to set both again whenever it reuses the cell
 * for another row.
 */
#include "foundations/circles/LumoCirclesFriendAndCollCell.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/session/LumoCreatorInfo.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

namespace {

constexpr graphics::Color kFriendNameColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kFriendRealNameColor = graphics::Color::rgb(153, 153, 153);
constexpr graphics::Color kFriendLineColor = graphics::Color::rgb(238, 238, 238);
constexpr double kFriendNameTop = 10;
constexpr double kFriendNameGap = 5;

std::shared_ptr<kit::Label> friendLineLabel(double points, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(points));
    label->setTextColor(color);
    label->setNumberOfLines(1);
    label->setLineBreakMode(graphics::LineBreakMode::TruncateTail);
    return label;
}

} // namespace

LumoCirclesFriendAndCollCell::LumoCirclesFriendAndCollCell(const std::string& reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    headImageView_ = std::make_shared<kit::ImageView>();
    // Half of 38 gives a radius of 19, which makes the square view a circle; the clipping below
    // cuts the image to that shape.
    headImageView_->layer().setCornerRadius(kAvatarSize / 2);
    headImageView_->setClipsToBounds(true);
    contentView()->addSubview(headImageView_);

    nameLabel_ = friendLineLabel(16, kFriendNameColor);
    contentView()->addSubview(nameLabel_);
    realNameLabel_ = friendLineLabel(12, kFriendRealNameColor);
    contentView()->addSubview(realNameLabel_);

    // The width chosen here lasts: layoutSubviews moves the line to the bottom edge but reuses its
    // current width.
    lineView_ = LumoLineView::initWithSize({kit::Screen::main().size().width, 1}, kFriendLineColor);
    contentView()->addSubview(lineView_);

    selectBtn_ = std::make_shared<kit::Button>(kit::Button::Type::Custom);
    selectBtn_->setImage(LumoBundleImage::named(kUnselectedImageName));
    // The cell owns its button, so it outlives every tap the button sends.
    selectBtn_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { selectTapped(); }, this);
    contentView()->addSubview(selectBtn_);
}

void LumoCirclesFriendAndCollCell::layoutSubviews()
{
    kit::TableViewCell::layoutSubviews();
    // Within the content view, which ends before the table's index strip.
    const double width = contentView()->bounds().width();
    const double height = bounds().height();
    // Centres the avatar vertically: in a row 60 high it starts at (60 - 38) / 2 = 11, and the
    // tick below at (60 - 20) / 2 = 20.
    headImageView_->setFrame({kMargin, (height - kAvatarSize) / 2, kAvatarSize, kAvatarSize});
    const double tickX = width - kMargin - kTickSize;
    selectBtn_->setFrame({tickX, (height - kTickSize) / 2, kTickSize, kTickSize});
    const double left = kMargin + kAvatarSize + kMargin;
    // The names fill the space between avatar and tick, less a gap of 5. For a content width of
    // 320, tickX is 290 and left is 58, so the labels get 227. The lower bound of 0 prevents a
    // negative width in a very narrow cell.
    const double labelWidth = std::max(0.0, tickX - 5 - left);
    const double nameHeight = nameLabel_->font().lineHeight();
    nameLabel_->setFrame({left, kFriendNameTop, labelWidth, nameHeight});
    realNameLabel_->setFrame({left, kFriendNameTop + nameHeight + kFriendNameGap, labelWidth, realNameLabel_->font().lineHeight()});
    lineView_->setFrame({0, height - 1, lineView_->frame().width(), 1});
}

void LumoCirclesFriendAndCollCell::cellWithData()
{
    if (!creatorInfo_)
        return;
    const LumoCreatorInfo& info = *creatorInfo_;
    UIImageViewUrlString::setImageWithUrlString(
        *headImageView_, info.avasterURL, LumoCommonMethod::returnSexHead(info.sex));
    nameLabel_->setText(info.nickName.str());
    realNameLabel_->setText(info.realName.str());
    // Sets an image in both cases, so a reused cell loses the tick of the member it showed before.
    selectBtn_->setImage(LumoBundleImage::named(info.isSelected ? kSelectedImageName : kUnselectedImageName));
}

void LumoCirclesFriendAndCollCell::selectTapped()
{
    // The tick image is not changed here; it follows the member's mark the next time cellWithData
    // runs. With the delegate gone, the tap does nothing.
    if (auto d = delegate())
        d->lumoCirclesFriAndColl(*this, *selectBtn_, index_, section_);
}

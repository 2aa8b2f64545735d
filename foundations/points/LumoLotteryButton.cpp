/*
 * Makes a board cell whose two rectangles are worked out once in the constructor from the size and
 * the award's type. The button's own layout gets them through the two overridden rectangle
 * methods, while the separate picture view has its frame set from the same field on each layout
 * pass.
 */
#include "foundations/points/LumoLotteryButton.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"

#include <utility>

namespace {

constexpr graphics::Color kLotteryButtonTitleBackground = graphics::Color::rgb(251, 91, 91);

} // namespace

LumoLotteryButton::LumoLotteryButton(kit::Size size, std::shared_ptr<LumoActivityManagerItemInfo> award)
    : kit::Button(kit::Rect{kit::Point{0, 0}, size}), info(std::move(award))
{
    const double width = size.width;
    const double height = size.height;
    const bool pictureOnly = info && info->groupType == kPictureOnlyType;
    // For a cell of 80 x 90, type 3 gives a picture of 76 x 86 and a title of no height, so the
    // name set below takes no room. Otherwise the picture is 76 x 80, ending at 82, and the strip
    // starts at 90 - 16 = 74, covering its last 8 points.
    if (pictureOnly) {
        imageRect = {2, 2, width - 4, height - 4};
        titleLabelRect = {0, height, width, 0};
    } else {
        imageRect = {2, 2, width - 4, width};
        titleLabelRect = {0, height - kTitleStripHeight, width, kTitleStripHeight};
    }

    // Both states carry the same frame picture, so selecting a cell does not by itself change its
    // look.
    setBackgroundImage(LumoBundleImage::named(kCellImageName), kit::ControlStates::Normal);
    setBackgroundImage(LumoBundleImage::named(kCellImageName), kit::ControlStates::Selected);
    layer().setCornerRadius(kCornerRadius);
    setClipsToBounds(true);

    // The picture loads into a view of its own: the button's image view shows the state's image.
    pictureView_ = std::make_shared<kit::ImageView>(imageRect);
    pictureView_->layer().setCornerRadius(kCornerRadius);
    pictureView_->setClipsToBounds(true);
    // Lets touches on the picture reach the button beneath it.
    pictureView_->setUserInteractionEnabled(false);
    addSubview(pictureView_);
    if (info) {
        UIImageViewUrlString::setImageWithUrlString(
            *pictureView_, info->productSmallImg, LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
        setTitle(info->productName.str(), kit::ControlStates::Normal);
    } else {
        UIImageViewUrlString::setImageWithUrlString(
            *pictureView_, foundation::Text(""), LumoBundleImage::named(kPlaceholderPictureName));
    }

    titleLabel()->setBackgroundColor(kLotteryButtonTitleBackground);
    titleLabel()->setFont(graphics::Font::system(12));
    // Zero removes the line limit, so a long name wraps.
    titleLabel()->setNumberOfLines(0);
    titleLabel()->setTextAlignment(kit::TextAlignment::Center);
}

std::shared_ptr<LumoLotteryButton> LumoLotteryButton::initWithSize(
    kit::Size size, std::shared_ptr<LumoActivityManagerItemInfo> info)
{
    return std::make_shared<LumoLotteryButton>(size, std::move(info));
}

kit::Rect LumoLotteryButton::imageRectForContentRect(const kit::Rect&) const
{
    return imageRect;
}

kit::Rect LumoLotteryButton::titleRectForContentRect(const kit::Rect&) const
{
    return titleLabelRect;
}

void LumoLotteryButton::layoutSubviews()
{
    kit::Button::layoutSubviews();
    // The rectangle is a public field; setting the frame again here carries a changed value to the
    // picture at the next layout.
    pictureView_->setFrame(imageRect);
    // The title strip lies over the picture.
    bringSubviewToFront(titleLabel().get());
}

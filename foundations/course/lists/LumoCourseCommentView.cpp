/*
 * Builds small strips that set a text and a picture side by side. Each builder measures its label
 * first, because the fitted text size decides the vertical centring and the total width. The
 * number form puts the icon after the text, the address form puts the picture before it. The price
 * form looks up the coin address, turns the price into text and hands both to the address form.
 */
#include "foundations/course/lists/LumoCourseCommentView.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"

#include <cstdio>
#include <string>

namespace {

constexpr graphics::Color kNumberColor = graphics::Color::rgb(102, 102, 102);
constexpr graphics::Color kPriceColor = graphics::Color::rgb(225, 177, 34);

} // namespace

LumoCourseCommentView::LumoCourseCommentView() : kit::View(kit::Rect{0, 0, 0, kHeight}) {}

std::shared_ptr<LumoCourseCommentView> LumoCourseCommentView::initWithWithNumber(long long number)
{
    return initWithWithNumber(number, kDefaultImageName);
}

std::shared_ptr<LumoCourseCommentView> LumoCourseCommentView::initWithWithNumber(
    long long number, std::string_view imageName)
{
    auto view = std::make_shared<LumoCourseCommentView>();
    auto label = UILabelResize::initResizeLabelWithText(
        std::to_string(number), kMaxTextWidth, graphics::Font::system(12), false);
    label->setTextColor(kNumberColor);
    const kit::Size textSize = label->frame().size;
    // Centred by the measured height: a text 14 high starts at (20 - 14) / 2 = 3.
    label->setFrame({0, (kHeight - textSize.height) / 2, textSize.width, textSize.height});
    auto icon = std::make_shared<kit::ImageView>(
        kit::Rect{textSize.width + kGap, (kHeight - kIconSize) / 2 + 1, kIconSize, kIconSize});
    if (!imageName.empty())
        icon->setImage(LumoBundleImage::named(imageName));
    view->addSubview(label);
    view->addSubview(icon);
    view->label_ = std::move(label);
    view->imageView_ = std::move(icon);
    // The final width is known only now; a text 14 wide gives 14 + 3 + 20 = 37.
    view->setFrame({0, 0, textSize.width + kGap + kIconSize, kHeight});
    return view;
}

std::shared_ptr<LumoCourseCommentView> LumoCourseCommentView::initWithWithImageName(
    const foundation::Text& imageUrl, std::string_view text)
{
    auto view = std::make_shared<LumoCourseCommentView>();
    // The extra 1 lowers the picture slightly below centre: (20 - 17) / 2 + 1 = 2.5, so it ends at
    // 19.5.
    auto picture = std::make_shared<kit::ImageView>(
        kit::Rect{0, (kHeight - kPictureHeight) / 2 + 1, kPictureWidth, kPictureHeight});
    UIImageViewUrlString::setImageWithUrlString(
        *picture, imageUrl, LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
    auto label = UILabelResize::initResizeLabelWithText(text, kMaxTextWidth, graphics::Font::system(14), false);
    label->setTextColor(kPriceColor);
    const kit::Size textSize = label->frame().size;
    label->setFrame({kPictureWidth + kGap, (kHeight - textSize.height) / 2, textSize.width, textSize.height});
    view->addSubview(picture);
    view->addSubview(label);
    view->label_ = std::move(label);
    view->imageView_ = std::move(picture);
    view->setFrame({0, 0, kPictureWidth + kGap + textSize.width, kHeight});
    return view;
}

std::shared_ptr<LumoCourseCommentView> LumoCourseCommentView::priceViewWithPrice(double price)
{
    // Stays empty when there is no first page or organisation configuration; the price text is
    // built all the same.
    foundation::Text coinIcon;
    if (auto firstPage = LumoConfig::sharedConfig().firstPageConfig(); firstPage && firstPage->orgConfig)
        coinIcon = firstPage->orgConfig->coinIcon;
    char text[48];
    // Rounds to a whole number, so 12.6 becomes "13"; snprintf cuts anything longer than 47
    // characters to fit the buffer.
    std::snprintf(text, sizeof text, "%.0f", price);
    return initWithWithImageName(coinIcon, text);
}

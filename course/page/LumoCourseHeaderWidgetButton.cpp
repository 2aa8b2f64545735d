/*
 * Shows one icon-and-title shortcut: the constructor styles the title, the two rect overrides
 * place icon and title from the button's own bounds, and setImageUrl runs one picture load at a
 * time, held in imageLoad_ so that the next address or the destructor can cancel it.
 */
#include "course/page/LumoCourseHeaderWidgetButton.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"

#include "platform/kit/Label.h"
#include "platform/net/ImageLoader.h"

LumoCourseHeaderWidgetButton::LumoCourseHeaderWidgetButton(kit::Size size)
    : kit::Button(kit::Rect{0, 0, size.width, size.height})
{
    titleLabel()->setFont(graphics::Font::system(kTitleFontSize));
    titleLabel()->setTextAlignment(kit::TextAlignment::Center);
    setTitleColor(kTitleColor);
}

LumoCourseHeaderWidgetButton::~LumoCourseHeaderWidgetButton()
{
    if (imageLoad_)
        imageLoad_->cancel();
}

void LumoCourseHeaderWidgetButton::setImageUrl(const foundation::Text& url)
{
    // Cancelling first keeps a late picture of the earlier address from replacing the new one.
    if (imageLoad_)
        imageLoad_->cancel();
    imageLoad_.reset();
    const auto placeholder = LumoBundleImage::named("image_placeholder");
    const std::string address = LumoCommonMethod::sourceUrlWithString(foundation::Value(url));
    if (url.str().empty()) {
        setImage(placeholder);
        return;
    }
    // shared_from_this needs a button owned by a shared_ptr, as initWithSize makes it; the weak
    // pointer lets the button go while its picture loads.
    std::weak_ptr<LumoCourseHeaderWidgetButton> weak =
        std::static_pointer_cast<LumoCourseHeaderWidgetButton>(shared_from_this());
    imageLoad_ = net::ImageLoader::shared().loadInto(
        address, placeholder,
        [weak](const graphics::Image& image) {
            if (auto button = weak.lock())
                button->setImage(image);
        },
        net::ImageLoader::Options{});
}

kit::Rect LumoCourseHeaderWidgetButton::imageRectForContentRect(const kit::Rect&) const
{
    const kit::Size size = bounds().size;
    return {(size.width - kImageSide) / 2, (size.height - kImageAndTitleHeight) / 2, kImageSide, kImageSide};
}

kit::Rect LumoCourseHeaderWidgetButton::titleRectForContentRect(const kit::Rect&) const
{
    const kit::Size size = bounds().size;
    // The title ends where the centred pair ends, which leaves 72 - 48 - 14 = 10 points between
    // icon and title.
    return {0, (size.height + kImageAndTitleHeight) / 2 - kTitleHeight, size.width, kTitleHeight};
}

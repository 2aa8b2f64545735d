/*
 * Fills an image view from a browser photo. Both constructors run setUp for the display settings,
 * and setPhoto then either starts a load, if the photo has an address, or shows a picture already
 * at hand.
 */
#include "media/photos/LumoPhotoBrowserImageView.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/net/ImageLoader.h"

LumoPhotoBrowserImageView::LumoPhotoBrowserImageView() { setUp(); }

LumoPhotoBrowserImageView::LumoPhotoBrowserImageView(const kit::Rect& frame) : kit::ImageView(frame) { setUp(); }

std::shared_ptr<LumoPhotoBrowserImageView> LumoPhotoBrowserImageView::initWithSize(kit::Size size)
{
    return std::make_shared<LumoPhotoBrowserImageView>(kit::Rect{{0, 0}, size});
}

void LumoPhotoBrowserImageView::setUp()
{
    setContentMode(kit::ContentMode::ScaleAspectFit);
    setClipsToBounds(true);
    setUserInteractionEnabled(true);
}

void LumoPhotoBrowserImageView::setPhoto(std::shared_ptr<LumoPhotoBrowserPhoto> photo)
{
    photo_ = std::move(photo);
    // A null photo is stored, but the picture shown before stays in place.
    if (!photo_)
        return;
    if (!photo_->photoURL().empty()) {
        net::ImageLoader::Options options;
        options.retryFailed = true;
        // The view may go before the picture arrives: the load then shows nothing.
        auto show = [weak = std::weak_ptr<kit::View>(weak_from_this()), raw = this](const graphics::Image& image) {
            if (weak.lock())
                raw->setImage(image);
        };
        net::ImageLoader::shared().loadInto(
            photo_->photoURL(), LumoBundleImage::named(kPlaceholderImageName), std::move(show), options);
        return;
    }
    // A library photo shows the record's `photo` directly, as photoImage() would read the original
    // picture and keep it in memory.
    setImage(photo_->asset() ? photo_->asset()->photo : photo_->photoImage());
}

/*
 * Spins a picture by animating its layer, and keeps a flag that tells whether it is running.
 */
#include "ui/refresh/LumoActivityIndicatorView.h"

#include "app/helpers/LumoBundleImage.h"

#include <numbers>

LumoActivityIndicatorView::LumoActivityIndicatorView() : kit::View(kit::Rect{0, 0, kSize, kSize})
{
    imageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kImageSize, kImageSize});
    imageView_->setImage(LumoBundleImage::named("windmill"));
    // The centre is 12.5, which leaves a margin of 2.5 points on each side of the picture.
    imageView_->setCenter({kSize / 2, kSize / 2});
    addSubview(imageView_);
}

void LumoActivityIndicatorView::startAnimating()
{
    animating_ = true;
    setHidden(false);
    // Half a turn per period, added up on every repeat: it keeps turning.
    kit::LayerAnimation spin;
    spin.keyPath = "transform";
    spin.fromValue = 0;
    spin.toValue = std::numbers::pi;
    spin.duration = kHalfTurnDuration;
    spin.cumulative = true;
    // At 0.5 s a repeat this lasts about 34 years, so in practice only stopAnimating ends it.
    spin.repeatCount = 2147483648.0F;
    imageView_->layer().addAnimation(spin);
}

void LumoActivityIndicatorView::stopAnimating()
{
    animating_ = false;
    if (hidesWhenStopped_)
        setHidden(true);
    imageView_->layer().removeAllAnimations();
}

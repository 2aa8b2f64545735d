/*
 * Builds a photo cell from two stacked image views, the picture below and the mark above, and
 * keeps the marked flag apart from the mark's image. chooseSeletedState changes the flag, selected
 * changes the image, and updateNeeded and setMarked do both. The animation changes the mark's
 * transform, which layoutSubviews checks before it places the mark.
 */
#include "media/pickers/CustomPhotosCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/controls/NSObjectCreateControls.h"

#include "platform/foundation/loop/WeakBind.h"

#include <functional>

CustomPhotosCell::CustomPhotosCell(std::string reuseIdentifier) : kit::CollectionViewCell(std::move(reuseIdentifier))
{
    auto& content = *contentView();
    imageView_ = NSObjectCreateControls::createImgWithImage({}, {}, true, kit::ContentMode::ScaleAspectFill);
    content.addSubview(imageView_);
    const auto mark = LumoBundleImage::named(kMarkImageName);
    selectImageView_ = NSObjectCreateControls::createImgWithImage(mark, mark, true, kit::ContentMode::ScaleToFill);
    content.addSubview(selectImageView_);
    layoutSubviews();
}

// For a 100 pt square cell at the origin the mark's frame starts at x = 100 - 22 - 2 = 76, y = 2.
// A scaled mark is left alone, because setting a frame under a transform would give the view a
// wrong size.
void CustomPhotosCell::layoutSubviews()
{
    kit::CollectionViewCell::layoutSubviews();
    const kit::Rect content = contentView()->frame();
    imageView_->setFrame(contentView()->bounds());
    // The top right corner of the square cell.
    if (selectImageView_->transform().isIdentity())
        selectImageView_->setFrame({content.maxY() - kMarkSize - 2, 2, kMarkSize, kMarkSize});
}

void CustomPhotosCell::setPhotoImage(const graphics::Image& image)
{
    if (!imageView_ || image.isNull())
        return;
    object_ = image;
    imageView_->setImage(image);
    imageView_->setHighlightedImage(image);
}

void CustomPhotosCell::selected(bool selected)
{
    const auto mark = LumoBundleImage::named(selected ? kMarkedImageName : kMarkImageName);
    selectImageView_->setImage(mark);
    selectImageView_->setHighlightedImage(mark);
}

bool CustomPhotosCell::chooseSeletedState()
{
    isZoomIn_ = !isZoomIn_;
    return isZoomIn_;
}

bool CustomPhotosCell::updateNeeded()
{
    const bool marked = chooseSeletedState();
    selected(marked);
    return marked;
}

void CustomPhotosCell::setMarked(bool marked)
{
    isZoomIn_ = marked;
    selected(marked);
}

void CustomPhotosCell::transformsAnimation()
{
    const double d = duration();
    auto mark = selectImageView_;
    auto scaleTo = [mark](double scale) { mark->setTransform(kit::Transform::scale(scale, scale)); };
    // The flag flips when the last step ends, not when the animation starts. The weak binding lets
    // the cell go away meanwhile, while the closures hold the mark itself.
    const std::function<void(bool)> flip =
        foundation::bindWeak(weak_from_this(), [this](bool) { chooseSeletedState(); });
    // A marked cell swells to 1.2 in 0.2 s, then shrinks to 0.2 in 0.4 s and ends at scale 0.
    if (isZoomIn_) {
        kit::View::animate(d / 2, [scaleTo] { scaleTo(1.2); },
            [d, scaleTo, flip, mark](bool) {
                kit::View::animate(d, [scaleTo] { scaleTo(0.2); },
                    [mark, flip](bool finished) {
                        mark->setTransform(kit::Transform::scale(0, 0));
                        flip(finished);
                    });
            });
        return;
    }
    kit::View::animate(d, [scaleTo] { scaleTo(1.2); },
        [d, scaleTo, flip](bool) { kit::View::animate(d / 2, [scaleTo] { scaleTo(1); }, flip); });
}

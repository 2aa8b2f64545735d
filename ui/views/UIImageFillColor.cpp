/*
 * Makes small helper images: fills, crops and a dimming mask with a hole. Both square crops go
 * through centredSquare, which uses just the size of the rectangle, while getImage crops by the
 * rectangle as given.
 */
#include "ui/views/UIImageFillColor.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Screen.h"

#include <algorithm>

namespace {

// A 300 x 200 rectangle gives (50, 0, 200, 200), and 200 x 300 gives (0, 50, 200, 200). Equal
// sides give the whole square from (0, 0).
graphics::Rect centredSquare(const graphics::Rect& rect)
{
    const double width = rect.width();
    const double height = rect.height();
    const double side = std::min(width, height);
    if (width > height)
        return {(width - height) / 2, 0, side, side};
    return {0, (height - width) / 2, side, side};
}

} // namespace

graphics::Image UIImageFillColor::imageWithFillColor(graphics::Color color) { return graphics::Image::filled(color); }

graphics::Image UIImageFillColor::getPartOfImage(const graphics::Image& image, const graphics::Rect& rect)
{
    return image.cropped(centredSquare(rect));
}

graphics::Image UIImageFillColor::getImage(const graphics::Image& image, const graphics::Rect& rect)
{
    return image.cropped(rect);
}

graphics::Image UIImageFillColor::getSubImage(const graphics::Image& image, const graphics::Rect& rect)
{
    return getPartOfImage(image, rect);
}

graphics::Image UIImageFillColor::drawQRCodeBackgroundImageWithReferenceRect(
    const graphics::Rect& referenceRect, const graphics::Rect& cropRect, double alpha)
{
    graphics::BitmapContext context(referenceRect.size, 1);
    const graphics::Size screen = kit::Screen::main().size();
    context.setFillColor({0.27, 0.27, 0.27, alpha});
    context.fillRect({0, 0, screen.width, screen.height});
    // Clearing follows the fill, or the fill would cover the hole. With the reference at (0, 64),
    // a crop at (60, 164) is cleared at (60, 100) in the image.
    context.clearRect(cropRect.offsetBy(-referenceRect.x(), -referenceRect.y()));
    return context.makeImage();
}

#pragma once

// One-colour images (how button and bar backgrounds are coloured), square and rectangular
// crops, and the dimmed frame around the QR scanner's window. Crops work on the image's pixel
// grid; a crop outside the image gives what lies inside it, or a null image.
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

class UIImageFillColor {
public:
    // A 1 x 1 image of the colour, stretched where it is drawn.
    static graphics::Image imageWithFillColor(graphics::Color color);
    // The centred square of the rectangle's size whose side is the shorter of its width and
    // height: from ((width - height) / 2, 0) when it is wider, else from (0, (height - width) / 2).
    // The rectangle's origin is not used.
    static graphics::Image getPartOfImage(const graphics::Image& image, const graphics::Rect& rect);
    // The part of the image inside the rectangle.
    static graphics::Image getImage(const graphics::Image& image, const graphics::Rect& rect);
    // The centred square of the image, as getPartOfImage.
    static graphics::Image getSubImage(const graphics::Image& image, const graphics::Rect& rect);
    // An image of the reference rectangle's size, grey (69, 69, 69) at `alpha`, with the crop
    // rectangle (moved by minus the reference origin) cleared to transparent.
    static graphics::Image drawQRCodeBackgroundImageWithReferenceRect(
        const graphics::Rect& referenceRect, const graphics::Rect& cropRect, double alpha);
};

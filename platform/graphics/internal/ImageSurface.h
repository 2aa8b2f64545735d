#pragma once

// The bridge between images and Cairo surfaces.
#include "platform/graphics/Image.h"

typedef struct _cairo_surface cairo_surface_t;

namespace graphics::internal {

// A premultiplied ARGB32 surface of the image's pixels, made once and kept with the image
// (owned by the image; do not destroy).
cairo_surface_t* imageSurface(const Image& image);
// An image of the surface's current pixels.
Image imageFromSurface(cairo_surface_t* surface, double scale);
// The colour of one pixel of an ARGB32 surface (clear outside it).
Color surfacePixel(cairo_surface_t* surface, int x, int y);

} // namespace graphics::internal

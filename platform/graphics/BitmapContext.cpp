/*
 * Draws into an ARGB32 memory surface through the base class's cairo context and hands the result
 * back as an image, a pixel or a PNG. The scale is applied once at construction, so drawing is in
 * points while the pixel readings are in surface pixels.
 */
#include "platform/graphics/BitmapContext.h"

#include "platform/graphics/internal/ImageSurface.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace graphics {

namespace {

// The small subtraction absorbs rounding noise: 100 points at 1.1 give 110.00000000000001, which
// would otherwise become 111 pixels.
int pixels(double points, double scale) { return std::max(1, static_cast<int>(std::ceil(points * scale - 1e-9))); }

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<Bytes*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

BitmapContext::BitmapContext(Size size, double scale) : size_(size), scale_(scale > 0 ? scale : 1)
{
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels(size.width, scale_), pixels(size.height, scale_));
    cairo_t* cr = cairo_create(surface_);
    cairo_scale(cr, scale_, scale_);
    attach(cr);
    // The base class took its own reference in attach, so the local one is dropped here.
    cairo_destroy(cr);
}

// The base's cairo context still refers to the surface, which therefore lives until the base
// destructor has run.
BitmapContext::~BitmapContext() { cairo_surface_destroy(surface_); }

int BitmapContext::pixelWidth() const { return cairo_image_surface_get_width(surface_); }

int BitmapContext::pixelHeight() const { return cairo_image_surface_get_height(surface_); }

Image BitmapContext::makeImage() const { return internal::imageFromSurface(surface_, scale_); }

Color BitmapContext::pixelAt(int x, int y) const { return internal::surfacePixel(surface_, x, y); }

Bytes BitmapContext::pngData() const
{
    Bytes bytes;
    cairo_surface_flush(surface_);
    // A failed write drops the partly collected bytes.
    if (cairo_surface_write_to_png_stream(surface_, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS)
        return {};
    return bytes;
}

bool BitmapContext::writePng(const std::filesystem::path& path) const
{
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace graphics

/*
 * Converts pixels both ways between images, whose colours are independent of alpha, and Cairo
 * surfaces, whose colours are multiplied by it in 32-bit words with alpha on top. The surface made
 * for drawing an image is stored in the image; the opposite direction makes a new image from what
 * the surface holds at that moment.
 */
#include "platform/graphics/internal/ImageSurface.h"

#include "platform/graphics/internal/ImageImpl.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace graphics::internal {

cairo_surface_t* imageSurface(const Image& image)
{
    const Image::Impl* impl = image.impl();
    if (!impl)
        return nullptr;
    // Threads that ask at the same time wait for one conversion. The pixbuf never changes, so the
    // surface need not be made again.
    std::call_once(impl->surfaceOnce, [impl] {
        int w = impl->width(), h = impl->height();
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
            for (int x = 0; x < w; ++x) {
                auto p = impl->rgba(x, y);
                // Adding 127 rounds to the nearest: 200 at alpha 128 becomes 100.
                auto pre = [&](int v) { return static_cast<std::uint32_t>((v * p[3] + 127) / 255); };
                row[x] = static_cast<std::uint32_t>(p[3]) << 24 | pre(p[0]) << 16 | pre(p[1]) << 8 | pre(p[2]);
            }
        }
        // Cairo must be told that its memory was written directly.
        cairo_surface_mark_dirty(surface);
        impl->surface = surface;
    });
    return impl->surface;
}

Image imageFromSurface(cairo_surface_t* surface, double scale)
{
    // Finishes pending drawing before the memory is read.
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // In other formats the top byte is not alpha, so the pixels count as opaque.
    bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const unsigned char* src = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::uint8_t* d = rgba.data();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(src + y * stride);
        for (int x = 0; x < w; ++x, d += 4) {
            std::uint32_t v = row[x];
            std::uint32_t a = alpha ? v >> 24 : 255;
            auto unpremultiplied = [a](std::uint32_t c) {
                // Precision lost to a low alpha does not come back: 100 at alpha 128 gives 199,
                // though 200 went in. The cap covers colours larger than their alpha.
                return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
            };
            d[0] = unpremultiplied((v >> 16) & 255);
            d[1] = unpremultiplied((v >> 8) & 255);
            d[2] = unpremultiplied(v & 255);
            d[3] = static_cast<std::uint8_t>(a);
        }
    }
    return Image::fromRgba(w, h, rgba, scale);
}

Color surfacePixel(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    if (x < 0 || y < 0 || x >= w || y >= h)
        return Color::clear();
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::uint32_t v = reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface))[x];
    double a = (v >> 24) / 255.0;
    // A fully transparent pixel has no colour to recover, and dividing by its alpha would fail.
    if (a == 0)
        return Color::clear();
    return {((v >> 16) & 255) / 255.0 / a, ((v >> 8) & 255) / 255.0 / a, (v & 255) / 255.0 / a, a};
}

} // namespace graphics::internal

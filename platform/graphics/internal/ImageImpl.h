#pragma once

// The inside of an Image, shared by the image code and its bridge to Cairo surfaces.
#include "platform/graphics/Image.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <array>
#include <cstddef>
#include <mutex>

namespace graphics {

struct Image::Impl {
    GdkPixbuf* pixbuf = nullptr; // 8-bit RGB or RGBA, not premultiplied; never changed
    double scale = 1;
    EdgeInsets caps;
    mutable std::once_flag surfaceOnce;
    mutable cairo_surface_t* surface = nullptr;

    Impl(GdkPixbuf* adopted, double s, EdgeInsets c = {}) : pixbuf(adopted), scale(s > 0 ? s : 1), caps(c) { }
    ~Impl()
    {
        if (surface)
            cairo_surface_destroy(surface);
        g_object_unref(pixbuf);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    int width() const { return gdk_pixbuf_get_width(pixbuf); }
    int height() const { return gdk_pixbuf_get_height(pixbuf); }
    // RGBA of one pixel, 0 to 255.
    std::array<int, 4> rgba(int x, int y) const
    {
        const guchar* p = gdk_pixbuf_read_pixels(pixbuf)
            + static_cast<std::ptrdiff_t>(y) * gdk_pixbuf_get_rowstride(pixbuf)
            + static_cast<std::ptrdiff_t>(x) * gdk_pixbuf_get_n_channels(pixbuf);
        return {p[0], p[1], p[2], gdk_pixbuf_get_has_alpha(pixbuf) ? p[3] : 255};
    }
};

} // namespace graphics

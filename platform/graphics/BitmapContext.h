#pragma once

// An offscreen drawing context of a size in points at a scale (pixels per point), starting
// transparent, that produces an image or a PNG file: the phone's image context, and the way
// windows are rendered to PNG snapshots.
#include "platform/graphics/Context.h"
#include "platform/graphics/Image.h"

#include <filesystem>

typedef struct _cairo_surface cairo_surface_t;

namespace graphics {

class BitmapContext : public Context {
public:
    // The pixel size is the point size times the scale, rounded up (at least 1 x 1).
    explicit BitmapContext(Size size, double scale = 1);
    ~BitmapContext() override;

    Size size() const { return size_; }
    // Pixels per point. (scale(sx, sy) still scales the user space.)
    double scale() const { return scale_; }
    using Context::scale;
    int pixelWidth() const;
    int pixelHeight() const;

    // The drawing so far as an image of the context's scale.
    Image makeImage() const;
    Color pixelAt(int x, int y) const;
    Bytes pngData() const;
    bool writePng(const std::filesystem::path& path) const;

private:
    Size size_;
    double scale_ = 1;
    cairo_surface_t* surface_ = nullptr;
};

} // namespace graphics

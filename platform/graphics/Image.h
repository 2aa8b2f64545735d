#pragma once

// An immutable bitmap image: decoded from PNG, JPEG or GIF bytes or files (the first frame of
// an animation, turned upright by its orientation tag), filled with a colour, or taken from a
// bitmap context. Its size in points is its pixel size divided by its scale; crops work on
// the pixel grid. It encodes as PNG (lossless, alpha kept) and as JPEG at a quality from 0.1
// to 1 (alpha dropped: transparent parts come out black, as on the phone).
//
// Images share their pixels and are safe to use from any thread. A null image (the default)
// stands for a failed decode (unknown or broken bytes, a PNG cut short): its size is zero and
// it encodes to nothing.
//
// A graphics image is also the foundation image of model fields ("UIImage") and stored values,
// so a picture can be put into a record as it is, and one read back from the object store or a
// keyed archive is a graphics image ready to draw (found with dynamic_pointer_cast). That takes
// foundation's decoder, which must be in place before the first picture is read in any program
// that links graphics, whatever it does first. So it is not installed on first use of an image
// (a program that reads its store before it draws would get undrawable pictures), nor by a call
// every program must remember, nor by a static initialiser inside the graphics archive (an
// object file nobody refers to is not linked). Instead a start-up object outside the archive
// (internal/Startup.cpp) is put on the link line of every program linking graphics, and its
// initialiser calls installDecoder() before main. Bytes that do not decode come back as a
// foundation::EncodedImage, so reading and saving again never loses a stored picture.
#include "platform/foundation/values/Image.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace graphics {

using Bytes = foundation::Bytes;

enum class ImageFormat : std::uint8_t { Unknown, Png, Jpeg, Gif };

class Image : public foundation::Image {
public:
    Image();

    // Makes foundation::Image::fromData decode PNG, JPEG and GIF bytes into graphics images.
    // Runs at start-up (see above); calling it again does no harm.
    static void installDecoder();

    // The format the bytes start with.
    static ImageFormat detectFormat(std::span<const std::uint8_t> bytes);
    static Image decode(std::span<const std::uint8_t> bytes, double scale = 1);
    static Image decode(std::string_view bytes, double scale = 1);
    // The scale comes from a "@2x" or "@3x" at the end of the file's stem (else 1).
    static Image fromFile(const std::filesystem::path& path);
    // Every frame of an animated GIF, composed as it shows, with its delay in seconds (0 when
    // the file gives none); one frame for any other picture; none when the bytes do not decode.
    // Hostile GIFs are bounded: at most a thousand frames, and no more pixels in all frames
    // together than one picture may have (reading stops there and keeps the frames it has).
    struct Frame;
    static std::vector<Frame> decodeFrames(std::span<const std::uint8_t> bytes, double scale = 1);
    static std::vector<Frame> framesFromFile(const std::filesystem::path& path);
    // An image of one colour (1 x 1 pixel by default).
    static Image filled(Color color, Size size = {1, 1}, double scale = 1);
    // From 8-bit RGBA rows (not premultiplied), `width` * 4 bytes each.
    static Image fromRgba(int width, int height, std::span<const std::uint8_t> rgba, double scale = 1);

    bool isNull() const { return !impl_; }
    explicit operator bool() const { return !isNull(); }
    int pixelWidth() const;
    int pixelHeight() const;
    double scale() const;
    // Size in points.
    Size size() const;
    bool hasAlpha() const;
    // True when every pixel is fully opaque (false for a null image).
    bool isOpaque() const;
    // The colour of one pixel (clear outside the image).
    Color pixelAt(int x, int y) const;
    // True when both have the same pixel size and the same RGBA bytes.
    bool samePixels(const Image& other) const;

    // Stretchable image: when drawn larger, the caps (in points) keep their size and the
    // middle stretches.
    Image resizable(const EdgeInsets& capInsets) const;
    EdgeInsets capInsets() const;

    // The same pixels at another scale.
    Image withScale(double scale) const;
    // The part inside a rectangle of the pixel grid, cut to the image (null when empty).
    Image cropped(const Rect& pixelRect) const;
    // The image redrawn at a size in points (smooth scaling), at the given scale.
    Image resized(Size size, double scale = 1) const;
    // The colour painted where the image is, keeping the image's alpha as mask.
    Image tinted(Color color) const;

    Bytes pngData() const override;
    // Quality from 0.1 to 1 (clamped).
    Bytes jpegData(double quality) const;
    // JPEG at quality 1.0, 0.9, ... 0.1, the first that is at most `maxBytes` long; when even
    // quality 0.1 is longer, that one.
    Bytes jpegDataWithin(std::size_t maxBytes) const;
    bool writePng(const std::filesystem::path& path) const;

    struct Impl;
    const Impl* impl() const { return impl_.get(); }

private:
    explicit Image(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) { }

    std::shared_ptr<const Impl> impl_;
};

struct Image::Frame {
    Image image;
    double duration = 0;
};

} // namespace graphics

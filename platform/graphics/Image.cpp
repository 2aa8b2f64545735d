/*
 * Turns picture bytes into immutable pixbuf-backed images and back into PNG or JPEG. Decoding runs
 * in stages: the leading bytes choose a format, the header's declared size is checked against the
 * limits, and only then does a decoder allocate pixels. GIF animations take a separate reader
 * after the same size check. Operations that derive a picture build a new Impl, either around
 * freshly written pixels or around another reference to the same pixbuf, and leave the source
 * untouched. Failures come back as null images, empty byte vectors or false rather than as
 * exceptions.
 */
#include "platform/graphics/Image.h"

#include "platform/graphics/internal/GifDecoder.h"
#include "platform/graphics/internal/ImageImpl.h"

#include "platform/foundation/Limits.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace graphics {

namespace {

// Sides below 1 are raised to 1 because gdk_pixbuf_new refuses them. The new pixels are not
// cleared, so a caller must write each one before the pixbuf is used. The caller owns the returned
// reference.
GdkPixbuf* newPixbuf(int width, int height, bool alpha)
{
    return gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, std::max(width, 1), std::max(height, 1));
}

// Writes a pixbuf as PNG or JPEG into memory.
Bytes encode(GdkPixbuf* pixbuf, const char* type, const char* quality)
{
    gchar* buffer = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    // The variadic option list must end with a null pointer, so the two calls differ only in
    // whether a quality pair comes before it.
    gboolean ok = quality ? gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, type, &error, "quality", quality, nullptr)
                          : gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, type, &error, nullptr);
    Bytes bytes;
    if (ok)
        bytes.assign(reinterpret_cast<std::uint8_t*>(buffer), reinterpret_cast<std::uint8_t*>(buffer) + size);
    if (error)
        g_error_free(error);
    // The buffer belongs to us after a successful save and is still null after a failed one, which
    // g_free accepts. A failed save therefore returns empty bytes.
    g_free(buffer);
    return bytes;
}

// The pixbuf without alpha, laid over black (premultiplied colour), as JPEG needs it.
GdkPixbuf* opaqueCopy(GdkPixbuf* source)
{
    // A picture without alpha needs no copy, but it still gains a reference, so the caller can
    // unref the result in both cases.
    if (!gdk_pixbuf_get_has_alpha(source))
        return GDK_PIXBUF(g_object_ref(source));
    int w = gdk_pixbuf_get_width(source), h = gdk_pixbuf_get_height(source);
    GdkPixbuf* out = newPixbuf(w, h, false);
    const guchar* src = gdk_pixbuf_read_pixels(source);
    guchar* dst = gdk_pixbuf_get_pixels(out);
    // The two strides are read separately because rows may be padded and the source has four bytes
    // per pixel where the copy has three.
    int srcStride = gdk_pixbuf_get_rowstride(source), dstStride = gdk_pixbuf_get_rowstride(out);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const guchar* s = src + y * srcStride + x * 4;
            guchar* d = dst + y * dstStride + x * 3;
            // Adding 127 before the division rounds to the nearest value. A channel of 200 at
            // alpha 128 gives (25600 + 127) / 255 = 100, and alpha 0 gives black.
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<guchar>((s[k] * s[3] + 127) / 255);
        }
    }
    return out;
}

// A PNG cut short still decodes as a partial picture; only one with its end chunk is whole.
bool isWholePng(std::span<const std::uint8_t> bytes)
{
    // The end chunk carries no data, so its four length bytes are zero and stand directly before
    // its type. Searching for all eight bytes makes a chance match on the letters alone less
    // likely.
    static constexpr std::uint8_t end[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D'};
    return std::search(bytes.begin(), bytes.end(), std::begin(end), std::end(end)) != bytes.end();
}

// Reads `length` bytes, at most four, with the highest first: 0x01 0x2C gives 300. The caller must
// have checked that they lie inside the span.
std::uint32_t bigEndian(std::span<const std::uint8_t> b, std::size_t at, int length)
{
    std::uint32_t value = 0;
    for (int i = 0; i < length; ++i)
        value = value << 8 | b[at + i];
    return value;
}

// Width and height as the picture's header declares them, before any decoder sees it, or none
// when the header cannot be read (the decoder would refuse it too).
std::optional<std::pair<std::int64_t, std::int64_t>> declaredSize(ImageFormat format, std::span<const std::uint8_t> b)
{
    switch (format) {
    case ImageFormat::Png:
        // The signature, then the IHDR chunk: length, type, width, height.
        if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
            return std::nullopt;
        // Each side is an unsigned 32-bit number, so the pair is 64-bit to keep large values from
        // turning negative.
        return std::pair<std::int64_t, std::int64_t>{bigEndian(b, 16, 4), bigEndian(b, 20, 4)};
    case ImageFormat::Gif:
        // The logical screen the frames are drawn on, little-endian.
        if (b.size() < 10)
            return std::nullopt;
        return std::pair<std::int64_t, std::int64_t>{b[6] | b[7] << 8, b[8] | b[9] << 8};
    case ImageFormat::Jpeg: {
        // The segments up to the first frame header (SOF0 to SOF15, less DHT, JPG and DAC).
        std::size_t at = 2;
        // At least four bytes must remain, two for the marker and two for the length that follows
        // it. Running out of bytes before a frame header yields no size.
        while (at + 4 <= b.size()) {
            if (b[at] != 0xFF)
                return std::nullopt;
            const std::uint8_t marker = b[at + 1];
            // A marker may be preceded by any number of 0xFF fill bytes, so step one byte and look
            // again.
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            // These markers stand alone with no length field. Reading one would take the next
            // marker's bytes as a length and lose the segment chain.
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                at += 2;
                continue;
            }
            const std::size_t length = bigEndian(b, at + 2, 2);
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                // After the marker come length (2), precision (1), height (2) and width (2), nine
                // bytes in all. Height is stored first, so the pair below reads offset 7 before
                // offset 5.
                if (at + 9 > b.size() || length < 7)
                    return std::nullopt;
                return std::pair<std::int64_t, std::int64_t>{bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2)};
            }
            // Scan data starting before any frame header leaves no size to find. A length below 2
            // is invalid because the length counts its own two bytes.
            if (marker == 0xDA || length < 2)
                return std::nullopt;
            // The length excludes the marker, hence the extra 2. A segment at 2 with length 16 is
            // followed by one at 20.
            at += 2 + length;
        }
        return std::nullopt;
    }
    case ImageFormat::Unknown:
        break;
    }
    return std::nullopt;
}

// A picture the decoder may take: its declared size within the limits, so that no header can make
// it take more memory than an honest picture needs.
bool sizeIsSafe(ImageFormat format, std::span<const std::uint8_t> bytes)
{
    const auto size = declaredSize(format, bytes);
    if (!size)
        return false;
    // The order of the tests matters: the product is formed only after both sides have passed the
    // side limit, so two huge 32-bit values are never multiplied.
    const auto [width, height] = *size;
    return width > 0 && height > 0 && width <= foundation::limits::kMaxImageSide
        && height <= foundation::limits::kMaxImageSide && width * height <= foundation::limits::kMaxImagePixels;
}

double scaleFromName(const std::filesystem::path& path)
{
    std::string stem = path.stem().string();
    if (stem.ends_with("@3x"))
        return 3;
    if (stem.ends_with("@2x"))
        return 2;
    return 1;
}

} // namespace

Image::Image() = default;

// The callback receives bytes only, so pictures that arrive this way are decoded at scale 1.
void Image::installDecoder()
{
    foundation::Image::setDecoder([](const Bytes& bytes) -> std::shared_ptr<foundation::Image> {
        if (Image image = decode(std::span(bytes)))
            return std::make_shared<Image>(std::move(image));
        return std::make_shared<foundation::EncodedImage>(bytes);
    });
}

// Checks only the leading signature, each time after making sure enough bytes exist for it. A
// match does not mean that the rest of the data will decode.
ImageFormat Image::detectFormat(std::span<const std::uint8_t> b)
{
    if (b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0)
        return ImageFormat::Png;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
        return ImageFormat::Jpeg;
    if (b.size() >= 6 && (std::memcmp(b.data(), "GIF87a", 6) == 0 || std::memcmp(b.data(), "GIF89a", 6) == 0))
        return ImageFormat::Gif;
    return ImageFormat::Unknown;
}

// Returns a null image for an unknown format, a cut PNG, a size outside the limits or a decoder
// error. The cheap checks on the bytes come first, so the loader is not created for input they
// reject.
Image Image::decode(std::span<const std::uint8_t> bytes, double scale)
{
    ImageFormat format = detectFormat(bytes);
    if (format == ImageFormat::Unknown || (format == ImageFormat::Png && !isWholePng(bytes)) || !sizeIsSafe(format, bytes))
        return {};
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    GError* error = nullptr;
    bool ok = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), &error);
    // The loader must be closed before its last reference goes, even after a failed write. The
    // error slot is passed only if the write succeeded, because a GError that is already set must
    // not be overwritten.
    ok = gdk_pixbuf_loader_close(loader, ok ? &error : nullptr) && ok;
    GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    // The loader owns the pixbuf it returns. The orientation call gives a reference of our own,
    // which keeps the picture alive when the loader is released below.
    GdkPixbuf* upright = pixbuf ? gdk_pixbuf_apply_embedded_orientation(pixbuf) : nullptr;
    if (error)
        g_error_free(error);
    g_object_unref(loader);
    if (!upright)
        return {};
    return Image(std::make_shared<Impl>(upright, scale));
}

Image Image::decode(std::string_view bytes, double scale)
{
    return decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), scale);
}

Image Image::fromFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes, scaleFromName(path));
}

// GIFs go through our own reader, which composes each frame and stops at its limits (see
// internal/GifDecoder.h) before the pixels cost memory; other pictures are one frame.
std::vector<Image::Frame> Image::decodeFrames(std::span<const std::uint8_t> bytes, double scale)
{
    const ImageFormat format = detectFormat(bytes);
    // This path does not go through decode(), so the size check has to be made here as well.
    if (format == ImageFormat::Gif)
        return sizeIsSafe(format, bytes) ? gif::decodeFrames(bytes, scale) : std::vector<Frame>{};
    Image image = decode(bytes, scale);
    if (image.isNull())
        return {};
    std::vector<Frame> frames;
    frames.push_back({std::move(image), 0});
    return frames;
}

std::vector<Image::Frame> Image::framesFromFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodeFrames(bytes, scaleFromName(path));
}

Image Image::filled(Color color, Size size, double scale)
{
    scale = scale > 0 ? scale : 1;
    // A fractional pixel rounds up, so 10.2 points at scale 2 give 21 pixels. The small tolerance
    // stops a product such as 7.000000000000001 from becoming 8.
    int w = std::max(1, static_cast<int>(std::ceil(size.width * scale - 1e-9)));
    int h = std::max(1, static_cast<int>(std::ceil(size.height * scale - 1e-9)));
    GdkPixbuf* pixbuf = newPixbuf(w, h, true);
    auto c = [](double v) { return static_cast<guint32>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    // The fill colour is one 32-bit number with red in the top byte and alpha in the lowest, so
    // opaque red is 0xFF0000FF.
    gdk_pixbuf_fill(pixbuf, c(color.red) << 24 | c(color.green) << 16 | c(color.blue) << 8 | c(color.alpha));
    return Image(std::make_shared<Impl>(pixbuf, scale));
}

// Returns a null image when a side is not positive or the span is too short. Bytes beyond the last
// row are ignored.
Image Image::fromRgba(int width, int height, std::span<const std::uint8_t> rgba, double scale)
{
    if (width <= 0 || height <= 0
        || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return {};
    GdkPixbuf* pixbuf = newPixbuf(width, height, true);
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    // Rows are copied one at a time because the input is tightly packed while the pixbuf may pad
    // its rows.
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels + y * stride,
            rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4,
            static_cast<std::size_t>(width) * 4);
    return Image(std::make_shared<Impl>(pixbuf, scale));
}

int Image::pixelWidth() const { return impl_ ? impl_->width() : 0; }

int Image::pixelHeight() const { return impl_ ? impl_->height() : 0; }

// A null image reports 1, so callers can divide by the result.
double Image::scale() const { return impl_ ? impl_->scale : 1; }

Size Image::size() const
{
    return impl_ ? Size{impl_->width() / impl_->scale, impl_->height() / impl_->scale} : Size{};
}

bool Image::hasAlpha() const { return impl_ && gdk_pixbuf_get_has_alpha(impl_->pixbuf); }

bool Image::isOpaque() const
{
    if (!impl_)
        return false;
    // Without an alpha channel the answer is known at once; otherwise the scan stops at the first
    // pixel below 255.
    if (!hasAlpha())
        return true;
    for (int y = 0; y < impl_->height(); ++y)
        for (int x = 0; x < impl_->width(); ++x)
            if (impl_->rgba(x, y)[3] != 255)
                return false;
    return true;
}

Color Image::pixelAt(int x, int y) const
{
    if (!impl_ || x < 0 || y < 0 || x >= impl_->width() || y >= impl_->height())
        return Color::clear();
    auto p = impl_->rgba(x, y);
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
}

// Two null images are equal, and a null image differs from a real one. Scale and caps are not
// compared, but the colour bytes of fully transparent pixels are.
bool Image::samePixels(const Image& other) const
{
    if (!impl_ || !other.impl_)
        return !impl_ && !other.impl_;
    if (impl_->width() != other.impl_->width() || impl_->height() != other.impl_->height())
        return false;
    for (int y = 0; y < impl_->height(); ++y) {
        for (int x = 0; x < impl_->width(); ++x) {
            if (impl_->rgba(x, y) != other.impl_->rgba(x, y))
                return false;
        }
    }
    return true;
}

Image Image::resizable(const EdgeInsets& capInsets) const
{
    if (!impl_)
        return {};
    // The pixels are shared, not copied. The added reference is the one the new Impl holds.
    return Image(std::make_shared<Impl>(GDK_PIXBUF(g_object_ref(impl_->pixbuf)), impl_->scale, capInsets));
}

EdgeInsets Image::capInsets() const { return impl_ ? impl_->caps : EdgeInsets{}; }

Image Image::withScale(double newScale) const
{
    if (!impl_)
        return {};
    return Image(std::make_shared<Impl>(GDK_PIXBUF(g_object_ref(impl_->pixbuf)), newScale, impl_->caps));
}

Image Image::cropped(const Rect& pixelRect) const
{
    if (!impl_)
        return {};
    // Cutting to the image's bounds comes before the integer casts and the sub-pixbuf call, which
    // needs an area inside its parent.
    Rect r = pixelRect.standardized().integral().intersection(Rect(0, 0, impl_->width(), impl_->height()));
    if (r.isEmpty())
        return {};
    GdkPixbuf* part = gdk_pixbuf_new_subpixbuf(impl_->pixbuf, static_cast<int>(r.x()), static_cast<int>(r.y()),
        static_cast<int>(r.width()), static_cast<int>(r.height()));
    // A sub-pixbuf refers to its parent's memory. Copying it lets a small crop live on without
    // holding the whole source picture. The result keeps the scale but not the caps.
    GdkPixbuf* copy = gdk_pixbuf_copy(part);
    g_object_unref(part);
    return Image(std::make_shared<Impl>(copy, impl_->scale));
}

Image Image::resized(Size size, double newScale) const
{
    if (!impl_)
        return {};
    newScale = newScale > 0 ? newScale : 1;
    // Sides round to the nearest pixel and never fall below 1: 30.5 points at scale 3 are 91.5,
    // which gives 92.
    int w = std::max(1, static_cast<int>(std::lround(size.width * newScale)));
    int h = std::max(1, static_cast<int>(std::lround(size.height * newScale)));
    GdkPixbuf* scaled = gdk_pixbuf_scale_simple(impl_->pixbuf, w, h, GDK_INTERP_BILINEAR);
    if (!scaled)
        return {};
    return Image(std::make_shared<Impl>(scaled, newScale));
}

Image Image::tinted(Color color) const
{
    if (!impl_)
        return {};
    int w = impl_->width(), h = impl_->height();
    GdkPixbuf* out = newPixbuf(w, h, true);
    guchar* dst = gdk_pixbuf_get_pixels(out);
    int stride = gdk_pixbuf_get_rowstride(out);
    auto c = [](double v) { return static_cast<guchar>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            guchar* d = dst + y * stride + x * 4;
            d[0] = c(color.red);
            d[1] = c(color.green);
            d[2] = c(color.blue);
            // The source alpha is multiplied by the tint's own alpha, so 128 under a tint of alpha
            // 0.5 becomes 64. The source's colours play no part.
            d[3] = static_cast<guchar>(std::lround(impl_->rgba(x, y)[3] * std::clamp(color.alpha, 0.0, 1.0)));
        }
    }
    return Image(std::make_shared<Impl>(out, impl_->scale, impl_->caps));
}

Bytes Image::pngData() const { return impl_ ? encode(impl_->pixbuf, "png", nullptr) : Bytes{}; }

Bytes Image::jpegData(double quality) const
{
    if (!impl_)
        return {};
    // The clamp keeps the value passed on between 10 and 100.
    int q = static_cast<int>(std::lround(std::clamp(quality, 0.1, 1.0) * 100));
    GdkPixbuf* opaque = opaqueCopy(impl_->pixbuf);
    Bytes bytes = encode(opaque, "jpeg", std::to_string(q).c_str());
    g_object_unref(opaque);
    return bytes;
}

Bytes Image::jpegDataWithin(std::size_t maxBytes) const
{
    Bytes bytes;
    // Counting in whole tenths avoids the drift of repeatedly subtracting 0.1. Each pass encodes
    // the whole picture again. A null image or a failed encode yields zero bytes, which satisfies
    // any limit and ends the loop at once.
    for (int q = 10; q >= 1; --q) {
        bytes = jpegData(q / 10.0);
        if (bytes.size() <= maxBytes)
            break;
    }
    return bytes;
}

bool Image::writePng(const std::filesystem::path& path) const
{
    // Encoding comes before the file is opened, so a null image or a failed encode does not
    // truncate an existing file.
    Bytes bytes = pngData();
    if (bytes.empty())
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing pushes buffered bytes out before the state is tested, so a failed open or write is
    // reported as false.
    return static_cast<bool>(out.flush());
}

} // namespace graphics

#pragma once

// The image kind of model properties and stored values (type name "UIImage"). Foundation knows
// images only as encoded bytes: an image must give its PNG encoding, and images are made back
// from bytes through a decoder that the graphics library installs. Until one is installed an
// image is an EncodedImage that just keeps its bytes.
#include "platform/foundation/values/Bytes.h"

#include <functional>
#include <memory>

namespace foundation {

class Image {
public:
    using Decoder = std::function<std::shared_ptr<Image>(const Bytes&)>;

    virtual ~Image() = default;
    // The PNG encoding (the store keeps images as PNG).
    virtual Bytes pngData() const = 0;

    // An image made from encoded bytes; nothing for empty bytes or when the decoder refuses.
    static std::shared_ptr<Image> fromData(const Bytes& bytes);
    // An empty decoder restores the default (EncodedImage).
    static void setDecoder(Decoder decoder);
};

// An image held as its encoded bytes.
class EncodedImage final : public Image {
public:
    explicit EncodedImage(Bytes bytes) : bytes_(std::move(bytes)) {}
    Bytes pngData() const override { return bytes_; }
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

} // namespace foundation

/*
 * Makes images from encoded bytes through a replaceable, process-wide decoder; while none is set,
 * the bytes are wrapped in an EncodedImage.
 */
#include "platform/foundation/Image.h"

#include <mutex>

namespace foundation {
namespace {

struct Decoding {
    std::mutex mutex;
    Image::Decoder decoder;
};

Decoding& decoding()
{
    // Never deleted, so it outlives static destruction at exit.
    static auto* d = new Decoding();
    return *d;
}

} // namespace

std::shared_ptr<Image> Image::fromData(const Bytes& bytes)
{
    if (bytes.empty())
        return nullptr;
    Decoder decoder;
    {
        auto& d = decoding();
        std::lock_guard lock(d.mutex);
        // Copied so that decoding runs without holding the lock.
        decoder = d.decoder;
    }
    if (decoder)
        return decoder(bytes);
    return std::make_shared<EncodedImage>(bytes);
}

void Image::setDecoder(Decoder decoder)
{
    auto& d = decoding();
    std::lock_guard lock(d.mutex);
    d.decoder = std::move(decoder);
}

} // namespace foundation

/*
 * Routes image bytes through one replaceable decoder; empty bytes give null without reaching it.
 */
#include "platform/foundation/values/Image.h"

#include "platform/foundation/process/Slot.h"

namespace foundation {
namespace {

std::shared_ptr<Image> keepEncoded(const Bytes& bytes) { return std::make_shared<EncodedImage>(bytes); }

// constinit sets the default before any dynamic initialisation, so static constructors can already
// use it.
constinit Slot<std::shared_ptr<Image>(const Bytes&)> decoder{&keepEncoded};

} // namespace

std::shared_ptr<Image> Image::fromData(const Bytes& bytes)
{
    if (bytes.empty())
        return nullptr;
    return decoder(bytes);
}

void Image::setDecoder(Decoder d) { decoder.set(std::move(d)); }

} // namespace foundation

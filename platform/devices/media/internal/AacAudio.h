#pragma once

// AAC sound in an MPEG-4 audio (.m4a) container, through the media engine's FFmpeg libraries:
// the recorder's encoder and the player's decoder. Both work on bytes in memory only: the
// library gets no file, protocol or nested input of its own, and the decoder opens nothing but
// the MPEG-4 family of containers.
#include "platform/devices/Error.h"
#include "platform/foundation/values/Bytes.h"

#include <optional>
#include <vector>

namespace devices::internal {

struct DecodedAudio {
    double sampleRate = 0;
    int channels = 0;
    // Interleaved frames in -1..1.
    std::vector<float> samples;
};

// Encodes interleaved float frames as AAC in an .m4a container. Nothing (and the reason) when
// the encoder refuses the rate or channel count.
std::optional<foundation::Bytes> encodeM4a(const std::vector<float>& samples, int channels, int sampleRate,
    Error* error = nullptr);

// Decodes the first audio stream of .m4a bytes. Nothing (and the reason) when the bytes are not
// such a container or hold no decodable audio.
std::optional<DecodedAudio> decodeM4a(const foundation::Bytes& bytes, Error* error = nullptr);

} // namespace devices::internal

#pragma once

// Sound files in linear PCM (WAV and CAF), read and written through libsndfile, and AAC in an
// .m4a container, read and written through the media engine's FFmpeg libraries: the input of the
// audio recorder, its output, and what the audio player plays. Samples are held as floats in
// -1..1, frames interleaved, whatever the file's bit depth or encoding.
#include "platform/devices/Error.h"
#include "platform/foundation/values/Bytes.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace devices {

struct Sound {
    enum class Container { Wav, Caf, M4a, Other };

    Container container = Container::Wav;
    double sampleRate = 44100;
    int channels = 1;
    // Bits per sample of linear PCM: 8, 16, 24 or 32; 0 for any other encoding (AAC included).
    int bitDepth = 16;
    std::vector<float> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double duration() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0; }
    // The sample of a channel at a frame; 0 past the end.
    float at(std::size_t frame, int channel = 0) const;
};

// Reads a sound from a file or from bytes; nothing (and the reason in `error`) when it is neither
// a sound libsndfile knows nor AAC in an .m4a container.
std::optional<Sound> readSound(const std::filesystem::path& path, Error* error = nullptr);
std::optional<Sound> readSound(const foundation::Bytes& bytes, Error* error = nullptr);

// Writes the sound in its container and bit depth (M4a as AAC, whatever the bit depth; Other is
// not writable). Replaces the file.
Error writeSound(const std::filesystem::path& path, const Sound& sound);

} // namespace devices

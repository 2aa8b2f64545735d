/*
 * Converts between sound files and interleaved float samples. Both readers first look for the
 * MPEG-4 marker and send such bytes to the AAC decoder; other input is opened by libsndfile, from
 * a path or through the memory callbacks, and ends in readOpened, which copies the samples and
 * closes the handle. Writing chooses by the sound's container: M4a is encoded in memory and then
 * saved, while Wav and Caf go through libsndfile with an encoding picked from the bit depth.
 */
#include "platform/devices/media/Sound.h"

#include "platform/devices/media/internal/AacAudio.h"
#include "platform/foundation/files/FileReader.h"
#include "platform/foundation/files/FileWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace devices {

namespace {

Sound::Container containerOf(int format)
{
    switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
        return Sound::Container::Wav;
    case SF_FORMAT_CAF:
        return Sound::Container::Caf;
    default:
        return Sound::Container::Other;
    }
}

int bitDepthOf(int format)
{
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
        return 8;
    case SF_FORMAT_PCM_16:
        return 16;
    case SF_FORMAT_PCM_24:
        return 24;
    case SF_FORMAT_PCM_32:
        return 32;
    // Float and compressed encodings end here. The 0 matters later: writeSound refuses it for Wav
    // and Caf, so such a sound needs a bit depth set before it can be saved in them.
    default:
        return 0;
    }
}

std::optional<Sound> readOpened(SNDFILE* file, const SF_INFO& info, Error* error)
{
    if (!file) {
        // With no handle to ask, libsndfile reports the reason of the last failed open through a
        // null argument.
        if (error)
            *error = Error{1, sf_strerror(nullptr)};
        return std::nullopt;
    }
    Sound sound;
    sound.container = containerOf(info.format);
    sound.sampleRate = info.samplerate;
    sound.channels = info.channels;
    sound.bitDepth = bitDepthOf(info.format);
    // Room is made for the frames the header promises, then cut to those really read: 1000 stereo
    // frames promised give 2000 floats, and if only 900 arrive, 1800 remain. A negative count is
    // taken as none.
    sound.samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    sf_count_t read = sf_readf_float(file, sound.samples.data(), info.frames);
    sound.samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)) * static_cast<std::size_t>(info.channels));
    sf_close(file);
    return sound;
}

// Reading from memory through libsndfile's virtual I/O.
struct Memory {
    const foundation::Bytes* bytes;
    sf_count_t position = 0;
};

sf_count_t memoryLength(void* data) { return static_cast<sf_count_t>(static_cast<Memory*>(data)->bytes->size()); }

sf_count_t memorySeek(sf_count_t offset, int whence, void* data)
{
    auto* memory = static_cast<Memory*>(data);
    sf_count_t size = static_cast<sf_count_t>(memory->bytes->size());
    // A whence other than SEEK_CUR or SEEK_END counts from the start. The result is kept within
    // the data: with 100 bytes, SEEK_END and -10 gives 90, and 20 further from there gives 100.
    sf_count_t base = whence == SEEK_CUR ? memory->position : whence == SEEK_END ? size : 0;
    memory->position = std::clamp<sf_count_t>(base + offset, 0, size);
    return memory->position;
}

sf_count_t memoryRead(void* out, sf_count_t count, void* data)
{
    auto* memory = static_cast<Memory*>(data);
    sf_count_t size = static_cast<sf_count_t>(memory->bytes->size());
    // Gives only what is left: at position 90 of 100 bytes, a request for 64 copies 10, and the
    // next one returns 0 as the end of the data.
    sf_count_t n = std::clamp<sf_count_t>(size - memory->position, 0, count);
    if (n > 0)
        std::memcpy(out, memory->bytes->data() + memory->position, static_cast<std::size_t>(n));
    memory->position += n;
    return n;
}

// Fills the write slot of the callback table; the table is used for reading only.
sf_count_t memoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t memoryTell(void* data) { return static_cast<Memory*>(data)->position; }

// The largest sound file read whole.
constexpr std::uintmax_t kMaxSoundFileBytes = 256ull * 1024 * 1024;

std::optional<Sound> readM4a(const foundation::Bytes& bytes, Error* error)
{
    auto audio = internal::decodeM4a(bytes, error);
    if (!audio)
        return std::nullopt;
    Sound sound;
    sound.container = Sound::Container::M4a;
    sound.sampleRate = audio->sampleRate;
    sound.channels = audio->channels;
    sound.bitDepth = 0;
    sound.samples = std::move(audio->samples);
    return sound;
}

bool looksLikeM4a(const foundation::Bytes& bytes)
{
    // An MPEG-4 file starts with a four-byte box size followed by the box type, hence the offset
    // of 4. The size test comes first so that short input is never compared.
    return bytes.size() >= 8 && std::memcmp(bytes.data() + 4, "ftyp", 4) == 0;
}

} // namespace

float Sound::at(std::size_t frame, int channel) const
{
    // Frames are interleaved: in stereo, channel 1 of frame 3 is at 3 * 2 + 1 = 7.
    std::size_t index = frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel);
    return index < samples.size() ? samples[index] : 0.0f;
}

std::optional<Sound> readSound(const std::filesystem::path& path, Error* error)
{
    {
        // An .m4a file goes to the media engine; everything else to libsndfile.
        auto head = foundation::FileReader::read(path, kMaxSoundFileBytes);
        // A file that could not be read here also falls through to libsndfile, whose own error is
        // then reported.
        if (head && looksLikeM4a(*head.bytes))
            return readM4a(*head.bytes, error);
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    return readOpened(file, info, error);
}

std::optional<Sound> readSound(const foundation::Bytes& bytes, Error* error)
{
    if (looksLikeM4a(bytes))
        return readM4a(bytes, error);
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    // libsndfile keeps this pointer while the handle is open; readOpened closes the handle before
    // returning, so a local is enough.
    Memory memory{&bytes};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    return readOpened(file, info, error);
}

Error writeSound(const std::filesystem::path& path, const Sound& sound)
{
    if (sound.container == Sound::Container::M4a) {
        Error error;
        // The whole encoding is done before the path is touched, so a failed one leaves an
        // existing file as it was.
        auto bytes = internal::encodeM4a(sound.samples, sound.channels, static_cast<int>(sound.sampleRate), &error);
        if (!bytes)
            return error;
        foundation::FileWriter::Options options;
        options.sync = false;
        if (!foundation::FileWriter::write(path, *bytes, options).written())
            return Error{1, "cannot write " + path.filename().string()};
        return {};
    }
    int container = sound.container == Sound::Container::Wav ? SF_FORMAT_WAV
        : sound.container == Sound::Container::Caf            ? SF_FORMAT_CAF
                                                               : 0;
    // Eight-bit samples are unsigned in WAV but signed in CAF, so this choice depends on the
    // container.
    int encoding = sound.bitDepth == 8 ? (container == SF_FORMAT_WAV ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_S8)
        : sound.bitDepth == 16         ? SF_FORMAT_PCM_16
        : sound.bitDepth == 24         ? SF_FORMAT_PCM_24
        : sound.bitDepth == 32         ? SF_FORMAT_PCM_32
                                       : 0;
    if (!container)
        return Error{1, "unsupported container"};
    if (!encoding)
        return Error{1, "unsupported bit depth " + std::to_string(sound.bitDepth)};
    SF_INFO info{};
    info.samplerate = static_cast<int>(sound.sampleRate);
    info.channels = sound.channels;
    info.format = container | encoding;
    // Every refusal of settings comes before sf_open, because opening for writing empties an
    // existing file.
    if (!sf_format_check(&info))
        return Error{1, "unsupported format"};
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return Error{1, sf_strerror(nullptr)};
    // Without clipping, a float beyond full scale would wrap round when converted to an integer
    // and be heard as a loud click.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    sf_count_t frames = static_cast<sf_count_t>(sound.frames());
    sf_count_t written = sf_writef_float(file, sound.samples.data(), frames);
    sf_close(file);
    if (written != frames)
        return Error{1, "short write"};
    return {};
}

} // namespace devices

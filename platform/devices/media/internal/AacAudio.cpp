/*
 * Encodes float samples to AAC in an .m4a container and decodes them back, with FFmpeg working on
 * byte arrays instead of files. Both directions hand the library a Memory through memoryIo, whose
 * callbacks read, write and seek in it. Encoding cuts the samples into frames, passes them through
 * encodeFrame to the muxer, then flushes the encoder and writes the trailer; decoding reads
 * packets, drains the decoder after each and collects samples with appendFrame. Encoding also
 * lowers FFmpeg's process-wide log level to errors if it was more talkative.
 */
#include "platform/devices/media/internal/AacAudio.h"
#include "platform/devices/media/internal/FfmpegHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace devices::internal {

// Named, so the helpers stay apart from the media engine's own in a unity build.
namespace aac_codec {

constexpr int kIoBufferSize = 16 * 1024;
// Bits per second for the whole stream, whatever the number of channels.
constexpr long long kBitRate = 64000;
// The MPEG-4 family, as FFmpeg names its demuxer.
constexpr const char* kMpeg4Formats = "mov,mp4,m4a,3gp,3g2,mj2";

// Bytes in memory as the library's read and write position.
struct Memory {
    // Exactly one of the two is set: out when encoding, in when decoding. The bytes are not owned
    // and must outlive the I/O context that refers to them.
    foundation::Bytes* out = nullptr;
    const foundation::Bytes* in = nullptr;
    std::int64_t position = 0;

    std::int64_t size() const { return static_cast<std::int64_t>(out ? out->size() : in->size()); }
};

int readMemory(void* opaque, std::uint8_t* buffer, int size)
{
    auto* memory = static_cast<Memory*>(opaque);
    const std::int64_t left = memory->size() - memory->position;
    // The library expects an explicit end-of-file code, not a count of 0. A seek may have left the
    // position past the end, hence the test for negative too.
    if (left <= 0)
        return AVERROR_EOF;
    const auto n = static_cast<int>(std::min<std::int64_t>(left, size));
    std::memcpy(buffer, memory->in->data() + memory->position, static_cast<std::size_t>(n));
    memory->position += n;
    return n;
}

int writeMemory(void* opaque, std::uint8_t* buffer, int size)
{
    auto* memory = static_cast<Memory*>(opaque);
    // Grows the array only when the write passes its end: 4 bytes at position 10 need a size of
    // 14. A write further back, as when the muxer returns to fill in a size, replaces bytes and
    // keeps the rest.
    const auto end = static_cast<std::size_t>(memory->position + size);
    if (memory->out->size() < end)
        memory->out->resize(end);
    std::memcpy(memory->out->data() + memory->position, buffer, static_cast<std::size_t>(size));
    memory->position += size;
    return size;
}

std::int64_t seekMemory(void* opaque, std::int64_t offset, int whence)
{
    auto* memory = static_cast<Memory*>(opaque);
    // With AVSEEK_SIZE the library asks for the total size; the position must not move.
    if (whence == AVSEEK_SIZE)
        return memory->size();
    std::int64_t target = 0;
    // AVSEEK_FORCE is only a hint that may be combined with whence, so it is masked out before the
    // comparison.
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = memory->position + offset; break;
    case SEEK_END: target = memory->size() + offset; break;
    default: return AVERROR(EINVAL);
    }
    if (target < 0)
        return AVERROR(EINVAL);
    memory->position = target;
    return target;
}

// Installed as io_open in both directions: a container that asks for a further file or address
// gets a permission error, so only the given bytes are used.
int refuseOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

IoPtr memoryIo(Memory& memory, bool writable)
{
    // The buffer must come from FFmpeg's allocator, because the library may free or replace it
    // while it works.
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferSize));
    if (!buffer)
        return nullptr;
    IoPtr io(avio_alloc_context(buffer, kIoBufferSize, writable ? 1 : 0, &memory, writable ? nullptr : readMemory,
        writable ? writeMemory : nullptr, seekMemory));
    // When no context was made, the buffer still belongs to this function.
    if (!io)
        av_free(buffer);
    return io;
}

bool fail(Error* error, std::string message)
{
    if (error)
        *error = Error{1, std::move(message)};
    return false;
}

// Sends one frame (or the end, for null) and writes every packet the encoder gives back.
bool encodeFrame(AVCodecContext* encoder, AVFormatContext* output, AVStream* stream, AVFrame* frame)
{
    if (avcodec_send_frame(encoder, frame) < 0)
        return false;
    PacketPtr packet(av_packet_alloc());
    if (!packet)
        return false;
    for (;;) {
        const int got = avcodec_receive_packet(encoder, packet.get());
        // EAGAIN means the encoder wants another frame first, EOF that a flush has delivered
        // everything; both end this call well. One frame may therefore yield no packet or several.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return true;
        if (got < 0)
            return false;
        // The encoder counts time in samples, but the muxer may have chosen another unit for the
        // stream when the header was written, so timestamps are converted for each packet.
        av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(output, packet.get()) < 0)
            return false;
    }
}

// Appends a decoded frame to interleaved floats, whatever sample layout the decoder chose.
void appendFrame(const AVFrame& frame, int channels, std::vector<float>& samples)
{
    const auto format = static_cast<AVSampleFormat>(frame.format);
    const bool planar = av_sample_fmt_is_planar(format) != 0;
    const AVSampleFormat packed = av_get_packed_sample_fmt(format);
    auto sampleAt = [&](int index, int channel) -> float {
        // Planar audio has one plane per channel, packed audio has all channels in plane 0. Sample
        // 5 of channel 1 in stereo is entry 5 of plane 1, or entry 5 * 2 + 1 = 11 of plane 0.
        const int plane = planar ? channel : 0;
        const int at = planar ? index : index * channels + channel;
        const std::uint8_t* data = frame.extended_data[plane];
        switch (packed) {
        case AV_SAMPLE_FMT_FLT: return reinterpret_cast<const float*>(data)[at];
        case AV_SAMPLE_FMT_DBL: return static_cast<float>(reinterpret_cast<const double*>(data)[at]);
        // Integers are divided by their full scale: -16384 becomes -0.5.
        case AV_SAMPLE_FMT_S16: return static_cast<float>(reinterpret_cast<const std::int16_t*>(data)[at]) / 32768.0f;
        case AV_SAMPLE_FMT_S32:
            // Divided as a double, since a float cannot hold every 32-bit integer exactly.
            return static_cast<float>(static_cast<double>(reinterpret_cast<const std::int32_t*>(data)[at]) / 2147483648.0);
        // Unsigned bytes have silence at 128, so 192 becomes 0.5.
        case AV_SAMPLE_FMT_U8: return (static_cast<float>(data[at]) - 128.0f) / 128.0f;
        default: return 0.0f;
        }
    };
    for (int i = 0; i < frame.nb_samples; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(std::clamp(sampleAt(i, c), -1.0f, 1.0f));
}

std::optional<foundation::Bytes> encode(const std::vector<float>& samples, int channels, int sampleRate,
    Error* error)
{
    // Checked first because the channel count is a divisor and the sample rate a time base
    // denominator below.
    if (channels < 1 || sampleRate < 1) {
        fail(error, "no channels or no sample rate");
        return std::nullopt;
    }
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec) {
        fail(error, "no AAC encoder");
        return std::nullopt;
    }
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, "ipod", "voice.m4a") < 0 || !raw) {
        fail(error, "no m4a muxer");
        return std::nullopt;
    }
    OutputPtr output(raw);
    CodecPtr encoder(avcodec_alloc_context3(codec));
    AVStream* stream = avformat_new_stream(output.get(), nullptr);
    if (!encoder || !stream) {
        fail(error, "out of memory");
        return std::nullopt;
    }
    // FFmpeg's AAC encoder takes planar floats, which is why the samples are separated by channel
    // further down.
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->sample_rate = sampleRate;
    av_channel_layout_default(&encoder->ch_layout, channels);
    encoder->bit_rate = kBitRate;
    // The encoder's statistics are not for the client's output.
    if (av_log_get_level() > AV_LOG_ERROR)
        av_log_set_level(AV_LOG_ERROR);
    // One tick is one sample, so a frame's timestamp is simply its first sample's index.
    encoder->time_base = AVRational{1, sampleRate};
    // MP4 keeps the codec setup in its header rather than in the packets. The flag must be set
    // before the encoder is opened, and the parameters copied to the stream after that.
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(encoder.get(), codec, nullptr) < 0
        || avcodec_parameters_from_context(stream->codecpar, encoder.get()) < 0) {
        fail(error, "the AAC encoder refuses these settings");
        return std::nullopt;
    }
    stream->time_base = encoder->time_base;

    foundation::Bytes bytes;
    Memory memory;
    memory.out = &bytes;
    IoPtr io = memoryIo(memory, true);
    if (!io) {
        fail(error, "out of memory");
        return std::nullopt;
    }
    // The custom I/O has to be in place before the header is written, as that is the first output.
    output->pb = io.get();
    output->flags |= AVFMT_FLAG_CUSTOM_IO;
    output->io_open = refuseOpen;
    if (avformat_write_header(output.get(), nullptr) < 0) {
        fail(error, "cannot write the m4a header");
        return std::nullopt;
    }

    FramePtr frame(av_frame_alloc());
    if (!frame) {
        fail(error, "out of memory");
        return std::nullopt;
    }
    const int frameSize = encoder->frame_size > 0 ? encoder->frame_size : 1024;
    const auto total = static_cast<std::int64_t>(samples.size() / static_cast<std::size_t>(channels));
    bool ok = true;
    for (std::int64_t at = 0; ok && at < total; at += frameSize) {
        // The encoder takes fixed-size frames, of which only the last may be shorter. With a size
        // of 1024, 2500 samples go out as 1024, 1024 and 452, stamped 0, 1024 and 2048.
        const int count = static_cast<int>(std::min<std::int64_t>(frameSize, total - at));
        // The encoder may still hold the previous buffer, so each round drops this reference and
        // allocates a new one. That also resets the fields, which are therefore set again.
        av_frame_unref(frame.get());
        frame->nb_samples = count;
        frame->format = encoder->sample_fmt;
        frame->sample_rate = sampleRate;
        if (av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout) < 0 || av_frame_get_buffer(frame.get(), 0) < 0) {
            ok = false;
            break;
        }
        for (int c = 0; c < channels; ++c) {
            auto* plane = reinterpret_cast<float*>(frame->extended_data[c]);
            for (int i = 0; i < count; ++i)
                plane[i] = samples[static_cast<std::size_t>((at + i) * channels + c)];
        }
        frame->pts = at;
        ok = encodeFrame(encoder.get(), output.get(), stream, frame.get());
    }
    // A null frame flushes the samples the encoder has held back; without it the end of the sound
    // would be lost. It must precede the trailer, which closes the container.
    ok = ok && encodeFrame(encoder.get(), output.get(), stream, nullptr);
    if (!ok || av_write_trailer(output.get()) < 0) {
        fail(error, "cannot encode the sound");
        return std::nullopt;
    }
    // Anything still in the I/O buffer has to reach the array before it is returned.
    avio_flush(io.get());
    return bytes;
}

std::optional<DecodedAudio> decode(const foundation::Bytes& bytes, Error* error)
{
    // An MPEG-4 file names its family in its first box.
    if (bytes.size() < 12 || std::memcmp(bytes.data() + 4, "ftyp", 4) != 0) {
        fail(error, "not an m4a file");
        return std::nullopt;
    }
    Memory memory;
    memory.in = &bytes;
    IoPtr io = memoryIo(memory, false);
    AVFormatContext* raw = avformat_alloc_context();
    if (!io || !raw) {
        // No owner has the context yet, so it is freed by hand; null is accepted.
        avformat_free_context(raw);
        fail(error, "out of memory");
        return std::nullopt;
    }
    raw->pb = io.get();
    raw->flags |= AVFMT_FLAG_CUSTOM_IO;
    raw->io_open = refuseOpen;
    raw->format_whitelist = av_strdup(kMpeg4Formats);
    raw->protocol_whitelist = av_strdup("");
    const AVInputFormat* format = av_find_input_format("mp4");
    // On failure the library frees the context itself.
    if (avformat_open_input(&raw, nullptr, format, nullptr) < 0) {
        fail(error, "cannot open the m4a file");
        return std::nullopt;
    }
    // Owned only from here, after a successful open. Being declared after io, it is destroyed
    // first, while the I/O context it points to still exists.
    InputPtr input(raw);
    if (avformat_find_stream_info(input.get(), nullptr) < 0) {
        fail(error, "cannot read the m4a file");
        return std::nullopt;
    }
    const int streamIndex = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (streamIndex < 0) {
        fail(error, "no audio in the m4a file");
        return std::nullopt;
    }
    const AVCodecParameters* parameters = input->streams[streamIndex]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    CodecPtr decoder(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!decoder || avcodec_parameters_to_context(decoder.get(), parameters) < 0
        || avcodec_open2(decoder.get(), codec, nullptr) < 0) {
        fail(error, "cannot decode the m4a audio");
        return std::nullopt;
    }
    DecodedAudio audio;
    audio.sampleRate = decoder->sample_rate;
    audio.channels = decoder->ch_layout.nb_channels;
    if (audio.sampleRate <= 0 || audio.channels <= 0) {
        fail(error, "no sample rate or channels");
        return std::nullopt;
    }
    PacketPtr packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    if (!packet || !frame) {
        fail(error, "out of memory");
        return std::nullopt;
    }
    auto drain = [&] {
        while (avcodec_receive_frame(decoder.get(), frame.get()) >= 0) {
            // Frames with another channel count are left out, because the interleaved samples have
            // one fixed number of channels.
            if (frame->ch_layout.nb_channels == audio.channels)
                appendFrame(*frame, audio.channels, audio.samples);
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        // Packets of other streams, and those the decoder refuses, are passed over and reading
        // goes on, so a damaged packet shortens the sound instead of failing the call.
        if (packet->stream_index == streamIndex && avcodec_send_packet(decoder.get(), packet.get()) >= 0)
            drain();
        av_packet_unref(packet.get());
    }
    // A null packet tells the decoder that the input is over, and the last drain collects the
    // frames it still held.
    avcodec_send_packet(decoder.get(), nullptr);
    drain();
    return audio;
}

} // namespace aac_codec

std::optional<foundation::Bytes> encodeM4a(const std::vector<float>& samples, int channels, int sampleRate, Error* error)
{
    return aac_codec::encode(samples, channels, sampleRate, error);
}

std::optional<DecodedAudio> decodeM4a(const foundation::Bytes& bytes, Error* error)
{
    return aac_codec::decode(bytes, error);
}

} // namespace devices::internal

/*
 * Opens media from a byte source, picks at most one video and one audio stream, and turns the
 * picture at a given time into an upright RGBA image. openFfmpegMedia() hands an object out only
 * after open() has succeeded, so the other methods can rely on a live format context. Once the
 * container format is chosen, the library's reads go through readPacket() and seekTo(), which move
 * a Cursor over the MediaSource. A picture request runs frameAt(), decodeFrameAt() and convert()
 * in that order; they share one demuxer position, one decoder and one scaler, so the object's
 * mutex is held throughout.
 */
#include "platform/devices/media/internal/FfmpegHandles.h"
#include "platform/devices/media/internal/FfmpegMedia.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace devices::internal {

namespace {

constexpr int kIoBufferSize = 64 * 1024;
// How many first bytes decide the container format.
constexpr int kProbeSize = 64 * 1024;

struct ScalerCloser {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

using ScalerPtr = std::unique_ptr<SwsContext, ScalerCloser>;

// The read position of the library in a source.
struct Cursor {
    // Not owned: it points at the source held by the same FfmpegMedia. The I/O context keeps this
    // Cursor's address, so the Cursor must not move while that context lives.
    MediaSource* source = nullptr;
    std::int64_t position = 0;
};

int readPacket(void* opaque, std::uint8_t* buffer, int size)
{
    auto* cursor = static_cast<Cursor*>(opaque);
    const std::int64_t got = cursor->source->readAt(cursor->position, buffer, size);
    if (got < 0) return AVERROR(EIO);
    // The library expects an explicit end-of-file code from a custom reader, not a count of 0.
    if (got == 0) return AVERROR_EOF;
    cursor->position += got;
    return static_cast<int>(got);
}

std::int64_t seekTo(void* opaque, std::int64_t offset, int whence)
{
    auto* cursor = static_cast<Cursor*>(opaque);
    const std::int64_t size = cursor->source->size();
    // A size query moves nothing; an unknown length is answered as "not supported" so that the
    // library does not take -1 for a size.
    if (whence == AVSEEK_SIZE) return size >= 0 ? size : AVERROR(ENOSYS);
    std::int64_t target = 0;
    // AVSEEK_FORCE is only a hint that may be or-ed into whence, so it is masked off before the
    // comparison.
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = cursor->position + offset; break;
    case SEEK_END:
        if (size < 0) return AVERROR(ENOSYS);
        target = size + offset;
        break;
    default: return AVERROR(EINVAL);
    }
    if (target < 0) return AVERROR(EINVAL);
    // A target past the end is accepted here; the next read then reports the end of the content.
    cursor->position = target;
    return target;
}

// Nested inputs (references, playlists, segments) are never opened.
int refuseOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

// Clockwise degrees (0, 90, 180 or 270) the picture must turn to stand upright.
int rotationOf(const AVStream* stream)
{
    // The matrix belongs to the stream and is only looked at here.
    const auto* matrix = reinterpret_cast<const std::int32_t*>(
        av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr));
    if (!matrix) return 0;
    const double angle = av_display_rotation_get(matrix);
    if (std::isnan(angle)) return 0;
    // The library's angle is counterclockwise, hence the minus. The result is rounded to a quarter
    // turn: -90 gives 90, while 90 gives -90, which the next line turns into 270.
    int degrees = static_cast<int>(std::lround(-angle / 90)) * 90 % 360;
    if (degrees < 0) degrees += 360;
    return degrees;
}

// RGBA rows of `width` x `height` turned clockwise by `degrees`.
std::vector<std::uint8_t> rotated(const std::vector<std::uint8_t>& rgba, int width, int height, int degrees)
{
    std::vector<std::uint8_t> out(rgba.size());
    // Quarter turns swap the sides, so the output row length is the old height. The caller must
    // not pass 0 degrees, which would fall into the 270 branch.
    const int outWidth = degrees == 180 ? width : height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // For a picture 4 wide and 2 high, the top left pixel (0,0) goes to (1,0) at 90
            // degrees, to (3,1) at 180 and to (0,3) at 270.
            int nx = x, ny = y;
            if (degrees == 90) {
                nx = height - 1 - y;
                ny = x;
            } else if (degrees == 180) {
                nx = width - 1 - x;
                ny = height - 1 - y;
            } else {
                nx = y;
                ny = width - 1 - x;
            }
            std::memcpy(&out[(static_cast<std::size_t>(ny) * outWidth + nx) * 4],
                &rgba[(static_cast<std::size_t>(y) * width + x) * 4], 4);
        }
    return out;
}

// The length of the ID3v2 tag the bytes start with (at most kMaxTagLength); 0 without one.
std::int64_t id3TagLength(const std::uint8_t* bytes, std::int64_t size)
{
    constexpr std::int64_t kMaxTagLength = 16 * 1024 * 1024;
    // A failed read gives a size of -1, which also ends here before any byte is looked at.
    if (size < 10 || std::memcmp(bytes, "ID3", 3) != 0 || bytes[3] == 0xff || bytes[4] == 0xff) return 0;
    std::int64_t length = 0;
    for (int i = 6; i < 10; ++i) {
        // Each length byte carries seven bits, so a set top bit means this is no valid tag. The
        // bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257.
        if (bytes[i] & 0x80) return 0;
        length = length << 7 | bytes[i];
    }
    // The stored length leaves out the 10-byte header, and the 10-byte footer that flag 0x10
    // announces: 257 becomes 267, or 277 with a footer.
    length += (bytes[5] & 0x10) ? 20 : 10;
    return std::min(length, kMaxTagLength);
}

// The container format of the first `size` bytes in `head`, looked at in growing steps as the
// library itself does, so that a clear answer from the first few kilobytes ends the search.
void probeFormat(const std::vector<std::uint8_t>& head, std::int64_t size, const AVInputFormat*& format, int& score)
{
    // The tag is counted into the first step, because a probe that saw only tag bytes could not
    // tell what follows them.
    const std::int64_t tag = id3TagLength(head.data(), size);
    std::vector<std::uint8_t> step;
    // Without a tag, 65536 bytes are tried at 2048, 4096, 8192 and so on up to 65536. Capping at
    // size guarantees that the loop reaches its exit, also when size is 0.
    for (std::int64_t length = std::min<std::int64_t>(tag + 2048, size);; length = std::min(length * 2, size)) {
        // The probe wants zeros after the bytes it looks at.
        step.assign(head.begin(), head.begin() + length);
        step.resize(static_cast<std::size_t>(length) + AVPROBE_PADDING_SIZE, 0);
        AVProbeData probe{};
        probe.filename = "";
        probe.buf = step.data();
        probe.buf_size = static_cast<int>(length);
        score = 0;
        format = length > 0 ? av_probe_input_format3(&probe, 1, &score) : nullptr;
        // Only a score above the retry mark stops early. At the full length the last answer is
        // kept whatever its score, and open() decides whether it is good enough.
        if (score > AVPROBE_SCORE_RETRY || length >= size) return;
    }
}

bool hasDecoder(const AVStream* stream)
{
    // The answer depends on which decoders the linked library was built with.
    return avcodec_find_decoder(stream->codecpar->codec_id) != nullptr;
}

class FfmpegMedia final : public MediaFile {
public:
    FfmpegMedia(std::string address, std::unique_ptr<MediaSource> source)
        : MediaFile(std::move(address)), source_(std::move(source))
    {
        // source_ is initialised before the constructor body runs, so the pointer taken here is
        // the final one.
        cursor_.source = source_.get();
    }

    ~FfmpegMedia() override
    {
        // The format context reads through the I/O context: it goes first.
        codec_.reset();
        format_.reset();
        io_.reset();
    }

    bool open(Error* error);

    double duration() const override { return durationTime().seconds(); }
    MediaTime durationTime() const override
    {
        // frameAt() applies its upper limit only to a length above zero, so an unknown duration
        // does not restrict the requested time.
        if (format_->duration == AV_NOPTS_VALUE || format_->duration <= 0) return {};
        // The container's duration counts units of 1/AV_TIME_BASE second: 1500000 stands for 1.5
        // seconds.
        return {format_->duration, AV_TIME_BASE};
    }
    bool hasAudio() const override { return audioStream_ >= 0; }
    bool hasVideo() const override { return videoStream_ >= 0; }
    graphics::Size videoSize() const override;
    graphics::Image frameAt(double seconds, Error* error) override;

private:
    bool openDecoder();
    // Decodes the frame shown at `target` (stream time base) into frame_; false on a failure.
    bool decodeFrameAt(std::int64_t target, Error* error);
    graphics::Image convert(const AVFrame* frame);

    // A read failure in the source often surfaces as a mere decoding error in the library, so the
    // source's own reason comes first.
    Error sourceError() const
    {
        if (source_->error()) return source_->error();
        return {MediaErrorReason::kCannotDecode, MediaFailure::kCannotDecode};
    }

    std::unique_ptr<MediaSource> source_;
    Cursor cursor_;
    IoPtr io_;
    InputPtr format_;
    CodecPtr codec_;
    // The best picture found so far; after a successful decodeFrameAt() it is the one to show.
    FramePtr frame_;
    // Receives each newly decoded picture, so that one lying past the target can be dropped
    // without losing frame_.
    FramePtr scratch_;
    PacketPtr packet_;
    ScalerPtr scaler_;
    // Index into the format context's streams; -1 when there is no usable picture stream, in which
    // case frameAt() must not touch the decoder.
    int videoStream_ = -1;
    int audioStream_ = -1;
    // Clockwise quarter turns in degrees, read once in open() and applied to both the reported
    // size and the pixels.
    int rotation_ = 0;
    std::mutex mutex_;
};

// Works in a fixed order: choose the format from the first bytes, build the I/O context, open the
// container, read the stream details, then pick streams. Each step needs the one before, and
// whatever was already built stays in the owning members when a later step fails.
bool FfmpegMedia::open(Error* error)
{
    auto fail = [error](int code, const char* message) {
        if (error) *error = {code, message};
        return false;
    };

    // The container format, from the first bytes and nothing else (no name, no extension).
    std::vector<std::uint8_t> head(kProbeSize + AVPROBE_PADDING_SIZE, 0);
    std::int64_t headSize = source_->readAt(0, head.data(), kProbeSize);
    // An audio file may open with a long tag (cover art included): the probe must see past it.
    if (const std::int64_t tag = id3TagLength(head.data(), headSize); tag > 0) {
        // The tag length is capped at 16 MiB, so this buffer stays bounded whatever length the tag
        // claims.
        head.assign(static_cast<std::size_t>(tag + kProbeSize + AVPROBE_PADDING_SIZE), 0);
        headSize = source_->readAt(0, head.data(), tag + kProbeSize);
    }
    if (headSize < 0) {
        if (error) *error = source_->error();
        return false;
    }
    const AVInputFormat* format = nullptr;
    int score = 0;
    probeFormat(head, headSize, format, score);
    // A score equal to the retry mark is accepted here, although probeFormat() went on looking for
    // a better one.
    if (!format || score < AVPROBE_SCORE_RETRY) return fail(MediaErrorReason::kCannotOpen, MediaFailure::kCannotOpen);
    // The format's name may itself be a comma-separated list; one name shared with the allowed
    // list is enough.
    if (av_match_list(format->name, kAllowedFormats, ',') <= 0)
        return fail(MediaErrorReason::kCannotOpen, MediaFailure::kUnsupported);

    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferSize));
    if (!buffer) return fail(MediaErrorReason::kCannotOpen, MediaFailure::kCannotOpen);
    // From here on the context carries the buffer, and IoCloser frees the two together. The
    // library may replace the buffer, so the local pointer must not be used after this.
    io_.reset(avio_alloc_context(buffer, kIoBufferSize, 0, &cursor_, readPacket, nullptr, seekTo));
    if (!io_) {
        av_free(buffer);
        return fail(MediaErrorReason::kCannotOpen, MediaFailure::kCannotOpen);
    }
    // Without a known length the library is told not to seek freely, though seekTo() stays
    // installed.
    if (source_->size() < 0) io_->seekable = 0;

    AVFormatContext* context = avformat_alloc_context();
    if (!context) return fail(MediaErrorReason::kCannotOpen, MediaFailure::kCannotOpen);
    context->pb = io_.get();
    // Marks the I/O context as the caller's, so closing the input leaves it for io_ to free.
    context->flags |= AVFMT_FLAG_CUSTOM_IO;
    context->io_open = refuseOpen;
    // The context frees this string itself, so it must come from the library's allocator.
    context->format_whitelist = av_strdup(kAllowedFormats);
    // No protocol has this name, so a nested open through the library's own path fails too.
    context->protocol_whitelist = av_strdup("none");
    if (avformat_open_input(&context, "", format, nullptr) < 0) { // frees the context on failure
        if (source_->error()) {
            if (error) *error = source_->error();
            return false;
        }
        return fail(MediaErrorReason::kCannotOpen, MediaFailure::kCannotOpen);
    }
    // Ownership is taken only now: a failed open has already freed the context, and a second free
    // would follow if format_ held it earlier.
    format_.reset(context);
    if (avformat_find_stream_info(context, nullptr) < 0) {
        if (source_->error()) {
            if (error) *error = source_->error();
            return false;
        }
        return fail(MediaErrorReason::kCannotDecode, MediaFailure::kCannotDecode);
    }

    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream* stream = context->streams[i];
        const AVMediaType type = stream->codecpar->codec_type;
        // The first suitable stream of each kind wins. Cover art is stored as a video stream with
        // the attached-picture flag; skipping it keeps a song with a cover from counting as video.
        if (type == AVMEDIA_TYPE_VIDEO && videoStream_ < 0 && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC) &&
            hasDecoder(stream) && stream->codecpar->width > 0 && stream->codecpar->height > 0)
            videoStream_ = static_cast<int>(i);
        if (type == AVMEDIA_TYPE_AUDIO && audioStream_ < 0 && hasDecoder(stream))
            audioStream_ = static_cast<int>(i);
    }
    // A picture stream whose decoder will not start is dropped, so the file can still open for its
    // sound alone.
    if (videoStream_ >= 0 && !openDecoder()) videoStream_ = -1;
    if (videoStream_ < 0 && audioStream_ < 0)
        return fail(MediaErrorReason::kCannotDecode, MediaFailure::kCannotDecode);
    if (videoStream_ >= 0) rotation_ = rotationOf(context->streams[videoStream_]);
    return true;
}

bool FfmpegMedia::openDecoder()
{
    const AVStream* stream = format_->streams[videoStream_];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    codec_.reset(avcodec_alloc_context3(decoder));
    frame_.reset(av_frame_alloc());
    scratch_.reset(av_frame_alloc());
    packet_.reset(av_packet_alloc());
    // The allocations are checked together, before the first use of any of them.
    if (!codec_ || !frame_ || !scratch_ || !packet_) return false;
    if (avcodec_parameters_to_context(codec_.get(), stream->codecpar) < 0) return false;
    // Tells the decoder the unit of the packets' timestamps, which are in the stream's time base.
    codec_->pkt_timebase = stream->time_base;
    codec_->thread_count = 1;
    return avcodec_open2(codec_.get(), decoder, nullptr) >= 0;
}

graphics::Size uprightSize(int width, int height, int rotation)
{
    // 1920 x 1080 with a rotation of 90 becomes 1080 x 1920.
    if (rotation == 90 || rotation == 270) std::swap(width, height);
    return {static_cast<double>(width), static_cast<double>(height)};
}

graphics::Size FfmpegMedia::videoSize() const
{
    if (videoStream_ < 0) return {};
    const AVCodecParameters* parameters = format_->streams[videoStream_]->codecpar;
    return uprightSize(parameters->width, parameters->height, rotation_);
}

graphics::Image FfmpegMedia::frameAt(double seconds, Error* error)
{
    if (videoStream_ < 0) {
        if (error) *error = {MediaErrorReason::kCannotDecode, MediaFailure::kNoVideo};
        return {};
    }
    std::lock_guard lock(mutex_);
    const AVStream* stream = format_->streams[videoStream_];
    const double length = duration();
    // Written as a negation so that NaN, which fails every comparison, becomes 0 as well as
    // negative times.
    if (!(seconds > 0)) seconds = 0;
    if (length > 0 && seconds > length) seconds = length;
    // Stream timestamps need not begin at 0. With a time base of 1/90000 and a start of 3000, a
    // request for 2 seconds gives 180000 ticks and a target of 183000.
    const std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    // Bounded, so that the broken time base of a hostile file cannot overflow the conversion.
    const double ticks = std::clamp(seconds * stream->time_base.den / std::max(stream->time_base.num, 1), 0.0, 1e18);
    // A time on a frame's start takes that frame, despite the rounding of the product above.
    const std::int64_t target = start + static_cast<std::int64_t>(std::floor(ticks + 1e-6));
    if (!decodeFrameAt(target, error)) return {};
    graphics::Image image = convert(frame_.get());
    // Releases the picture's data but keeps the frame object for the next call.
    av_frame_unref(frame_.get());
    if (image.isNull() && error) *error = {MediaErrorReason::kCannotDecode, MediaFailure::kCannotDecode};
    return image;
}

// Seeks back to a point before the target, then feeds packets and keeps replacing frame_ until a
// picture starts after the target. With pictures at 0, 3000 and 6000 and a target of 4000, the one
// at 6000 ends the search and 3000 stays in frame_.
bool FfmpegMedia::decodeFrameAt(std::int64_t target, Error* error)
{
    AVFormatContext* context = format_.get();
    AVCodecContext* codec = codec_.get();
    // The second attempt also accepts a position that is no key frame, for files where no key
    // frame can be found.
    if (av_seek_frame(context, videoStream_, target, AVSEEK_FLAG_BACKWARD) < 0 &&
        av_seek_frame(context, videoStream_, target, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0) {
        if (error) *error = sourceError();
        return false;
    }
    // The decoder may still hold pictures from the previous position, or have been drained to its
    // end; without the flush it would return stale frames or refuse new packets.
    avcodec_flush_buffers(codec);
    av_frame_unref(frame_.get());

    bool have = false;
    bool draining = false;
    for (;;) {
        if (!draining) {
            const int read = av_read_frame(context, packet_.get());
            if (read == AVERROR_EOF) {
                draining = true;
                // An empty packet starts the drain: the decoder gives out the pictures it held
                // back for reordering, then reports its end.
                avcodec_send_packet(codec, nullptr);
            } else if (read < 0) {
                if (error) *error = sourceError();
                return false;
            } else {
                const bool ours = packet_->stream_index == videoStream_;
                // The inner loop has emptied the decoder until it asked for input, so there is
                // room for this packet.
                if (ours) avcodec_send_packet(codec, packet_.get());
                av_packet_unref(packet_.get());
                // Packets of other streams bring no new picture, so the decoder need not be asked.
                if (!ours) continue;
            }
        }
        for (;;) {
            const int received = avcodec_receive_frame(codec, scratch_.get());
            if (received == AVERROR(EAGAIN)) break;
            if (received < 0) { // the end of the drained stream, or a broken one
                // A target past the last picture lands here, and the last one decoded is the
                // answer.
                if (have) return true;
                if (error) *error = {MediaErrorReason::kCannotDecode, MediaFailure::kCannotDecode};
                return false;
            }
            std::int64_t pts = scratch_->best_effort_timestamp;
            if (pts == AV_NOPTS_VALUE) pts = scratch_->pts;
            // A picture without any timestamp never counts as later than the target, so it is kept
            // and decoding goes on.
            const bool after = pts != AV_NOPTS_VALUE && pts > target;
            if (after && have) {
                av_frame_unref(scratch_.get());
                return true;
            }
            av_frame_unref(frame_.get());
            // Moves the reference without copying pixels and leaves scratch_ empty for the next
            // receive.
            av_frame_move_ref(frame_.get(), scratch_.get());
            have = true;
            if (after) return true; // the time lies before the first frame: show the first
        }
    }
}

graphics::Image FfmpegMedia::convert(const AVFrame* frame)
{
    const int width = frame->width;
    const int height = frame->height;
    if (width <= 0 || height <= 0) return {};
    // The library either reuses the old scaler or frees it and makes a new one, as when the
    // picture size or pixel format changes mid-stream. The pointer must therefore be released
    // first, or it would be freed twice.
    scaler_.reset(sws_getCachedContext(scaler_.release(), width, height, static_cast<AVPixelFormat>(frame->format),
        width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler_) return {};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    // The call returns the number of rows written; fewer than the full height counts as a failure.
    if (sws_scale(scaler_.get(), frame->data, frame->linesize, 0, height, planes, strides) != height) return {};
    if (rotation_ == 0) return graphics::Image::fromRgba(width, height, rgba);
    const graphics::Size size = uprightSize(width, height, rotation_);
    return graphics::Image::fromRgba(static_cast<int>(size.width), static_cast<int>(size.height),
        rotated(rgba, width, height, rotation_));
}

} // namespace

// Takes over the source and returns the object only when open() succeeds. On success a given error
// is cleared, so an old failure does not linger in it.
std::shared_ptr<MediaFile> openFfmpegMedia(std::string address, std::unique_ptr<MediaSource> source, Error* error)
{
    auto media = std::make_shared<FfmpegMedia>(std::move(address), std::move(source));
    Error failure;
    if (!media->open(&failure)) {
        if (error) *error = std::move(failure);
        return nullptr;
    }
    if (error) *error = {};
    return media;
}

} // namespace devices::internal

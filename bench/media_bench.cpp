// The media engine against bare FFmpeg calls on the same made files: opening a file for its
// duration and streams, and the picture at a time (seek to the key frame before, decode
// forward, convert to RGBA). The engine's figures include its reader, its format checks and the
// image it hands out.
#include "platform/devices/media/MediaFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::string kMediaDir = LUMO_MEDIA_DIR;

// Times of the frames asked for, spread over the clip and its key frames.
const double kTimes[] = {0.35, 2.35, 4.95, 1.05, 3.75, 0.0, 2.95, 4.45};

std::string clipPath()
{
    return kMediaDir + "/clip.mp4";
}

// The handle lives inside the loop body, so each pass also pays for releasing the file, as
// avformat_close_input does in the bare version.
void EngineOpenDuration(benchmark::State& state)
{
    const std::string path = clipPath();
    for (auto _ : state) {
        auto file = devices::MediaFile::open(path);
        if (!file) throw std::runtime_error("open failed");
        benchmark::DoNotOptimize(file->duration());
        benchmark::DoNotOptimize(file->hasVideo());
    }
}

void FfmpegOpenDuration(benchmark::State& state)
{
    const std::string path = clipPath();
    for (auto _ : state) {
        // Starts null on every pass, so that avformat_open_input allocates a new context.
        AVFormatContext* context = nullptr;
        if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0)
            throw std::runtime_error("open failed");
        if (avformat_find_stream_info(context, nullptr) < 0) throw std::runtime_error("no stream info");
        const int video = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        // The container's duration counts in AV_TIME_BASE units of a microsecond: 2,500,000 gives
        // 2.5 seconds.
        benchmark::DoNotOptimize(static_cast<double>(context->duration) / AV_TIME_BASE);
        benchmark::DoNotOptimize(video);
        avformat_close_input(&context);
    }
}

// The file is opened once, before the loop, so only the frame requests are timed.
void EngineFrameAt(benchmark::State& state)
{
    auto file = devices::MediaFile::open(clipPath());
    if (!file) throw std::runtime_error("open failed");
    std::size_t next = 0;
    for (auto _ : state) {
        // The index wraps over the eight times, so the ninth request asks for 0.35 again.
        const graphics::Image frame = file->frameAt(kTimes[next++ % std::size(kTimes)]);
        if (frame.isNull()) throw std::runtime_error("no frame");
        benchmark::DoNotOptimize(frame.pixelWidth());
    }
}

// The same steps with the library opening the file itself and no checks.
class BareDecoder {
public:
    explicit BareDecoder(const std::string& path)
    {
        if (avformat_open_input(&format_, path.c_str(), nullptr, nullptr) < 0 ||
            avformat_find_stream_info(format_, nullptr) < 0)
            throw std::runtime_error("open failed");
        const AVCodec* decoder = nullptr;
        stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream_ < 0) throw std::runtime_error("no video");
        codec_ = avcodec_alloc_context3(decoder);
        // Carries over the stream's size, format and codec headers; the decoder may need headers
        // that an MP4 keeps outside its packets.
        avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar);
        // Has to be set before avcodec_open2, and keeps decoding on one thread.
        codec_->thread_count = 1;
        if (avcodec_open2(codec_, decoder, nullptr) < 0) throw std::runtime_error("no decoder");
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
        kept_ = av_frame_alloc();
    }
    // These calls accept null, so a scaler that was never made needs no check.
    ~BareDecoder()
    {
        sws_freeContext(scaler_);
        av_frame_free(&kept_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&codec_);
        avformat_close_input(&format_);
    }

    // RGBA bytes of the frame shown at `seconds`.
    const std::vector<std::uint8_t>& frameAt(double seconds)
    {
        const AVRational base = format_->streams[stream_]->time_base;
        // Converts seconds to stream ticks: with a time base of 1/12800, 0.35 becomes 4480. The
        // small addition stops a product that rounds just below a whole tick from being floored to
        // 4479.
        const auto target = static_cast<std::int64_t>(std::floor(seconds * base.den / base.num + 1e-6));
        av_seek_frame(format_, stream_, target, AVSEEK_FLAG_BACKWARD);
        // Drops frames and references left from the previous position. It also ends drain mode,
        // without which a decoder that had reached the end of the file would take no more packets.
        avcodec_flush_buffers(codec_);
        av_frame_unref(kept_);
        bool have = false, done = false, draining = false;
        while (!done) {
            if (!draining) {
                if (av_read_frame(format_, packet_) < 0) {
                    draining = true;
                    // A null packet starts draining: the decoder hands out the frames it still
                    // holds, then reports the end.
                    avcodec_send_packet(codec_, nullptr);
                } else {
                    const bool ours = packet_->stream_index == stream_;
                    if (ours) avcodec_send_packet(codec_, packet_);
                    av_packet_unref(packet_);
                    if (!ours) continue;
                }
            }
            // One packet may yield no frame or several, so frames are taken until the decoder asks
            // for more input.
            for (;;) {
                const int received = avcodec_receive_frame(codec_, frame_);
                if (received == AVERROR(EAGAIN)) break;
                if (received < 0) {
                    done = true;
                    break;
                }
                // The first frame past the target ends the search, leaving the one before it as
                // the answer. With frames at 4096 and 4608 and a target of 4480, 4096 is kept.
                // Requiring an earlier frame means that a clip starting after the target still
                // gives its first picture.
                if (have && frame_->best_effort_timestamp > target) {
                    av_frame_unref(frame_);
                    done = true;
                    break;
                }
                av_frame_unref(kept_);
                // The move overwrites its destination without releasing it, hence the unref before
                // it; frame_ comes back blank for the next receive.
                av_frame_move_ref(kept_, frame_);
                have = true;
            }
        }
        if (!have) throw std::runtime_error("no frame");
        const int width = kept_->width, height = kept_->height;
        // Reuses the scaler while size and pixel format stay the same, and replaces it otherwise,
        // so the result must be stored back.
        scaler_ = sws_getCachedContext(scaler_, width, height, static_cast<AVPixelFormat>(kept_->format), width,
            height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        rgba_.resize(static_cast<std::size_t>(width) * height * 4);
        // RGBA is packed into one plane without row padding: a 640 pixel row takes 2560 bytes.
        std::uint8_t* planes[4] = {rgba_.data(), nullptr, nullptr, nullptr};
        int strides[4] = {width * 4, 0, 0, 0};
        sws_scale(scaler_, kept_->data, kept_->linesize, 0, height, planes, strides);
        av_frame_unref(kept_);
        // The reference is to a member buffer, which the next call overwrites.
        return rgba_;
    }

private:
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVFrame* kept_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int stream_ = -1;
    std::vector<std::uint8_t> rgba_;
};

// Asks for the same times in the same order as the engine's case, with one decoder kept open
// throughout.
void FfmpegFrameAt(benchmark::State& state)
{
    BareDecoder decoder(clipPath());
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& rgba = decoder.frameAt(kTimes[next++ % std::size(kTimes)]);
        benchmark::DoNotOptimize(rgba.data());
    }
}

} // namespace

BENCHMARK(EngineOpenDuration)->Unit(benchmark::kMicrosecond);
BENCHMARK(FfmpegOpenDuration)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineFrameAt)->Unit(benchmark::kMicrosecond);
BENCHMARK(FfmpegFrameAt)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

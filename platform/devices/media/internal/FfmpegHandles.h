#pragma once

// Owning handles of FFmpeg's contexts, each freed by the library's own call.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <memory>

namespace devices::internal {

// A context opened for reading (avformat_open_input).
struct InputCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
// A context made for writing (avformat_alloc_output_context2).
struct OutputCloser {
    void operator()(AVFormatContext* c) const { avformat_free_context(c); }
};
// A custom I/O context and the buffer it was given.
struct IoCloser {
    void operator()(AVIOContext* c) const
    {
        av_freep(&c->buffer);
        avio_context_free(&c);
    }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

using InputPtr = std::unique_ptr<AVFormatContext, InputCloser>;
using OutputPtr = std::unique_ptr<AVFormatContext, OutputCloser>;
using IoPtr = std::unique_ptr<AVIOContext, IoCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;

} // namespace devices::internal

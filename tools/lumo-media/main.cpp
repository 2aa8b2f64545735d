// Makes the media the tests and the demo play, with FFmpeg's own encoders, into a folder:
//   lumo-media <output folder>
// - tone.m4a: 5 s of a 440 Hz sine tone, AAC in MP4, and tone.aac, the same as bare AAC (ADTS);
// - clip.mp4: 5 s of video at 10 fps, 160 x 90, MPEG-4 part 2, a key frame each second,
//   each frame showing its number (see FrameCode.h), with a 5 s tone as its sound;
// - demo-audio.m4a (12 s of tone) and demo-video.mp4 (8 s, 320 x 180, numbered frames, with sound);
// - demo-scene.mp4, the demo's video (8 s, 640 x 360, a warehouse aisle with a forklift driving
//   across, with the same sound);
// - not-media.m4a: text bytes under a media name.
//   lumo-media --demo <output folder>
// writes the demo's offline course video instead, safety-video.mp4 (48 s, 640 x 360: a title card,
// then four chapter cards whose points come in one by one, with a quiet tone as its sound); it is
// copied into resources/demo/offline by hand.
//   lumo-media --courses <output folder>
// writes the demo's online course videos instead, each a lecture under its course's title
// (law.mp4, team.mp4, health.mp4, 38 s each), and the forklift material's video forklift.mp4
// (the warehouse scene of demo-scene.mp4 from its second second on, with an engine's low tone);
// the demo's pictures are drawn beside them at build time (tools/lumo-demo-pictures).
//   lumo-media --phone <output folder>
// writes the demo photo library's video instead, phone-scene.mp4 (6 s, 320 x 180: the warehouse
// scene from its second second on, so its first frame, the library's thumbnail, shows the
// forklift; with the engine's tone); it is copied into resources/demo/photo-library by hand.
//   lumo-media --seeds <output folder>
// writes tiny samples of the same kinds instead (0.3 s), the seeds of the media fuzz target.
// The output is the same on every run, so the build can make it once.
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Path.h"
#include "tools/lumo-media/FrameCode.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using graphics::Color;

// Frame `number` of a video of the given pixel size, as packed RGB rows.
using FrameDrawer = std::function<std::vector<std::uint8_t>(int number, int width, int height)>;

struct VideoSpec {
    int width = 0;
    int height = 0;
    int fps = 10;
    double seconds = 0;
    FrameDrawer draw; // the numbered frames of FrameCode.h when empty
};

struct AudioSpec {
    double seconds = 0;
    double frequency = 440;
    double amplitude = 0.4;
};

constexpr int kSampleRate = 44100;

void check(int result, const char* what)
{
    if (result >= 0) return;
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, text, sizeof text);
    throw std::runtime_error(std::string(what) + ": " + text);
}

Color hueColor(double hue)
{
    // A fully saturated hue, darkened so that white digits stand out on it.
    const double h = std::fmod(hue, 360) / 60;
    const double x = 1 - std::fabs(std::fmod(h, 2) - 1);
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0: r = 1; g = x; break;
    case 1: r = x; g = 1; break;
    case 2: g = 1; b = x; break;
    case 3: g = x; b = 1; break;
    case 4: r = x; b = 1; break;
    default: r = 1; b = x; break;
    }
    const double level = 0.45;
    return {0.1 + r * level, 0.1 + g * level, 0.1 + b * level, 1};
}

std::vector<std::uint8_t> packedRgb(const graphics::BitmapContext& c, int width, int height)
{
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color p = c.pixelAt(x, y);
            auto* out = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            out[0] = static_cast<std::uint8_t>(std::lround(p.red * 255));
            out[1] = static_cast<std::uint8_t>(std::lround(p.green * 255));
            out[2] = static_cast<std::uint8_t>(std::lround(p.blue * 255));
        }
    return rgb;
}

// Frame `number` as packed RGB rows.
std::vector<std::uint8_t> drawFrame(int number, int width, int height)
{
    graphics::BitmapContext c({static_cast<double>(width), static_cast<double>(height)});
    c.setFillColor(hueColor(number * 37.0));
    c.fillRect({0, 0, static_cast<double>(width), static_cast<double>(height)});
    for (int bit = 0; bit < testmedia::kCodeBits; ++bit) {
        const auto cell = testmedia::codeCell(bit, width, height);
        const bool set = (number >> (testmedia::kCodeBits - 1 - bit)) & 1;
        c.setFillColor(set ? Color::white() : Color::black());
        c.fillRect({cell.x, cell.y, cell.width, cell.height});
    }
    const double top = height / 6.0;
    const double fontSize = (height - top) * 0.62;
    c.drawText(std::to_string(number), graphics::Font::boldSystem(fontSize), Color::white(),
        {0, top + (height - top - fontSize * 1.25) / 2, static_cast<double>(width), fontSize * 1.4},
        graphics::TextAlignment::Center);
    return packedRgb(c, width, height);
}

// A lecture video: a title card, then chapter cards whose points come in one by one.
struct Chapter {
    const char* heading;
    std::array<const char*, 3> points;
};

struct Lecture {
    const char* title;
    const char* subtitle;
    std::vector<Chapter> chapters;
    Color field;
};

constexpr int kLectureFps = 10;
constexpr double kTitleSeconds = 8;
constexpr double kChapterSeconds = 10;

double lectureSeconds(const Lecture& lecture)
{
    return kTitleSeconds + kChapterSeconds * static_cast<double>(lecture.chapters.size());
}

// The demo's offline course 安全生产入门.
const Lecture kSafetyLecture{"安全生产入门", "鹿鸣学院 · 安全意识课程",
    {{"一、安全生产的基本原则", {"安全第一，预防为主，综合治理", "管生产必须管安全", "人人都是安全员"}},
        {"二、识别身边的危险源", {"用电：私拉乱接、超负荷使用", "机械：防护罩缺失、违章操作", "环境：通道堵塞、地面湿滑"}},
        {"三、正确使用防护用品", {"进入现场必须佩戴安全帽", "高处作业系好安全带", "按岗位要求佩戴手套和护目镜"}},
        {"四、发生事故怎么办", {"立即停止作业，保护自身安全", "第一时间报告班组长", "拨打 119 / 120，保护好现场"}}},
    Color::rgb(21, 139, 224)};

// The demo's online video courses, each under its course's own title.
const Lecture kLawLecture{"安全生产法规解读", "鹿鸣学院 · 法规课程",
    {{"一、企业的主体责任", {"主要负责人对本单位安全生产全面负责", "建立全员安全生产责任制", "保证安全投入，开展隐患排查"}},
        {"二、岗位上的职责", {"遵守规章制度和操作规程", "正确佩戴和使用劳动防护用品", "发现隐患立即报告"}},
        {"三、事故报告", {"现场人员立即报告本单位负责人", "负责人按规定上报，不得迟报漏报", "保护事故现场和有关证据"}}},
    Color::rgb(33, 118, 196)};

const Lecture kTeamLecture{"班组长管理七项修炼", "鹿鸣学院 · 管理课程",
    {{"一、带好班前会", {"讲清当班任务和风险点", "检查人员状态和防护用品", "五分钟内开完"}},
        {"二、管好现场", {"物料定置，通道畅通", "巡查设备，记录异常", "交接班写清遗留问题"}},
        {"三、带好队伍", {"新人结对，师傅带徒", "表扬当众，批评个别", "每月一次技能比武"}}},
    Color::rgb(232, 136, 30)};

const Lecture kHealthLecture{"职业健康与劳动保护", "鹿鸣学院 · 职业健康课程",
    {{"一、认识职业危害", {"粉尘：打磨、切割、清扫", "噪声：冲压、空压机房", "化学品：清洗剂、油漆"}},
        {"二、做好个人防护", {"防尘口罩贴合面部", "噪声岗位全程戴耳塞", "接触化学品戴手套和护目镜"}},
        {"三、定期体检", {"上岗前、在岗期间、离岗时体检", "体检结果告知本人", "发现异常及时调岗"}}},
    Color::rgb(60, 160, 90)};

// Frame `number` of a lecture video (laid out for 640 x 360).
std::vector<std::uint8_t> drawLectureFrame(const Lecture& lecture, int number, int width, int height)
{
    const double w = width;
    const double h = height;
    const Color field = lecture.field;
    const double seconds = static_cast<double>(number) / kLectureFps;
    graphics::BitmapContext c({w, h});
    if (seconds < kTitleSeconds) {
        c.setFillColor(field);
        c.fillRect({0, 0, w, h});
        c.setFillColor(Color::white().withAlpha(0.12));
        c.fillEllipse({w - 230, -90, 320, 320});
        c.drawText(lecture.title, graphics::Font::boldSystem(46), Color::white(), {0, h / 2 - 62, w, 64},
            graphics::TextAlignment::Center);
        c.drawText(lecture.subtitle, graphics::Font::system(20), Color::white().withAlpha(0.85),
            {0, h / 2 + 14, w, 30}, graphics::TextAlignment::Center);
        return packedRgb(c, width, height);
    }
    const double into = seconds - kTitleSeconds;
    const auto index =
        std::min<std::size_t>(static_cast<std::size_t>(into / kChapterSeconds), lecture.chapters.size() - 1);
    const Chapter& chapter = lecture.chapters[index];
    const double part = (into - kChapterSeconds * static_cast<double>(index)) / kChapterSeconds;
    c.setFillColor(Color::rgb(248, 250, 252));
    c.fillRect({0, 0, w, h});
    c.setFillColor(field);
    c.fillRect({0, 0, w, 52});
    c.drawText(lecture.title, graphics::Font::boldSystem(20), Color::white(), {28, 13, 400, 28},
        graphics::TextAlignment::Left);
    const std::string page = std::to_string(index + 1) + " / " + std::to_string(lecture.chapters.size());
    c.drawText(page, graphics::Font::system(18), Color::white(), {w - 128, 15, 100, 26},
        graphics::TextAlignment::Right);
    c.drawText(chapter.heading, graphics::Font::boldSystem(30), Color::rgb(51, 51, 51), {40, 78, w - 80, 42},
        graphics::TextAlignment::Left);
    // The points come in one by one as the chapter is told.
    for (std::size_t i = 0; i < chapter.points.size(); ++i) {
        if (part < 0.05 + 0.25 * static_cast<double>(i))
            break;
        const double y = 150 + 52 * static_cast<double>(i);
        c.setFillColor(field);
        c.fillEllipse({48, y + 10, 10, 10});
        c.drawText(chapter.points[i], graphics::Font::system(24), Color::rgb(80, 80, 80), {72, y, w - 112, 34},
            graphics::TextAlignment::Left);
    }
    c.setFillColor(Color::rgb(220, 228, 236));
    c.fillRect({0, h - 6, w, 6});
    c.setFillColor(field);
    c.fillRect({0, h - 6, w * part, 6});
    return packedRgb(c, width, height);
}

// The demo's video course scene (laid out for 640 x 360, its action above the player's control
// bar along the bottom): a warehouse aisle, racks of boxes behind, a forklift driving its pallet across while a worker in a hi-vis vest waits on the marked
// walkway and the light from the high windows falls on the floor.
constexpr int kSceneFps = 10;
constexpr double kSceneSeconds = 8;

void fillPolygon(graphics::BitmapContext& c, std::initializer_list<graphics::Point> points, Color colour)
{
    graphics::Path path;
    bool first = true;
    for (const graphics::Point p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    path.close();
    c.setFillColor(colour);
    c.beginPath();
    c.addPath(path);
    c.fillPath();
}

void fillRounded(graphics::BitmapContext& c, const graphics::Rect& r, double radius, Color colour)
{
    c.setFillColor(colour);
    c.beginPath();
    c.addPath(graphics::Path::roundedRect(r, radius));
    c.fillPath();
}

std::vector<std::uint8_t> drawSceneFrame(int number, int width, int height)
{
    // Laid out on 640 x 360 points, drawn at the scale that fills the frame's width.
    const double w = 640;
    const double h = 360;
    const double t = static_cast<double>(number) / kSceneFps;
    graphics::BitmapContext c({w, h}, width / w);
    // Walls, the high windows and the floor with its walkway lines.
    c.setFillColor(Color::rgb(208, 212, 214));
    c.fillRect({0, 0, w, h});
    for (int i = 0; i < 5; ++i)
        fillRounded(c, {40 + i * 124.0, 8, 84, 24}, 2, Color::rgb(214, 234, 248));
    c.setFillColor(Color::rgb(150, 152, 150));
    c.fillRect({0, 212, w, h - 212});
    c.setFillColor(Color::rgb(250, 200, 40));
    c.fillRect({0, 258, w, 6});
    c.fillRect({0, 300, w, 6});
    for (int i = 0; i < 5; ++i)
        fillPolygon(c, {{60 + i * 124.0, 216}, {124 + i * 124.0, 216}, {146 + i * 124.0, 254}, {82 + i * 124.0, 254}},
            Color::rgb(170, 172, 168));
    // The racks: orange uprights, blue beams and boxes on each level.
    const Color boxes[] = {Color::rgb(196, 150, 96), Color::rgb(176, 128, 80), Color::rgb(214, 170, 110)};
    for (int bay = 0; bay < 4; ++bay) {
        const double x = 8 + bay * 160.0;
        for (int level = 0; level < 3; ++level) {
            const double y = 44 + level * 54.0;
            c.setFillColor(Color::rgb(40, 90, 170));
            c.fillRect({x, y + 46, 150, 6});
            for (int b = 0; b < 4; ++b)
                if ((bay + level + b) % 5 != 0)
                    fillRounded(c, {x + 6 + b * 36.0, y + 14, 32, 32}, 1.5, boxes[(bay + level + b) % 3]);
        }
        c.setFillColor(Color::rgb(236, 110, 30));
        c.fillRect({x, 38, 6, 176});
        c.fillRect({x + 148, 38, 6, 176});
    }
    // The worker waiting on the walkway, a step back from the forklift's way.
    const double wx = 548;
    const double wy = 284;
    fillRounded(c, {wx - 9, wy - 42, 8, 42}, 3, Color::rgb(40, 50, 70));
    fillRounded(c, {wx + 1, wy - 42, 8, 42}, 3, Color::rgb(40, 50, 70));
    fillRounded(c, {wx - 13, wy - 84, 26, 44}, 7, Color::rgb(255, 120, 30));
    c.setFillColor(Color::rgb(230, 236, 240));
    c.fillRect({wx - 13, wy - 62, 26, 4});
    c.setFillColor(Color::rgb(246, 208, 172));
    c.fillEllipse({wx - 9, wy - 103, 18, 18});
    c.setFillColor(Color::rgb(255, 196, 30));
    c.fillEllipse({wx - 10, wy - 106, 20, 12});
    c.fillRect({wx - 12, wy - 100, 24, 3});
    // The forklift drives from the left, slowing as it nears the worker.
    const double progress = std::min(1.0, t / kSceneSeconds);
    const double fx = -150 + 520 * (1 - (1 - progress) * (1 - progress));
    const double base = 276;
    fillRounded(c, {fx, base - 60, 92, 48}, 6, Color::rgb(246, 190, 30));
    fillRounded(c, {fx + 8, base - 112, 56, 56}, 4, Color::rgb(60, 64, 70));
    fillRounded(c, {fx + 12, base - 108, 48, 48}, 3, Color::rgb(190, 222, 240).withAlpha(0.6));
    c.setFillColor(Color::rgb(246, 208, 172));
    c.fillEllipse({fx + 28, base - 100, 16, 16});
    c.setFillColor(Color::rgb(255, 196, 30));
    c.fillEllipse({fx + 27, base - 103, 18, 10});
    c.setFillColor(Color::rgb(60, 64, 70));
    c.fillRect({fx + 96, base - 130, 8, 126});
    c.fillRect({fx + 104, base - 10, 40, 6});
    fillRounded(c, {fx + 104, base - 58, 46, 44}, 2, Color::rgb(196, 150, 96));
    c.setFillColor(Color::rgb(150, 110, 70));
    c.fillRect({fx + 104, base - 18, 46, 8});
    for (const double wheel : {fx + 18, fx + 74}) {
        c.setFillColor(Color::rgb(30, 30, 34));
        c.fillEllipse({wheel - 15, base - 24, 30, 30});
        c.setFillColor(Color::rgb(150, 150, 150));
        c.fillEllipse({wheel - 6, base - 15, 12, 12});
    }
    // The amber beacon on the roof blinks twice a second.
    if (number % 5 < 3) {
        c.setFillColor(Color::rgb(255, 170, 40));
        c.fillEllipse({fx + 30, base - 124, 12, 12});
    }
    return packedRgb(c, width, height);
}

// One encoded stream of the output: its encoder, and the frames it still has to give.
struct Track {
    AVStream* stream = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    std::int64_t next = 0;      // pts of the next frame, in the encoder's time base
    std::int64_t end = 0;       // pts where the content ends
    bool flushed = false;
    SwsContext* scaler = nullptr;
    FrameDrawer draw;
    double phase = 0;
    double frequency = 0;
    double amplitude = 0;

    ~Track()
    {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
    }
};

void openTrack(AVFormatContext* format, Track& track, const AVCodec* encoder)
{
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        track.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(track.codec, encoder, nullptr), "open encoder");
    track.stream = avformat_new_stream(format, nullptr);
    if (!track.stream) throw std::runtime_error("new stream");
    track.stream->time_base = track.codec->time_base;
    check(avcodec_parameters_from_context(track.stream->codecpar, track.codec), "stream parameters");
    track.frame = av_frame_alloc();
}

void addVideo(AVFormatContext* format, Track& track, const VideoSpec& spec)
{
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) throw std::runtime_error("no MPEG-4 encoder");
    track.codec = avcodec_alloc_context3(encoder);
    track.codec->width = spec.width;
    track.codec->height = spec.height;
    track.codec->time_base = {1, spec.fps};
    track.codec->framerate = {spec.fps, 1};
    track.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    track.codec->gop_size = spec.fps;
    track.codec->max_b_frames = 0;
    track.codec->flags |= AV_CODEC_FLAG_QSCALE;
    track.codec->global_quality = FF_QP2LAMBDA * 3;
    track.codec->flags |= AV_CODEC_FLAG_BITEXACT;
    openTrack(format, track, encoder);
    track.end = std::llround(spec.seconds * spec.fps);
    track.frame->format = AV_PIX_FMT_YUV420P;
    track.frame->width = spec.width;
    track.frame->height = spec.height;
    check(av_frame_get_buffer(track.frame, 0), "video frame");
    track.draw = spec.draw ? spec.draw : FrameDrawer(drawFrame);
    track.scaler = sws_getContext(spec.width, spec.height, AV_PIX_FMT_RGB24, spec.width, spec.height,
        AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
}

void addAudio(AVFormatContext* format, Track& track, const AudioSpec& spec)
{
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!encoder) throw std::runtime_error("no AAC encoder");
    track.codec = avcodec_alloc_context3(encoder);
    track.codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    track.codec->sample_rate = kSampleRate;
    av_channel_layout_default(&track.codec->ch_layout, 1);
    track.codec->bit_rate = 64000;
    track.codec->time_base = {1, kSampleRate};
    track.codec->flags |= AV_CODEC_FLAG_BITEXACT;
    openTrack(format, track, encoder);
    track.end = std::llround(spec.seconds * kSampleRate);
    track.frequency = spec.frequency;
    track.amplitude = spec.amplitude;
    track.frame->format = track.codec->sample_fmt;
    track.frame->sample_rate = track.codec->sample_rate;
    track.frame->nb_samples = track.codec->frame_size;
    check(av_channel_layout_copy(&track.frame->ch_layout, &track.codec->ch_layout), "channel layout");
    check(av_frame_get_buffer(track.frame, 0), "audio frame");
}

// Fills the track's next frame; false when its content has ended.
bool nextFrame(Track& track)
{
    if (track.next >= track.end) return false;
    check(av_frame_make_writable(track.frame), "writable frame");
    AVFrame* f = track.frame;
    if (track.codec->codec_type == AVMEDIA_TYPE_VIDEO) {
        const auto rgb = track.draw(static_cast<int>(track.next), f->width, f->height);
        const std::uint8_t* planes[1] = {rgb.data()};
        const int strides[1] = {f->width * 3};
        sws_scale(track.scaler, planes, strides, 0, f->height, f->data, f->linesize);
        f->pts = track.next++;
        return true;
    }
    int samples = track.codec->frame_size;
    const bool smallLast = track.codec->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME;
    if (smallLast && track.end - track.next < samples) samples = static_cast<int>(track.end - track.next);
    f->nb_samples = samples;
    auto* out = reinterpret_cast<float*>(f->data[0]);
    const double step = 2 * std::numbers::pi * track.frequency / kSampleRate;
    for (int i = 0; i < samples; ++i) {
        const bool inside = track.next + i < track.end;
        out[i] = inside ? static_cast<float>(track.amplitude * std::sin(track.phase)) : 0.0f;
        track.phase += step;
    }
    f->pts = track.next;
    track.next += samples;
    return true;
}

// Sends the next frame (or the end) to the encoder and writes what comes out.
void pump(AVFormatContext* format, Track& track, AVPacket* packet)
{
    check(avcodec_send_frame(track.codec, nextFrame(track) ? track.frame : nullptr), "encode");
    for (;;) {
        const int result = avcodec_receive_packet(track.codec, packet);
        if (result == AVERROR(EAGAIN)) return;
        if (result == AVERROR_EOF) {
            track.flushed = true;
            return;
        }
        check(result, "encoded packet");
        // Each picture lasts one frame; without a duration the container would cut the last.
        if (track.codec->codec_type == AVMEDIA_TYPE_VIDEO && packet->duration == 0) packet->duration = 1;
        av_packet_rescale_ts(packet, track.codec->time_base, track.stream->time_base);
        packet->stream_index = track.stream->index;
        check(av_interleaved_write_frame(format, packet), "write packet");
    }
}

void writeMedia(const std::filesystem::path& path, const VideoSpec* video, const AudioSpec* audio)
{
    AVFormatContext* format = nullptr;
    check(avformat_alloc_output_context2(&format, nullptr, nullptr, path.c_str()), "output");
    Track videoTrack, audioTrack;
    std::vector<Track*> tracks;
    try {
        if (video) {
            addVideo(format, videoTrack, *video);
            tracks.push_back(&videoTrack);
        }
        if (audio) {
            addAudio(format, audioTrack, *audio);
            tracks.push_back(&audioTrack);
        }
        check(avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE), "open output file");
        // No creation time or encoder version in the file, so every run writes the same bytes.
        format->flags |= AVFMT_FLAG_BITEXACT;
        check(avformat_write_header(format, nullptr), "header");
        AVPacket* packet = av_packet_alloc();
        for (;;) {
            Track* due = nullptr;
            for (Track* t : tracks)
                if (!t->flushed && (!due || av_compare_ts(t->next, t->codec->time_base, due->next, due->codec->time_base) < 0))
                    due = t;
            if (!due) break;
            pump(format, *due, packet);
        }
        av_packet_free(&packet);
        check(av_write_trailer(format), "trailer");
    } catch (...) {
        avio_closep(&format->pb);
        avformat_free_context(format);
        throw;
    }
    avio_closep(&format->pb);
    avformat_free_context(format);
}

// Writes the lecture with a quiet tone as its sound.
void writeLecture(const std::filesystem::path& path, const Lecture& lecture)
{
    const double seconds = lectureSeconds(lecture);
    const VideoSpec video{640, 360, kLectureFps, seconds,
        [&lecture](int number, int width, int height) { return drawLectureFrame(lecture, number, width, height); }};
    const AudioSpec murmur{seconds, 220, 0.08};
    writeMedia(path, &video, &murmur);
}

} // namespace

int main(int argc, char** argv)
{
    const bool seeds = argc == 3 && std::string(argv[1]) == "--seeds";
    const bool demo = argc == 3 && std::string(argv[1]) == "--demo";
    const bool courses = argc == 3 && std::string(argv[1]) == "--courses";
    const bool phone = argc == 3 && std::string(argv[1]) == "--phone";
    if (argc != 2 && !seeds && !demo && !courses && !phone) {
        std::fprintf(stderr, "usage: lumo-media [--seeds | --demo | --courses | --phone] <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[argc - 1];
    av_log_set_level(AV_LOG_ERROR);
    try {
        std::filesystem::create_directories(folder);
        if (seeds) {
            const AudioSpec sound{0.3};
            const VideoSpec video{32, 18, 10, 0.3};
            writeMedia(folder / "tiny.m4a", nullptr, &sound);
            writeMedia(folder / "tiny.mp4", &video, &sound);
            writeMedia(folder / "tiny-silent.mp4", &video, nullptr);
            return 0;
        }
        if (demo) {
            writeLecture(folder / "safety-video.mp4", kSafetyLecture);
            return 0;
        }
        if (courses) {
            writeLecture(folder / "law.mp4", kLawLecture);
            writeLecture(folder / "team.mp4", kTeamLecture);
            writeLecture(folder / "health.mp4", kHealthLecture);
            // Two seconds into the scene, so the forklift is in the aisle from the first frames on.
            const VideoSpec forklift{640, 360, kSceneFps, kSceneSeconds,
                [](int number, int width, int height) { return drawSceneFrame(number + 2 * kSceneFps, width, height); }};
            const AudioSpec engine{kSceneSeconds, 110, 0.1};
            writeMedia(folder / "forklift.mp4", &forklift, &engine);
            return 0;
        }
        if (phone) {
            const VideoSpec clip{320, 180, kSceneFps, 6,
                [](int number, int width, int height) { return drawSceneFrame(number + 2 * kSceneFps, width, height); }};
            const AudioSpec engine{6, 110, 0.1};
            writeMedia(folder / "phone-scene.mp4", &clip, &engine);
            return 0;
        }
        const AudioSpec tone{5};
        const VideoSpec clip{160, 90, 10, 5};
        const AudioSpec demoAudio{12, 523.25};
        const VideoSpec demoVideo{320, 180, 10, 8};
        const AudioSpec demoVideoSound{8, 330};
        writeMedia(folder / "tone.m4a", nullptr, &tone);
        writeMedia(folder / "tone.aac", nullptr, &tone);
        writeMedia(folder / "clip.mp4", &clip, &tone);
        writeMedia(folder / "demo-audio.m4a", nullptr, &demoAudio);
        writeMedia(folder / "demo-video.mp4", &demoVideo, &demoVideoSound);
        const VideoSpec sceneVideo{640, 360, kSceneFps, kSceneSeconds, drawSceneFrame};
        writeMedia(folder / "demo-scene.mp4", &sceneVideo, &demoVideoSound);
        std::ofstream(folder / "not-media.m4a", std::ios::binary)
            << "These bytes are plain text under a media file's name; no player can open them.\n";
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumo-media: %s\n", e.what());
        return 1;
    }
    return 0;
}

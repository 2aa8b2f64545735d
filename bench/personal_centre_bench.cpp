// The feedback picture's step for a 12-megapixel photo: JPEG at 0.5, the bounded re-encoding
// and scaling that bring it to at most 1 MiB, then the upload's compression to 204800 bytes;
// against one plain JPEG encode of the same picture as the baseline. The goal: the whole step
// costs at most five plain encodes.
#include "personal/help/FeedbackViewController.h"

#include "app/common/LumoCommonMethod.h"

#include "platform/graphics/Image.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A photo-like 4000 x 3000 picture: smooth colour with a little noise, as a camera gives.
const graphics::Image& twelveMegapixelPhoto()
{
    static const graphics::Image photo = [] {
        constexpr int width = 4000;
        constexpr int height = 3000;
        std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4);
        std::uint32_t state = 12345;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                state = state * 1664525u + 1013904223u;
                const int noise = int(state >> 27) - 16;
                std::uint8_t* pixel = &rgba[(std::size_t(y) * width + x) * 4];
                pixel[0] = std::uint8_t(std::clamp((x * 255) / width + noise, 0, 255));
                pixel[1] = std::uint8_t(std::clamp((y * 255) / height + noise, 0, 255));
                pixel[2] = std::uint8_t(std::clamp(((x + y) * 255) / (width + height) + noise, 0, 255));
                pixel[3] = 255;
            }
        return graphics::Image::fromRgba(width, height, rgba);
    }();
    return photo;
}

void FeedbackPictureStep(benchmark::State& state)
{
    const auto& photo = twelveMegapixelPhoto();
    std::size_t uploaded = 0;
    for (auto _ : state) {
        const auto picture = FeedbackViewController::reducePickedImage(photo);
        const auto data
            = LumoCommonMethod::compressedImageDataWithImage(picture, FeedbackViewController::kUploadMaxBytes);
        uploaded = data.size();
        benchmark::DoNotOptimize(uploaded);
    }
    state.counters["uploadBytes"] = double(uploaded);
}
BENCHMARK(FeedbackPictureStep)->Unit(benchmark::kMillisecond)->MinTime(2);

// Baseline: one JPEG encode of the same picture at 0.5.
void PlainJpegEncodeBaseline(benchmark::State& state)
{
    const auto& photo = twelveMegapixelPhoto();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = photo.jpegData(FeedbackViewController::kFirstQuality).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["jpegBytes"] = double(bytes);
}
BENCHMARK(PlainJpegEncodeBaseline)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

BENCHMARK_MAIN();

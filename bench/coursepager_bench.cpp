// Paging through 100 page images already on the device (as cached or downloaded pages are), at
// 375x667: the viewer decodes and fits each page as it pages to it and the shown page is drawn,
// against decoding the same JPEGs and drawing each at the same fitted size with graphics alone.
// The goal: within 1.5 times the baseline.
#include "foundations/course/viewers/LumoCoursePDFViewController.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Screen.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPages = 100;
const kit::Size kScreen{375, 667};
// A scanned page: 600 x 800 pixels, 375 x 500 points when fitted to the width.
const graphics::Size kPagePixels{600, 800};
const kit::Rect kFitted{0, 83.5, 375, 500};

// The pages as JPEG files: stripes and blocks, so that decoding has real work.
const std::vector<std::string>& pagePaths()
{
    static const std::vector<std::string> paths = [] {
        const auto folder = std::filesystem::temp_directory_path() / "lumo-coursepager-bench";
        std::filesystem::create_directories(folder);
        std::vector<std::string> list;
        for (int i = 0; i < kPages; ++i) {
            graphics::BitmapContext context(kPagePixels, 1);
            context.setFillColor(graphics::Color::white());
            context.fillRect({{0, 0}, kPagePixels});
            for (int line = 0; line < 40; ++line) {
                context.setFillColor(graphics::Color::rgb((i * 37 + line * 11) % 256, (line * 23) % 256, (i * 5) % 256));
                context.fillRect({40.0 + (line % 3) * 10, 40.0 + line * 18, 420.0 - (line * 7) % 200, 10});
            }
            const auto bytes = context.makeImage().jpegData(0.8);
            const auto path = folder / ("page-" + std::to_string(i) + ".jpg");
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
            list.push_back(path.string());
        }
        return list;
    }();
    return paths;
}

void PagerThrough100CachedPages(benchmark::State& state)
{
    kit::Screen::main().setSize(kScreen);
    const auto& paths = pagePaths();
    graphics::BitmapContext context(kScreen, 2);
    for (auto _ : state) {
        auto viewer = LumoCoursePDFViewController::initWithImagePaths(paths);
        viewer->loadViewIfNeeded();
        auto& pager = *viewer->backgroundScrollView();
        for (int page = 0; page < kPages; ++page) {
            pager.setContentOffset({kScreen.width * page, 0});
            context.clearRect({{0, 0}, kScreen});
            viewer->imageScrollViews()[static_cast<std::size_t>(page)]->render(context);
        }
        if (viewer->imageViews().back()->frame() != kFitted)
            state.SkipWithError("the last page was not fitted");
        viewer->timer()->invalidate();
    }
}
BENCHMARK(PagerThrough100CachedPages)->Unit(benchmark::kMillisecond);

void DecodeAndDraw100PagesBaseline(benchmark::State& state)
{
    const auto& paths = pagePaths();
    graphics::BitmapContext context(kScreen, 2);
    for (auto _ : state) {
        for (const auto& path : paths) {
            const auto image = graphics::Image::fromFile(path);
            context.clearRect({{0, 0}, kScreen});
            context.drawImage(image, kFitted);
        }
    }
}
BENCHMARK(DecodeAndDraw100PagesBaseline)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// 200 image views whose pictures are in the image loader's memory cache, each given its relative
// address (made absolute against the server address, looked up, shown) and then drawn, against
// the same 200 views given the same pictures directly and drawn. The goal: within 1.5 times the
// direct baseline.
#include "ui/views/UIImageViewUrlString.h"

#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalServerConfig.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/kit/ImageView.h"
#include "platform/net/ImageLoader.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The count is a multiple of kColumns, so the grid fills whole rows: 200 / 5 = 40 rows of 56
// points, a root view of 375 by 2240.
constexpr int kViews = 200;
constexpr int kColumns = 5;
constexpr double kCellWidth = 75;
constexpr double kCellHeight = 56;
constexpr const char* kServer = "http://127.0.0.1:9/";

// Built once and shared by both benchmarks, so they draw the same views and pictures. The three
// vectors share one index: views[i], addresses[i] and pictures[i] belong together.
struct Grid {
    Grid()
    {
        auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
        auto server = std::make_shared<LumoLocalServerConfig>();
        server->serverAddress = kServer;
        local->localServerConfig = std::move(server);
        // The configuration is process-wide and must be in place before the first relative address
        // is resolved, or that address would not become the key stored below.
        LumoConfig::sharedConfig().setLocalConfig(std::move(local));

        root = std::make_shared<kit::View>(kit::Rect{0, 0, kCellWidth * kColumns, kCellHeight * kViews / kColumns});
        for (int i = 0; i < kViews; ++i) {
            // Column from the remainder, row from the integer quotient: view 7 sits in column 2 of
            // row 1, at x = 150, y = 56.
            const double x = kCellWidth * (i % kColumns), y = kCellHeight * (i / kColumns);
            auto view = std::make_shared<kit::ImageView>(kit::Rect{x, y, kCellWidth, kCellHeight});
            root->addSubview(view);
            views.push_back(view);
            addresses.push_back("upload/cover/" + std::to_string(i) + ".jpg");
            // Red equals i, as i stays below 256, so no two pictures have the same colour. View
            // 199 gets (199, 113, 27), which lets the pixel check tell it from its neighbours.
            pictures.push_back(graphics::Image::filled(
                graphics::Color::rgb(i % 256, (i * 7) % 256, (i * 13) % 256), {kCellWidth, kCellHeight}, 2));
            net::ImageLoader::shared().cache().storeInMemory(kServer + addresses.back(), pictures.back());
        }
    }

    std::shared_ptr<kit::View> root;
    std::vector<std::shared_ptr<kit::ImageView>> views;
    std::vector<std::string> addresses;
    std::vector<graphics::Image> pictures;
    graphics::Image placeholder = graphics::Image::filled(graphics::Color::rgb(238, 238, 238), {4, 4});
};

Grid& grid()
{
    // Made on the first call, which both benchmarks place ahead of their timed loop. It is never
    // deleted, so no view or picture is torn down during static destruction.
    static Grid* shared = new Grid();
    return *shared;
}

void ImageViewsFromTheMemoryCache(benchmark::State& state)
{
    Grid& g = grid();
    graphics::BitmapContext context(g.root->bounds().size, 2);
    for (auto _ : state) {
        for (int i = 0; i < kViews; ++i) {
            // Clearing first means each pass has to show the picture anew. The baseline clears
            // too, so this cost is on both sides of the comparison.
            g.views[i]->setImage({});
            UIImageViewUrlString::setImageWithUrlString(*g.views[i], g.addresses[i], g.placeholder);
        }
        g.root->render(context);
    }
    // Checked after the loop, so the comparison is not timed. The placeholder has red 238, which
    // no picture has, so a view still showing it fails here.
    if (!g.views.back()->image().samePixels(g.pictures.back()))
        state.SkipWithError("the cached picture did not show");
}
BENCHMARK(ImageViewsFromTheMemoryCache)->Unit(benchmark::kMillisecond);

void ImageViewsSetDirectlyBaseline(benchmark::State& state)
{
    Grid& g = grid();
    graphics::BitmapContext context(g.root->bounds().size, 2);
    for (auto _ : state) {
        for (int i = 0; i < kViews; ++i) {
            g.views[i]->setImage({});
            g.views[i]->setImage(g.pictures[i]);
        }
        g.root->render(context);
    }
}
BENCHMARK(ImageViewsSetDirectlyBaseline)->Unit(benchmark::kMillisecond);

} // namespace

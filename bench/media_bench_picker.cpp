// The multi-image picker's first screen over a 1,000-photo album, against listing the album's
// folder and decoding the pictures of that screen directly. The picker's figure covers loading
// the albums, walking every asset of the album (newest first), laying out the grid and filling
// the cells on screen, then closing; thumbnails are decoded on the first walk and kept, so later
// walks decode nothing. The baseline lists and sorts the folder and decodes, crops and scales the
// same newest pictures each time. The goal: the picker within 1.5 times the baseline.
#include "media/pickers/LumoImagePickerController.h"

#include "platform/devices/photos/Asset.h"
#include "platform/devices/photos/PhotoLibrary.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kPhotos = 1000;
const kit::Size kScreen{375, 667};

// Removes the folder when the program ends.
struct TemporaryFolder {
    fs::path path;
    ~TemporaryFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A folder library of one saved-photos album of kPhotos small photos, made once per run.
const fs::path& albumRoot()
{
    static const fs::path root = [] {
        const auto folder = fs::temp_directory_path() / ("lumo-picker-bench-" + std::to_string(getpid()));
        fs::create_directories(folder / "roll");
        for (int i = 0; i < kPhotos; ++i) {
            graphics::BitmapContext context({160, 120});
            context.setFillColor(graphics::Color::rgb(i % 256, (i * 7) % 256, (i * 13) % 256));
            context.fillRect({0, 0, 160, 120});
            context.setFillColor(graphics::Color::white());
            context.fillEllipse({double(i % 100), 20, 50, 50});
            char name[32];
            std::snprintf(name, sizeof name, "IMG_%04d.png", i);
            context.writePng(folder / "roll" / name);
        }
        std::ofstream(folder / "albums.json") << R"([{"folder": "roll", "name": "相机胶卷", "type": 16}])";
        return folder;
    }();
    static const TemporaryFolder cleanup{root};
    return root;
}

// The number of grid cells on the first screen, the camera cell included.
int cellsOnFirstScreen()
{
    const double side = (kScreen.width - 8) / 3;
    const double height = kScreen.height - LumoImagePickerController::kBarsHeight - LumoImagePickerController::kBarHeight;
    const int rows = int((height - 2) / (side + 2)) + 1;
    return rows * 3;
}

void PickerFirstScreen(benchmark::State& state)
{
    kit::Screen::main().setSize(kScreen);
    auto& library = devices::PhotoLibrary::shared();
    library.reset();
    library.loadFixtures(albumRoot());
    library.setAuthorizationStatus(devices::AuthorizationStatus::Authorized);
    auto& loop = foundation::RunLoop::main();
    std::size_t shown = 0;
    const std::string limit("9");
    for (auto _ : state) {
        auto picker = std::make_shared<LumoImagePickerController>();
        picker->maximumNumberOfSelection = limit;
        auto window = LumoImagePickerController::showInOwnWindow(picker);
        while (!picker->collectionView() && loop.pump() > 0) {
        }
        if (!picker->collectionView()) {
            state.SkipWithError("no grid");
            break;
        }
        window->layoutIfNeeded();
        shown = picker->collectionView()->visibleCells().size();
        picker->cancelPhotoSelect();
        loop.pump();
    }
    state.counters["cells"] = double(shown);
    library.reset();
}
BENCHMARK(PickerFirstScreen)->Unit(benchmark::kMillisecond);

// Baseline: the folder listed and sorted, and the newest pictures of the first screen decoded
// into square thumbnails.
void FolderThumbnailsBaseline(benchmark::State& state)
{
    const auto folder = albumRoot() / "roll";
    const int pictures = cellsOnFirstScreen() - 1;
    for (auto _ : state) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".png")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (int i = 0; i < pictures && i < int(files.size()); ++i) {
            const auto picture = graphics::Image::fromFile(files[files.size() - 1 - std::size_t(i)]);
            const int side = std::min(picture.pixelWidth(), picture.pixelHeight());
            const auto square = picture.cropped({double(picture.pixelWidth() - side) / 2,
                double(picture.pixelHeight() - side) / 2, double(side), double(side)});
            benchmark::DoNotOptimize(square.resized(
                {double(devices::Asset::kThumbnailPixels), double(devices::Asset::kThumbnailPixels)}));
        }
    }
    state.counters["cells"] = double(pictures + 1);
}
BENCHMARK(FolderThumbnailsBaseline)->Unit(benchmark::kMillisecond);

} // namespace

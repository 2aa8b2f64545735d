// The settings page's table reloaded and laid out (every row rebuilt, the cache row summing the
// image cache's folder again) with 10,000 files in the image cache, against the same reload with
// an empty cache. The goal: under 8.3 ms (one frame at 120 Hz) with the full cache.
#include "personal/settings/MoreInfomationViewController.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalConfig.h"

#include "platform/foundation/files/FileWriter.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/kit/Screen.h"
#include "platform/net/ImageLoader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kCachedFiles = 10000;
const kit::Size kScreen{375, 667};

// A fresh home with every settings function open; the cache folder filled with `files` files.
std::shared_ptr<MoreInfomationViewController> settingsPage(int files)
{
    // The process id keeps runs going on at the same time out of each other's folders.
    static const auto root = std::filesystem::temp_directory_path() / ("settings-bench-" + std::to_string(::getpid()));
    const auto home = root / std::to_string(files);
    // The benchmark library may call a case several times while it settles the iteration count, so
    // leftovers of an earlier call are cleared first.
    std::filesystem::remove_all(home);
    foundation::AppFolders::setHome(home);
    foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
    kit::Screen::main().setSize(kScreen);

    auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
    local->localSettingConfig = std::make_shared<LumoLocalSettingConfig>();
    LumoConfig::sharedConfig().setLocalConfig(local);
    // Nine function codes, each also serving as its row's name; reload() later expects nine
    // visible cells.
    foundation::Json children = foundation::Json::array();
    for (const char* code : {"FUN_MINE_PAGE_MORE_BIND_MOBILE", "FUN_MINE_PAGE_MORE_MOD_PASSWORD",
             "FUN_MINE_PAGE_MORE_FUN_INTRODUCE", "FUN_MINE_PAGE_MORE_HELP_CENTER", "FUN_MINE_PAGE_MORE_WORD_SIZE",
             "FUN_MINE_PAGE_MORE_CLEAN_CACHE", "FUN_MINE_PAGE_MORE_CHECK_UPDATE", "FUN_MINE_PAGE_MORE_INTRODUCE",
             "FUN_MINE_PAGE_MORE_ABOUT_US"})
        children.push_back({{"itemCode", code}, {"itemName", code}});
    const foundation::Json items = foundation::Json::array(
        {{{"itemCode", "FUN_MINE_PAGE_MORE"}, {"itemName", "设置"}, {"subPageItemConfigs", children}}});
    // The configuration nests module, page, item and sub-items, with the nine functions at the
    // innermost level.
    LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(foundation::Json::array({{{"moduleCode",
        "MODEL_CONFIG_MINE"},
        {"modulePageConfgs",
            foundation::Json::array({{{"pageCode", "MODEL_CONFIG_MINE_PAGE"}, {"modulePageItemConfgs", items}}})}}})));

    auto& cache = net::ImageLoader::shared().cache();
    foundation::FileWriter::Options options;
    // Skips flushing each file to disk, which would slow the set-up and is not part of what is
    // measured.
    options.sync = false;
    // Each file holds 2048 filler bytes, so the full case writes 20,480,000 bytes. Distinct
    // addresses give each file its own cache path.
    for (int i = 0; i < files; ++i)
        foundation::FileWriter::write(cache.diskPath("https://img.example.com/" + std::to_string(i) + ".jpg"),
            std::string(2048, 'x'), options);

    auto page = std::make_shared<MoreInfomationViewController>();
    page->view()->setFrame({{0, 0}, kScreen});
    // The first layout happens here, outside the timing, so that every timed pass is a reload of a
    // page already built.
    page->view()->layoutIfNeeded();
    return page;
}

// Shared body of both cases, which differ only in the number of cached files. The page is built
// before the loop, and its contents are checked after it.
void reload(benchmark::State& state, int files)
{
    auto page = settingsPage(files);
    auto& table = *page->tableView();
    for (auto _ : state) {
        table.reloadData();
        // Laying out inside the loop puts the work of making the visible rows into the measured
        // time.
        table.layoutIfNeeded();
        benchmark::DoNotOptimize(table.visibleCells().size());
    }
    const std::string expected = files == 0 ? "0.00 MB" : MoreInfomationViewController::cacheSizeText();
    // Guards against timing the wrong thing: a missing row, or a full cache shown as "0.00 MB",
    // would make the reload look cheaper than it is. The case is then reported as an error instead
    // of a figure.
    if (table.numberOfSections() != 3 || table.visibleCells().size() != 9
        || (files > 0 && expected == "0.00 MB"))
        state.SkipWithError("the page does not show the nine rows, or the cache is not counted");
    // Runs after the check, because cacheSizeText() needs the files still in place.
    std::filesystem::remove_all(foundation::AppFolders::home());
}

void SettingsReloadWithFullImageCache(benchmark::State& state) { reload(state, kCachedFiles); }
BENCHMARK(SettingsReloadWithFullImageCache)->Unit(benchmark::kMillisecond);

// Baseline: the same reload with an empty image cache.
void SettingsReloadWithEmptyImageCacheBaseline(benchmark::State& state) { reload(state, 0); }
BENCHMARK(SettingsReloadWithEmptyImageCacheBaseline)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Launch costs of the shell: reading the enciphered shipped configuration (three files, after the
// one key derivation per process, which BM_OpenWithPassword shows) against decoding the same
// property lists in the clear, and building a theme (folder rebuild and icon rendering) against
// rendering one icon alone.
#include "app/config/LumoThemeConfig.h"
#include "app/local/LumoConfigContainer.h"
#include "app/local/LumoLocalConfig.h"

#include "platform/foundation/files/PropertyList.h"
#include "platform/foundation/process/AppFolders.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using foundation::Value;

namespace {

std::vector<foundation::Bytes> plainConfigs()
{
    const std::vector<Value::Dictionary> files{
        {{"AppCode", Value("lumo")}, {"ServerAddressHTTP", Value("http://127.0.0.1/")},
            {"ServerAddressHTTPS", Value("https://127.0.0.1/")}},
        {{"IsKestrum", Value(false)}, {"ThemeColor", Value("0x158be0")}},
        {{"WeixinApiKey", Value("key")}, {"WeixinSecretKey", Value("secret")}, {"HtmlGameKey", Value("game")}}};
    std::vector<foundation::Bytes> plain;
    for (const auto& file : files)
        plain.push_back(foundation::PropertyList::encode(Value(file)).value());
    return plain;
}

// A home and resource folder of the benchmark's own, with the three enciphered files.
const fs::path& benchmarkBundle()
{
    static const fs::path bundle = [] {
        const fs::path root = fs::temp_directory_path() / ("lumo-app-bench-" + std::to_string(::getpid()));
        fs::create_directories(root / "ConfigsPlus");
        const char* names[] = {"Server", "Setting", "ApiKey"};
        const auto plain = plainConfigs();
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const auto sealed = LumoConfigContainer::seal(plain[i]).value();
            std::ofstream(root / "ConfigsPlus" / (std::string(names[i]) + ".lumo"), std::ios::binary)
                .write(reinterpret_cast<const char*>(sealed.data()), static_cast<std::streamsize>(sealed.size()));
        }
        fs::create_directory_symlink(fs::path(LUMO_RESOURCE_DIR) / "images", root / "images");
        foundation::AppFolders::setHome(root / "home");
        foundation::AppFolders::setResources(root);
        return root;
    }();
    return bundle;
}

void BM_ReadShippedConfiguration(benchmark::State& state)
{
    const auto folder = benchmarkBundle() / "ConfigsPlus";
    for (auto _ : state) {
        LumoLocalConfig config(folder);
        benchmark::DoNotOptimize(config.localServerConfig);
    }
}
BENCHMARK(BM_ReadShippedConfiguration)->Unit(benchmark::kMillisecond);

// One file opened with a password given, which derives the master key every time: the cost the
// first read of a process pays once.
void BM_OpenWithPassword(benchmark::State& state)
{
    const auto file = LumoConfigContainer::seal(plainConfigs().front(), "bench-password").value();
    for (auto _ : state)
        benchmark::DoNotOptimize(LumoConfigContainer::open(file, "bench-password"));
}
BENCHMARK(BM_OpenWithPassword)->Unit(benchmark::kMillisecond);

// Baseline: the same property lists read in the clear.
void BM_DecodePlainPropertyLists(benchmark::State& state)
{
    const auto plain = plainConfigs();
    for (auto _ : state)
        for (const auto& bytes : plain)
            benchmark::DoNotOptimize(foundation::PropertyList::decode(bytes));
}
BENCHMARK(BM_DecodePlainPropertyLists)->Unit(benchmark::kMillisecond);

void BM_BuildTheme(benchmark::State& state)
{
    benchmarkBundle();
    const foundation::Json orgTheme{{"themeValue", "#158be0"}};
    for (auto _ : state) {
        LumoThemeConfig theme(orgTheme);
        benchmark::DoNotOptimize(theme.random);
    }
}
BENCHMARK(BM_BuildTheme)->Unit(benchmark::kMillisecond);

// Baseline: one icon rendered and encoded, without the folder work.
void BM_RenderOneIcon(benchmark::State& state)
{
    benchmarkBundle();
    const auto icon = graphics::Image::fromFile(fs::path(LUMO_RESOURCE_DIR) / "images" / "tab_study_pre@2x.png");
    const auto color = graphics::Image::filled(graphics::Color::rgb(21, 139, 224));
    for (auto _ : state)
        benchmark::DoNotOptimize(LumoThemeConfig::imageWithImage(icon, color).pngData());
}
BENCHMARK(BM_RenderOneIcon)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

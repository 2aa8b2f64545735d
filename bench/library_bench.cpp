// The library page's materials list of 1,000 materials at 375x667, served by the page itself:
// the material cells reused under their identifier, every row's height worked out by the template
// cell of the height calculator (cached per row, cleared on reload). Measured: the first
// screenful from nothing (a table made, its rows counted and measured, laid out and drawn), and
// the list scrolled a third of a row at a time with cells reused, each step laid out and drawn.
// Beside them in the same run, the kit's plain table of the same rows doing the same with one
// label per row (the material's title) at the same fixed height. The goal: the materials list
// within one 120 Hz frame (8.3 ms).
#include "foundations/library/LumoGrassRootsBaseInformationViewController.h"
#include "foundations/library/LumoGrassRootsInfomationCell.h"

#include "bench/ScrollSteps.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewCell.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using foundation::Json;

constexpr long kMaterials = 1000;
constexpr double kRowHeight = 115;
constexpr long long kNowMs = 1797400000000LL;
const kit::Size kScreen{375, 667};
const char* const kTypes[] = {"视频", "图片", "PDF", "WORD", "纯文本"};

void useBenchFolders()
{
    foundation::AppFolders::setHome(std::filesystem::temp_directory_path() / "lumo-library-bench");
    foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
    kit::Screen::main().setSize(kScreen);
}

std::string benchTitle(long i) { return "门店陈列标准图解 第" + std::to_string(i + 1) + "版：货架、端架与价签"; }

// One page answer of 1,000 shared materials of every type; the covers have no address, so the
// cells show the shipped placeholder.
Json benchAnswer()
{
    Json rows = Json::array();
    for (long i = 0; i < kMaterials; ++i)
        rows.push_back({{"libraryId", 6000 + i}, {"title", benchTitle(i)}, {"resTypeName", kTypes[i % 5]},
            {"smallIcon", ""}, {"viewNum", 100 + i}, {"appraiseNum", i % 50}, {"coinNum", i % 7}, {"state", 5},
            {"pubTime", kNowMs - i * 3600000LL}, {"creator", {{"nickName", "王芳"}, {"userId", 1101}}}});
    return {{"flag", true}, {"result", rows}};
}

// The library page holding the 1,000 materials as its rows, its view never loaded.
std::shared_ptr<LumoGrassRootsAllInforamtionViewController> benchPage()
{
    auto page = std::make_shared<LumoGrassRootsAllInforamtionViewController>();
    page->parseResultWithJson(benchAnswer(), false);
    return page;
}

// The kit's own table: the same rows as reused default cells with the title alone, every row as
// high as a material cell.
class PlainSource : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    long numberOfRows(kit::TableView&, long) override { return kMaterials; }
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return kRowHeight; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& p) override
    {
        auto cell = table.dequeueReusableCell("plain");
        if (!cell)
            cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "plain");
        cell->textLabel()->setText(benchTitle(p.row));
        return cell;
    }
};

struct Screenful {
    std::shared_ptr<kit::View> screen;
    std::shared_ptr<kit::TableView> table;
};

// A table over the source in a screen-sized view, its rows counted and measured.
template <class Source> Screenful makeScreenful(const std::shared_ptr<Source>& source)
{
    Screenful shown{std::make_shared<kit::View>(kit::Rect{{0, 0}, kScreen}),
        std::make_shared<kit::TableView>(kit::Rect{{0, 0}, kScreen}, kit::TableViewStyle::Plain)};
    shown.table->registerClass<LumoGrassRootsInfomationCell>(LumoGrassRootsBaseInformationViewController::kReuseIdentifier);
    shown.table->setDelegate(std::shared_ptr<kit::TableViewDelegate>(source, static_cast<kit::TableViewDelegate*>(source.get())));
    shown.table->setDataSource(
        std::shared_ptr<kit::TableViewDataSource>(source, static_cast<kit::TableViewDataSource*>(source.get())));
    shown.table->setBackgroundColor(kit::Color::white());
    shown.screen->addSubview(shown.table);
    shown.table->reloadData();
    return shown;
}

template <class Source> void firstScreenful(const std::shared_ptr<Source>& source, graphics::BitmapContext& context)
{
    const Screenful shown = makeScreenful(source);
    shown.screen->layoutIfNeeded();
    context.clearRect({{0, 0}, kScreen});
    shown.screen->render(context);
    auto cells = shown.table->visibleCells().size();
    benchmark::DoNotOptimize(cells);
}

void BM_MaterialsListFirstScreenful(benchmark::State& state)
{
    useBenchFolders();
    graphics::BitmapContext context(kScreen, 2);
    const auto page = benchPage();
    for (auto _ : state)
        firstScreenful(page, context);
    state.counters["rows"] = static_cast<double>(kMaterials);
}
BENCHMARK(BM_MaterialsListFirstScreenful)->Unit(benchmark::kMillisecond);

void BM_LabelsAloneFirstScreenful(benchmark::State& state)
{
    useBenchFolders();
    graphics::BitmapContext context(kScreen, 2);
    const auto source = std::make_shared<PlainSource>();
    for (auto _ : state)
        firstScreenful(source, context);
    state.counters["rows"] = static_cast<double>(kMaterials);
}
BENCHMARK(BM_LabelsAloneFirstScreenful)->Unit(benchmark::kMillisecond);

void BM_MaterialsListScrolledWithReuse(benchmark::State& state)
{
    useBenchFolders();
    graphics::BitmapContext context(kScreen, 2);
    const auto page = benchPage();
    const Screenful shown = makeScreenful(page);
    runScrollSteps(state, *shown.screen, *shown.table, context, kRowHeight / 3);
}
BENCHMARK(BM_MaterialsListScrolledWithReuse)->Unit(benchmark::kMillisecond);

void BM_LabelsAloneScrolledWithReuse(benchmark::State& state)
{
    useBenchFolders();
    graphics::BitmapContext context(kScreen, 2);
    const auto source = std::make_shared<PlainSource>();
    const Screenful shown = makeScreenful(source);
    runScrollSteps(state, *shown.screen, *shown.table, context, kRowHeight / 3);
}
BENCHMARK(BM_LabelsAloneScrolledWithReuse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The class list of 1,000 classes at 375x667, as the class lists build it: a new card for every
// row shown (nothing is reused), each class's status worked out first; every card has the same
// height, so no card is built to answer a height query. Measured: the first screenful from nothing, that is a table made, its rows counted
// and measured, laid out and drawn. Beside it in the same run, the kit's plain table of 1,000
// rows (reused default cells with one label, heights given at once) doing the same. The goal:
// the class list within one 120 Hz frame (8.3 ms).
#include "training/LumoBaseManageClassViewController.h"
#include "training/LumoManageClassInfo.h"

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
#include <vector>

namespace {

using foundation::Json;

constexpr long kClasses = 1000;
constexpr long long kDayMs = 86400000;
constexpr long long kNowMs = 1796000000000LL;
const kit::Size kScreen{375, 667};

void useBenchFolders()
{
    foundation::AppFolders::setHome(std::filesystem::temp_directory_path() / "lumo-training-bench");
    foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
    kit::Screen::main().setSize(kScreen);
}

// Classes not started, running and ended in turn, every fifth waiting for review; the covers
// have no address, so the cards show the shipped picture.
std::vector<std::shared_ptr<LumoManageClassInfo>> benchClasses()
{
    std::vector<std::shared_ptr<LumoManageClassInfo>> classes;
    for (long i = 0; i < kClasses; ++i) {
        const long long start = kNowMs + (i % 3 - 1) * 30 * kDayMs;
        classes.push_back(LumoManageClassInfo::initWithDictionary({{"id", 5000 + i},
            {"className", "2026 新任店长训练营 第" + std::to_string(i + 1) + "期"}, {"joinStatus", i % 5 == 0 ? 1 : 2},
            {"startTime", start}, {"endTime", start + 20 * kDayMs}, {"currentStageName", "第二阶段：门店运营"},
            {"address", "上海市浦东新区张江高科技园区碧波路 690 号 3 号楼培训中心"}, {"imageUrl", ""},
            {"userCounts", 40}, {"joinedUserCount", 12 + i % 20}}));
    }
    return classes;
}

// The kit's own table: 1,000 reused default cells with one label, every row 164 high (a card
// and its gap), so a screenful holds as many rows as the class list's.
class PlainSource : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    long numberOfRows(kit::TableView&, long) override { return kClasses; }
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return 164; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& p) override
    {
        auto cell = table.dequeueReusableCell("plain");
        if (!cell)
            cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "plain");
        cell->textLabel()->setText("班级 " + std::to_string(p.row + 1));
        return cell;
    }
};

// A table over the source in a screen-sized view, from nothing to one drawn screenful.
template <class Source>
void firstScreenful(const std::shared_ptr<Source>& source, graphics::BitmapContext& context)
{
    auto screen = std::make_shared<kit::View>(kit::Rect{{0, 0}, kScreen});
    auto table = std::make_shared<kit::TableView>(kit::Rect{{0, 0}, kScreen}, kit::TableViewStyle::Plain);
    table->setDelegate(source);
    table->setDataSource(source);
    table->setBackgroundColor(kit::Color::rgb(238, 238, 238));
    screen->addSubview(table);
    table->reloadData();
    screen->layoutIfNeeded();
    context.clearRect({{0, 0}, kScreen});
    screen->render(context);
    auto shown = table->visibleCells().size();
    benchmark::DoNotOptimize(shown);
}

void BM_ClassListFirstScreenful(benchmark::State& state)
{
    useBenchFolders();
    graphics::BitmapContext context(kScreen, 2);
    auto list = LumoBaseManageClassViewController::initWithType(LumoBaseManageClassViewController::kTypeMine);
    list->classInfos = benchClasses();
    for (auto _ : state)
        firstScreenful(list, context);
    state.counters["rows"] = static_cast<double>(kClasses);
}
BENCHMARK(BM_ClassListFirstScreenful)->Unit(benchmark::kMillisecond);

void BM_PlainTableFirstScreenful(benchmark::State& state)
{
    useBenchFolders();
    graphics::BitmapContext context(kScreen, 2);
    auto source = std::make_shared<PlainSource>();
    for (auto _ : state)
        firstScreenful(source, context);
    state.counters["rows"] = static_cast<double>(kClasses);
}
BENCHMARK(BM_PlainTableFirstScreenful)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

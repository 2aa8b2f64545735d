// An activity list of 1,000 activity cards at 375x667 (every third joined, names of one to
// three lines), measured by the table's template-cell height calculator as the activity lists
// measure them. Once the heights are cached, each scroll step lays one screenful out and draws
// it; the goal is one step under one 120 Hz frame (8.3 ms), against the same table with fixed
// heights in the same run. The measured run also checks that each row's height was computed
// once.
#include "activity/LumoActivityManagerCell.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"

#include "bench/ScrollSteps.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using foundation::Json;

constexpr long kActivities = 1000;
constexpr double kStep = 37; // points per scroll step
constexpr double kFixedHeight = 250;
constexpr const char* kIdentifier = LumoActivityManagerCell::kReuseIdentifier;
const kit::Size kScreen{375, 667};

const std::vector<std::shared_ptr<LumoActivityManagerItemInfo>>& benchActivities()
{
    static const std::vector<std::shared_ptr<LumoActivityManagerItemInfo>> activities = [] {
        std::vector<std::shared_ptr<LumoActivityManagerItemInfo>> list;
        for (long i = 0; i < kActivities; ++i) {
            std::string name = "第" + std::to_string(i) + "期安全知识竞赛";
            for (long line = 0; line < i % 3; ++line)
                name += "，答题赢积分，每周评选学习之星并抽取精美礼品";
            Json record = {{"activityId", 9000 + i}, {"activityName", name}, {"activityImg", ""},
                {"activityType", "KS"}, {"activityStage", 2}, {"beginTime", 1767225600000LL},
                {"endTime", 1769904000000LL}};
            if (i % 3 == 0)
                record["attendTime"] = 1767312000000LL;
            list.push_back(LumoActivityManagerItemInfo::subjectInfoWithDictionary(record));
        }
        return list;
    }();
    return activities;
}

class BenchActivitySource : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit BenchActivitySource(bool fixedHeights) : fixedHeights_(fixedHeights) {}

    long numberOfRows(kit::TableView&, long) override { return kActivities; }
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& p) override
    {
        if (fixedHeights_)
            return kFixedHeight;
        const auto& activity = benchActivities()[static_cast<std::size_t>(p.row)];
        return table.heightForCellWithIdentifier(kIdentifier, p, [this, &activity](kit::TableViewCell& cell) {
            ++measured;
            if (auto* card = dynamic_cast<LumoActivityManagerCell*>(&cell))
                card->setModel(activity);
        });
    }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& p) override
    {
        auto cell = std::dynamic_pointer_cast<LumoActivityManagerCell>(table.dequeueReusableCell(kIdentifier, p));
        if (cell)
            cell->setModel(benchActivities()[static_cast<std::size_t>(p.row)]);
        return cell;
    }

    long measured = 0;

private:
    bool fixedHeights_;
};

void runActivityList(benchmark::State& state, bool fixedHeights)
{
    foundation::AppFolders::setHome(std::filesystem::temp_directory_path() / "lumo-activity-bench");
    foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
    kit::Screen::main().setSize(kScreen);
    graphics::BitmapContext context(kScreen, 2);
    auto source = std::make_shared<BenchActivitySource>(fixedHeights);
    auto screen = std::make_shared<kit::View>(kit::Rect{{0, 0}, kScreen});
    auto table = std::make_shared<kit::TableView>(kit::Rect{{0, 0}, kScreen}, kit::TableViewStyle::Plain);
    table->registerClass<LumoActivityManagerCell>(kIdentifier);
    table->setDelegate(source);
    table->setDataSource(source);
    table->setBackgroundColor(kit::Color::rgb(246, 246, 246));
    screen->addSubview(table);
    // The list reloaded: every height is measured once here, then read from the cache.
    table->reloadData();
    runScrollSteps(state, *screen, *table, context, kStep);
    if (!fixedHeights && source->measured != kActivities)
        state.SkipWithError(("heights measured " + std::to_string(source->measured) + " times for "
            + std::to_string(kActivities) + " rows").c_str());
}

void BM_ActivityListScrollStep(benchmark::State& state) { runActivityList(state, false); }
void BM_ActivityListScrollStepFixedHeights(benchmark::State& state) { runActivityList(state, true); }

BENCHMARK(BM_ActivityListScrollStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivityListScrollStepFixedHeights)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Course lists at 375x667: 1,000 plain course rows and a ranking list of 1,000 ranked rows (a
// cell made for each row, as the ranking lists do), each moved by one scroll step, laid out and
// drawn. The goal: one step under one 120 Hz frame (8.3 ms).
#include "foundations/course/lists/LumoCourseCell.h"
#include "foundations/course/lists/LumoThemeCourseCell.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"

#include "bench/ScrollSteps.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr long kRows = 1000;
constexpr double kStep = 37; // points per scroll step
const kit::Size kScreen{375, 667};

// Courses as the lists get them; no picture addresses, so rows show their placeholders and no
// download starts.
const std::vector<std::shared_ptr<LumoCourseInfo>>& courses()
{
    static const std::vector<std::shared_ptr<LumoCourseInfo>> list = [] {
        std::vector<std::shared_ptr<LumoCourseInfo>> infos;
        for (long i = 0; i < kRows; ++i)
            infos.push_back(LumoCourseInfo::initWithDictionary({{"courseId", 100000 + i},
                {"title", "课程 " + std::to_string(i) + " 安全生产基础与一线操作规范"},
                {"description", "从事故案例出发，讲清楚一线岗位的操作规范、\n常见隐患的识别方法与应急处置流程。"},
                {"commentNum", i % 97}, {"favoriteNum", i % 31}, {"appraiseNum", i % 53},
                {"columnName", i % 2 ? "安全" : ""}, {"price2Str", i % 3 ? "0" : "12.5"},
                {"compyVoLs", {{{"competencyName", "安全意识"}}}}, {"pubTime", 1700000000000LL + i}}));
        return infos;
    }();
    return list;
}

enum class Rows { Course, Ranked };

class Source : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit Source(Rows rows) : rows_(rows) { }
    long numberOfRows(kit::TableView&, long) override { return kRows; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& p) override
    {
        const auto& course = courses()[static_cast<std::size_t>(p.row)];
        if (rows_ == Rows::Course)
            return LumoCourseCell::initWithCourseInfo(course, 0);
        return LumoThemeCourseCell::initWithCourseInfo(course, p.row, 1);
    }
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override
    {
        return rows_ == Rows::Course ? LumoCourseCell::kHeight : LumoThemeCourseCell::kHeight;
    }

private:
    Rows rows_;
};

void scrollStep(benchmark::State& state, Rows rows)
{
    foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
    kit::Screen::main().setSize(kScreen);
    graphics::BitmapContext context(kScreen, 2);
    auto source = std::make_shared<Source>(rows);
    auto screen = std::make_shared<kit::View>(kit::Rect{{0, 0}, kScreen});
    auto table = std::make_shared<kit::TableView>(kit::Rect{{0, 0}, kScreen}, kit::TableViewStyle::Plain);
    table->setDelegate(source);
    table->setDataSource(source);
    table->setBackgroundColor(kit::Color::white());
    screen->addSubview(table);
    table->reloadData();
    runScrollSteps(state, *screen, *table, context, kStep);
    if (table->numberOfRows(0) != kRows)
        state.SkipWithError("the table does not hold 1,000 rows");
}

void CourseRowsScrollStep(benchmark::State& state) { scrollStep(state, Rows::Course); }
BENCHMARK(CourseRowsScrollStep)->Unit(benchmark::kMillisecond);

void RankedRowsScrollStep(benchmark::State& state) { scrollStep(state, Rows::Ranked); }
BENCHMARK(RankedRowsScrollStep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

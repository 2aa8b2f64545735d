// The personal centre's lists. Each case is one function below, registered with BENCHMARK.
//
// The user's comments: 1,000 entries with expressions in their texts at 375x667, their rows
// measured by the table's template-cell height calculator as the comment list measures them.
// - BM_CommentsScrollStep: heights cached, each step scrolls, lays one screenful out and draws
//   it. Goal: under one 120 Hz frame (8.3 ms). The run checks each row was measured once.
// - BM_CommentsReloadAndDraw: the table reloaded (its height cache dropped, as after a fold) and
//   the screen laid out and drawn.
// - BM_CommentsFixedHeights: the same table with fixed row heights, the baseline of the run.
#include "personal/comments/CommentInfo.h"
#include "personal/comments/MyCommentCell.h"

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

const kit::Size kScreen{375, 667};
constexpr double kStep = 37;

// --- Shared set-up ------------------------------------------------------------------------------

void setUpBench()
{
    foundation::AppFolders::setHome(std::filesystem::temp_directory_path() / "lumo-personal-bench");
    foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
    kit::Screen::main().setSize(kScreen);
}

// A table on a screen-sized view, with its source.
struct BenchTable {
    std::shared_ptr<kit::View> screen = std::make_shared<kit::View>(kit::Rect{{0, 0}, kScreen});
    std::shared_ptr<kit::TableView> table =
        std::make_shared<kit::TableView>(kit::Rect{{0, 0}, kScreen}, kit::TableViewStyle::Plain);

    template <class Source>
    explicit BenchTable(const std::shared_ptr<Source>& source)
    {
        table->setDelegate(source);
        table->setDataSource(source);
        table->setBackgroundColor(kit::Color::white());
        screen->addSubview(table);
    }
};

// --- The user's comments ------------------------------------------------------------------------

constexpr long kComments = 1000;
constexpr double kFixedCommentHeight = 220;

// Course comments and replies, every text with expressions, every fifth long enough to fold and
// every tenth folded.
const std::vector<std::shared_ptr<CommentInfo>>& benchComments()
{
    static const std::vector<std::shared_ptr<CommentInfo>> comments = [] {
        std::vector<std::shared_ptr<CommentInfo>> list;
        for (long i = 0; i < kComments; ++i) {
            std::string text = "这门课讲得很清楚[微笑]，第" + std::to_string(i) + "节的案例特别实用[大笑]";
            if (i % 5 == 0)
                for (int r = 0; r < 6; ++r)
                    text += "，课后我又把练习做了一遍[眨眼]，同事们也都觉得很有收获";
            Json entry = {{"userId", i % 2 ? 42 : 7}, {"commentId", i}, {"userName", "王建国"}, {"commentRemark", text},
                {"title", "高效沟通的七个习惯"}, {"smallIcon", ""}, {"createTime", 1767196800000LL - i * 60000LL},
                {"targetId", 300 + i}, {"userSex", 1 + i % 2}, {"targetType", i % 3 ? 1 : 2}, {"targetUserId", 42},
                {"targetUserName", "林小雨"}, {"targetCommentRemark", "我也这么觉得[害羞]"}};
            auto info = std::make_shared<CommentInfo>(entry, 42);
            info->isPackUp = i % 10 == 0;
            list.push_back(std::move(info));
        }
        return list;
    }();
    return comments;
}

class BenchCommentSource : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit BenchCommentSource(bool fixedHeights) : fixedHeights_(fixedHeights) {}

    long numberOfRows(kit::TableView&, long) override { return kComments; }
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& p) override
    {
        if (fixedHeights_)
            return kFixedCommentHeight;
        const auto& info = benchComments()[static_cast<std::size_t>(p.row)];
        return table.heightForCellWithIdentifier(MyCommentCell::kIdentifier, p, [this, &info](kit::TableViewCell& cell) {
            ++measured;
            if (auto* row = dynamic_cast<MyCommentCell*>(&cell))
                row->setInfo(info);
        });
    }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& p) override
    {
        auto cell = std::dynamic_pointer_cast<MyCommentCell>(table.dequeueReusableCell(MyCommentCell::kIdentifier, p));
        if (cell)
            cell->setInfo(benchComments()[static_cast<std::size_t>(p.row)]);
        return cell;
    }

    long measured = 0;

private:
    bool fixedHeights_;
};

BenchTable benchCommentTable(const std::shared_ptr<BenchCommentSource>& source)
{
    BenchTable bench(source);
    bench.table->registerClass<MyCommentCell>(MyCommentCell::kIdentifier);
    bench.table->setEstimatedRowHeight(296);
    bench.table->reloadData();
    return bench;
}

void BM_CommentsScrollStep(benchmark::State& state)
{
    setUpBench();
    graphics::BitmapContext context(kScreen, 2);
    auto source = std::make_shared<BenchCommentSource>(false);
    auto bench = benchCommentTable(source);
    runScrollSteps(state, *bench.screen, *bench.table, context, kStep);
    if (source->measured != kComments)
        state.SkipWithError(("heights measured " + std::to_string(source->measured) + " times for " +
            std::to_string(kComments) + " rows").c_str());
}
BENCHMARK(BM_CommentsScrollStep)->Unit(benchmark::kMillisecond);

void BM_CommentsReloadAndDraw(benchmark::State& state)
{
    setUpBench();
    graphics::BitmapContext context(kScreen, 2);
    auto source = std::make_shared<BenchCommentSource>(false);
    auto bench = benchCommentTable(source);
    bench.screen->layoutIfNeeded();
    const kit::Rect area{{0, 0}, kScreen};
    for (auto _ : state) {
        bench.table->reloadData();
        bench.screen->layoutIfNeeded();
        context.clearRect(area);
        bench.screen->render(context);
    }
}
BENCHMARK(BM_CommentsReloadAndDraw)->Unit(benchmark::kMillisecond);

void BM_CommentsFixedHeights(benchmark::State& state)
{
    setUpBench();
    graphics::BitmapContext context(kScreen, 2);
    auto source = std::make_shared<BenchCommentSource>(true);
    auto bench = benchCommentTable(source);
    runScrollSteps(state, *bench.screen, *bench.table, context, kStep);
}
BENCHMARK(BM_CommentsFixedHeights)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

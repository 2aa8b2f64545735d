// A column list of 1,000 topicals: 500 rows of theme cells, each row made afresh and its height
// that of a cell made for it (as the theme screens do), reloaded and drawn, against the same
// table with fixed row heights, and against heights computed without making a cell. The goal:
// under one 120 Hz frame (8.3 ms).
//
// A theme's details page of 1,000 courses in 20 open stages: the page itself as the table's
// source (a course cell made for every row, stage headers and footers), reloaded and drawn,
// against the same table of two-label cells. The same goal.
//
// A teacher's message board of 200 messages, each with three replies folded after two and a
// post title: the table reloaded and its visible rows built and drawn, against the shared
// comment list holding the same messages. The goal: the board at most 1.5x the comment list.
#include "foundations/comment/LumoBaseCommentViewController.h"
#include "foundations/themes/LumoFamousTeacherMessageVC.h"
#include "foundations/themes/LumoThemeCell.h"
#include "themes/LumoThemeDetailsViewController.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kTopicals = 1000;
constexpr long kRows = kTopicals / 2;
const kit::Size kScreen{375, 667};

// Column topicals as the service lists them; no picture addresses, so the tiles show their
// placeholders and no download starts.
const LumoThemeCell::SharedThemeInfos& columns()
{
    static const LumoThemeCell::SharedThemeInfos infos = [] {
        auto list = std::make_shared<LumoThemeCell::ThemeInfos>();
        for (int i = 0; i < kTopicals; ++i)
            list->push_back(LumoThemeInfo::initWithDictionary({{"topicalId", i + 1},
                {"topicalName", "栏目 " + std::to_string(i + 1) + " · 领导力与团队管理"}, {"topicalColumnType", 2},
                {"teacherId", i % 3}, {"teacherName", "王老师"}}));
        return list;
    }();
    return infos;
}

enum class Heights { MadeCell, Computed, Fixed };

class ColumnSource : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit ColumnSource(Heights heights) : heights_(heights) { }
    long numberOfRows(kit::TableView&, long) override { return kRows; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& p) override
    {
        return LumoThemeCell::initWithThemeInfos(columns(), p.row, LumoThemeInfo::kTypeColumn);
    }
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath& p) override
    {
        switch (heights_) {
        case Heights::MadeCell:
            return LumoThemeCell::initWithThemeInfos(columns(), p.row, LumoThemeInfo::kTypeColumn)->height();
        case Heights::Computed:
            return LumoThemeCell::heightWithThemeInfos(columns()->size(), p.row, LumoThemeInfo::kTypeColumn);
        case Heights::Fixed:
            break;
        }
        return fixedHeight();
    }
    static double fixedHeight() { return 15 + LumoThemeCell::tileWidth() / 2 + 37; }

private:
    Heights heights_;
};

void reloadAndDraw(benchmark::State& state, Heights heights)
{
    foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
    kit::Screen::main().setSize(kScreen);
    graphics::BitmapContext context(kScreen, 2);
    auto source = std::make_shared<ColumnSource>(heights);
    auto screen = std::make_shared<kit::View>(kit::Rect{{0, 0}, kScreen});
    auto table = std::make_shared<kit::TableView>(kit::Rect{{0, 0}, kScreen}, kit::TableViewStyle::Plain);
    table->setDelegate(source);
    table->setDataSource(source);
    table->setBackgroundColor(kit::Color::white());
    screen->addSubview(table);
    for (auto _ : state) {
        table->reloadData();
        screen->layoutIfNeeded();
        context.clearRect({{0, 0}, kScreen});
        screen->render(context);
    }
    const double expected = kRows * ColumnSource::fixedHeight();
    if (table->numberOfRows(0) != kRows || table->contentSize().height != expected)
        state.SkipWithError("the table does not hold 500 rows of the column height");
    state.SetItemsProcessed(state.iterations() * kRows);
}

void ColumnRowsHeightsFromMadeCells(benchmark::State& state) { reloadAndDraw(state, Heights::MadeCell); }
BENCHMARK(ColumnRowsHeightsFromMadeCells)->Unit(benchmark::kMillisecond);

void ColumnRowsHeightsComputed(benchmark::State& state) { reloadAndDraw(state, Heights::Computed); }
BENCHMARK(ColumnRowsHeightsComputed)->Unit(benchmark::kMillisecond);

// Baseline: the same table with one fixed height for every row.
void ColumnRowsFixedHeightsBaseline(benchmark::State& state) { reloadAndDraw(state, Heights::Fixed); }
BENCHMARK(ColumnRowsFixedHeightsBaseline)->Unit(benchmark::kMillisecond);

constexpr int kStages = 20;
constexpr int kCoursesPerStage = 50;

// The details answer: 20 stages of 50 courses, without picture addresses.
foundation::Json themeDetailsAnswer()
{
    auto stages = foundation::Json::array();
    for (int s = 0; s < kStages; ++s) {
        auto courses = foundation::Json::array();
        for (int c = 0; c < kCoursesPerStage; ++c)
            courses.push_back({{"courseId", s * kCoursesPerStage + c + 1},
                {"title", "课程 " + std::to_string(c + 1) + " · 有效沟通的十个习惯"}, {"columnName", "管理"},
                {"commentNum", c}, {"favoriteNum", 2}, {"appraiseNum", 3}, {"pubTime", 1500000000000LL}});
        stages.push_back({{"stageId", s + 1}, {"stageName", "阶段 " + std::to_string(s + 1)},
            {"description", "本阶段的要点"}, {"courseLs", courses}});
    }
    return {{"flag", true},
        {"result", {{"topicalId", 77}, {"topicalName", "沟通技巧"}, {"description", "从倾听开始"},
                       {"topicalColumnType", 1}, {"stageLs", stages}}}};
}

// The page without its request: the answer is handed to it directly.
class ThemeDetailsPage : public LumoThemeDetailsViewController {
public:
    void queryDataSourceIsLoadMore(bool) override { }
};

// The baseline: the same sections and rows as two-label cells of the same height.
class TwoLabelSource : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    long numberOfSections(kit::TableView&) override { return kStages; }
    long numberOfRows(kit::TableView&, long) override { return kCoursesPerStage; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& p) override
    {
        auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Subtitle);
        cell->textLabel()->setText("课程 " + std::to_string(p.row + 1) + " · 有效沟通的十个习惯");
        cell->detailTextLabel()->setText("管理");
        return cell;
    }
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return 88.0; }
};

void drawTable(benchmark::State& state, kit::View& screen, kit::TableView& table)
{
    graphics::BitmapContext context(kScreen, 2);
    for (auto _ : state) {
        table.reloadData();
        screen.layoutIfNeeded();
        context.clearRect({{0, 0}, kScreen});
        screen.render(context);
    }
    long rows = 0;
    for (long section = 0; section < table.numberOfSections(); ++section)
        rows += table.numberOfRows(section);
    if (rows != kStages * kCoursesPerStage)
        state.SkipWithError("the table does not hold 1,000 rows");
    state.SetItemsProcessed(state.iterations() * rows);
}

void ThemeDetailsOpenStages(benchmark::State& state)
{
    foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
    kit::Screen::main().setSize(kScreen);
    auto page = std::make_shared<ThemeDetailsPage>();
    page->view()->setFrame({{0, 0}, kScreen});
    page->parseResultWithJson(themeDetailsAnswer(), false);
    for (long stage = 1; stage < kStages; ++stage)
        page->changeHiddenInSection(stage);
    drawTable(state, *page->view(), *page->tableView());
}
BENCHMARK(ThemeDetailsOpenStages)->Unit(benchmark::kMillisecond);

// Baseline: the same table of two-label cells.
void ThemeDetailsTwoLabelBaseline(benchmark::State& state)
{
    foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
    kit::Screen::main().setSize(kScreen);
    auto source = std::make_shared<TwoLabelSource>();
    auto screen = std::make_shared<kit::View>(kit::Rect{{0, 0}, kScreen});
    auto table = std::make_shared<kit::TableView>(kit::Rect{{0, 0}, kScreen}, kit::TableViewStyle::Grouped);
    table->setDelegate(source);
    table->setDataSource(source);
    screen->addSubview(table);
    drawTable(state, *screen, *table);
}
BENCHMARK(ThemeDetailsTwoLabelBaseline)->Unit(benchmark::kMillisecond);

constexpr int kBoardMessages = 200;

foundation::Json boardPage()
{
    foundation::Json rows = foundation::Json::array();
    for (int i = 0; i < kBoardMessages; ++i) {
        foundation::Json replies = foundation::Json::array();
        for (int r = 0; r < 3; ++r)
            replies.push_back({{"commentId", i * 10 + r}, {"userName", "讲师"}, {"terPosition", r == 0 ? "讲师" : ""},
                {"replyComment", "回复" + std::to_string(i * 10 + r) + "：这个问题下节课细讲"}});
        rows.push_back({{"commentId", 100000 + i}, {"userName", "学员" + std::to_string(i)}, {"level", i % 9},
            {"anonymousFlag", i % 5 == 0 ? 1 : 0}, {"terPosition", i % 2 ? "高级讲师" : ""},
            {"commentRemark", "第" + std::to_string(i) + "条留言：想请老师讲讲团队沟通里最常见的误区[微笑]"},
            {"createTime", 1764900000000LL}, {"comtReplyLs", replies}});
    }
    return {{"flag", true}, {"size", kBoardMessages}, {"totalCount", kBoardMessages}, {"result", rows}};
}

// The list loaded from the page without a request, then reloaded and drawn.
template <class List>
void reloadBoardRows(benchmark::State& state, const std::shared_ptr<List>& list, long rows)
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, kScreen});
    root->addSubview(list->view());
    list->parseResultWithJson(boardPage(), false);
    auto& table = *list->tableView();
    graphics::BitmapContext context(kScreen, 2);
    for (auto _ : state) {
        table.reloadData();
        root->layoutIfNeeded();
        context.clearRect({{0, 0}, kScreen});
        root->render(context);
    }
    if (table.numberOfRows(rows) != kBoardMessages)
        state.SkipWithError("the table does not hold 200 messages");
    state.SetItemsProcessed(state.iterations() * kBoardMessages);
}

class QuietBoard : public LumoFamousTeacherMessageVC {
public:
    void queryDataSourceIsLoadMore(bool) override { }
};

void TeacherBoardReloadDrawn(benchmark::State& state)
{
    foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
    kit::Screen::main().setSize(kScreen);
    auto board = std::make_shared<QuietBoard>();
    board->teacherId = foundation::Number(7);
    reloadBoardRows(state, board, 0);
}
BENCHMARK(TeacherBoardReloadDrawn)->Unit(benchmark::kMillisecond);

class QuietComments : public LumoBaseCommentViewController {
public:
    QuietComments() : LumoBaseCommentViewController(1) { }
    void queryDataSourceIsLoadMore(bool) override { }
};

// Baseline: the shared comment list with the same messages.
void TeacherBoardCommentListBaseline(benchmark::State& state)
{
    foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
    kit::Screen::main().setSize(kScreen);
    reloadBoardRows(state, std::make_shared<QuietComments>(), 0);
}
BENCHMARK(TeacherBoardCommentListBaseline)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

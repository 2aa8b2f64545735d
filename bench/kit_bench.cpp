// One screenful of a 1,000-row table of two-label cells, laid out and drawn, against the same
// labels laid out and drawn without the table. The goal is one 120 Hz frame (8.3 ms).
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr long kRows = 1000;
constexpr double kRowHeight = 60;
const kit::Size kScreen{375, 667};

void styleTitle(kit::Label& label, long row)
{
    label.setFont(graphics::Font::system(16));
    label.setText("课程 " + std::to_string(row) + " · Getting started with the learning client");
}

void styleDetail(kit::Label& label, long row)
{
    label.setFont(graphics::Font::system(12));
    label.setTextColor(kit::Color::rgb(153, 153, 153));
    label.setText("Updated " + std::to_string(row % 28 + 1) + " days ago · 1,024 learners");
}

constexpr kit::Rect kTitleFrame{15, 10, 345, 20};
constexpr kit::Rect kDetailFrame{15, 34, 345, 16};

class Cell : public kit::TableViewCell {
public:
    Cell(kit::TableViewCellStyle style, const std::string& identifier) : TableViewCell(style, identifier)
    {
        title->setFrame(kTitleFrame);
        detail->setFrame(kDetailFrame);
        contentView()->addSubview(title);
        contentView()->addSubview(detail);
    }

    std::shared_ptr<kit::Label> title = std::make_shared<kit::Label>();
    std::shared_ptr<kit::Label> detail = std::make_shared<kit::Label>();
};

class Source : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    long numberOfRows(kit::TableView&, long) override { return kRows; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& p) override
    {
        auto cell = std::static_pointer_cast<Cell>(table.dequeueReusableCell("cell", p));
        styleTitle(*cell->title, p.row);
        styleDetail(*cell->detail, p.row);
        return cell;
    }
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return kRowHeight; }
};

std::shared_ptr<kit::TableView> makeTable(const std::shared_ptr<Source>& source)
{
    auto table = std::make_shared<kit::TableView>(kit::Rect{{0, 0}, kScreen}, kit::TableViewStyle::Plain);
    table->registerClass<Cell>("cell");
    table->setDelegate(source);
    table->setDataSource(source);
    return table;
}

void draw(kit::View& view, graphics::BitmapContext& context)
{
    context.clearRect({{0, 0}, kScreen});
    view.render(context);
}

// A fresh table: counts and heights of 1,000 rows, the visible cells made and filled, laid
// out, drawn.
void BM_TableScreenful(benchmark::State& state)
{
    kit::Screen::main().setSize(kScreen);
    graphics::BitmapContext context(kScreen, 2);
    auto source = std::make_shared<Source>();
    for (auto _ : state) {
        auto table = makeTable(source);
        table->layoutIfNeeded();
        draw(*table, context);
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
}
BENCHMARK(BM_TableScreenful)->Unit(benchmark::kMillisecond);

// The table scrolled on by a screen: the cells that left come back for the new rows.
void BM_TableScrolledScreenful(benchmark::State& state)
{
    kit::Screen::main().setSize(kScreen);
    graphics::BitmapContext context(kScreen, 2);
    auto source = std::make_shared<Source>();
    auto table = makeTable(source);
    table->layoutIfNeeded();
    double y = 0;
    for (auto _ : state) {
        y = y + kScreen.height > kRows * kRowHeight - kScreen.height ? 0 : y + kScreen.height;
        table->setContentOffset({0, y});
        table->layoutIfNeeded();
        draw(*table, context);
    }
}
BENCHMARK(BM_TableScrolledScreenful)->Unit(benchmark::kMillisecond);

// The baseline: the same labels, made, filled, placed and drawn on a plain view. The rows shown
// are the first screenful (as the fresh table shows), or move on by a screenful each time (as the
// scrolled table does, so every text is laid out anew).
void labelsOnly(benchmark::State& state, bool moveOn)
{
    kit::Screen::main().setSize(kScreen);
    graphics::BitmapContext context(kScreen, 2);
    const long visible = long(kScreen.height / kRowHeight) + 1;
    long first = 0;
    for (auto _ : state) {
        if (moveOn)
            first = first + 2 * visible > kRows ? 0 : first + visible;
        auto screen = std::make_shared<kit::View>(kit::Rect{{0, 0}, kScreen});
        screen->setBackgroundColor(kit::Color::white());
        for (long row = 0; row < visible; ++row) {
            auto title = std::make_shared<kit::Label>(kTitleFrame.offsetBy(0, row * kRowHeight));
            auto detail = std::make_shared<kit::Label>(kDetailFrame.offsetBy(0, row * kRowHeight));
            styleTitle(*title, first + row);
            styleDetail(*detail, first + row);
            screen->addSubview(title);
            screen->addSubview(detail);
        }
        screen->layoutIfNeeded();
        draw(*screen, context);
    }
}

void BM_LabelsOnlyScreenful(benchmark::State& state) { labelsOnly(state, false); }
BENCHMARK(BM_LabelsOnlyScreenful)->Unit(benchmark::kMillisecond);

void BM_LabelsOnlyNewRows(benchmark::State& state) { labelsOnly(state, true); }
BENCHMARK(BM_LabelsOnlyNewRows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Frames of a list screen of 1,000 two-label rows with its load-more footer armed, against a
// plain table of the same cells in a plain screen: each frame scrolls on by a screenful (so
// every visible cell is reused for a new row), lays out and draws the whole screen. The goals:
// within 1.2 times the plain table, and under one 120 Hz frame (8.3 ms).
#include "ui/lists/RefreshTableViewController.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewCell.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr long kRows = 1000;
constexpr double kRowHeight = 60;
const kit::Size kScreen{375, 667};

class Cell : public kit::TableViewCell {
public:
    Cell(kit::TableViewCellStyle style, const std::string& identifier) : TableViewCell(style, identifier)
    {
        title->setFrame({15, 10, 345, 20});
        title->setFont(graphics::Font::system(16));
        detail->setFrame({15, 34, 345, 16});
        detail->setFont(graphics::Font::system(12));
        detail->setTextColor(kit::Color::rgb(153, 153, 153));
        contentView()->addSubview(title);
        contentView()->addSubview(detail);
    }

    void fill(long row)
    {
        title->setText("课程 " + std::to_string(row) + " · Getting started with the learning client");
        detail->setText("Updated " + std::to_string(row % 28 + 1) + " days ago · 1,024 learners");
    }

    std::shared_ptr<kit::Label> title = std::make_shared<kit::Label>();
    std::shared_ptr<kit::Label> detail = std::make_shared<kit::Label>();
};

std::shared_ptr<kit::TableViewCell> cellFor(kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = std::static_pointer_cast<Cell>(table.dequeueReusableCell("cell", indexPath));
    cell->fill(indexPath.row);
    return cell;
}

// The list screen as a feature screen writes it: rows, cells and heights; no request.
class ListScreen : public RefreshTableViewController {
public:
    ListScreen() { setShowsPushToRefresh(true); }
    long numberOfRows(kit::TableView&, long) override { return kRows; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& p) override
    {
        return cellFor(table, p);
    }
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return kRowHeight; }
};

class PlainSource : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    long numberOfRows(kit::TableView&, long) override { return kRows; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& p) override
    {
        return cellFor(table, p);
    }
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return kRowHeight; }
};

// One frame: a screenful further on (back to the top at the end), laid out and drawn.
void frame(kit::View& screen, kit::TableView& table, graphics::BitmapContext& context, double& y)
{
    const double bottom = kRows * kRowHeight - table.bounds().height();
    y = y + 2 * kScreen.height > bottom ? 0 : y + kScreen.height;
    table.setContentOffset({0, y});
    screen.layoutIfNeeded();
    context.clearRect({{0, 0}, kScreen});
    screen.render(context);
}

void ListScreenFrames(benchmark::State& state)
{
    kit::Screen::main().setSize(kScreen);
    graphics::BitmapContext context(kScreen, 2);
    auto list = std::make_shared<ListScreen>();
    auto& screen = *list->view();
    screen.setFrame({{0, 0}, kScreen});
    auto& table = *list->tableView();
    table.registerClass<Cell>("cell");
    // The first page answered: the footer armed, the rows in.
    list->dealWithDataSource(std::size_t(kRows), false);
    table.reloadData();
    if (!UIScrollViewLumoPushToRefresh::showsPushToRefresh(table))
        state.SkipWithError("the footer is not armed");
    double y = 0;
    for (auto _ : state)
        frame(screen, table, context, y);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ListScreenFrames)->Unit(benchmark::kMillisecond);

// Baseline: a plain table of the same size and cells in a plain screen.
void PlainTableFramesBaseline(benchmark::State& state)
{
    kit::Screen::main().setSize(kScreen);
    graphics::BitmapContext context(kScreen, 2);
    auto source = std::make_shared<PlainSource>();
    auto screen = std::make_shared<kit::View>(kit::Rect{{0, 0}, kScreen});
    auto table = std::make_shared<kit::TableView>(
        kit::Rect{0, 0, kScreen.width, kScreen.height - RefreshTableViewController::kBarsHeight}, kit::TableViewStyle::Plain);
    table->registerClass<Cell>("cell");
    table->setDelegate(source);
    table->setDataSource(source);
    table->setBackgroundColor(kit::Color::white());
    screen->addSubview(table);
    table->reloadData();
    double y = 0;
    for (auto _ : state)
        frame(*screen, *table, context, y);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PlainTableFramesBaseline)->Unit(benchmark::kMillisecond);

} // namespace

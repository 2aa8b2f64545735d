// The form screen with a form of 100 fields (every field type the client knows): one frame is a
// reload of the table (every row's cell built for its height query), the layout of the screen
// (the cells in view built again) and a drawing of it; against a plain table of 100 label rows
// built the same way in the same run. The goal: the form's frame under one 120 Hz frame (8.3 ms).
#include "foundations/form/LumoMixTaskViewController.h"

#include "storage/LumoCurrentUser.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/values/Json.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewCell.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

using foundation::Json;

constexpr int kFields = 100;
const kit::Size kScreen{375, 667};

void setUp()
{
    static const bool done = [] {
        foundation::AppFolders::setHome(std::filesystem::temp_directory_path() / "lumo-form-screen-bench");
        foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
        LumoCurrentUser::setProvider([] { return std::optional<std::int64_t>(7); });
        kit::Screen::main().setSize(kScreen);
        return true;
    }();
    (void)done;
}

Json field(int i)
{
    static const char* const kTypes[] = {"1", "2", "3", "4", "5", "8", "11", "13"};
    const std::string type = kTypes[i % 8];
    const std::string n = std::to_string(i);
    Json field = {{"id", std::to_string(1000 + i)}, {"label", "第" + n + "项：门店陈列与价签检查"}, {"type", type},
        {"required", i % 3 == 0 ? "1" : "0"}, {"readonly", "0"}};
    if (type == "3" || type == "4" || type == "5") {
        field["items"] = Json::array({"符合要求", "部分符合", "不符合"});
        field["selectedItems"] = Json::array({"符合要求", "部分符合"});
    } else if (type == "8") {
        field["selectedItems"] = Json::array({"/files/" + n + "-1.jpg", "/files/" + n + "-2.jpg"});
    } else {
        field["defaultValue"] = "货架陈列整齐，价签齐全；编号 " + n;
    }
    return field;
}

Json form()
{
    Json containers = Json::array();
    for (int i = 0; i < kFields; ++i)
        containers.push_back({{"fieldType", "element"}, {"field", field(i)}});
    return {{"flag", 1}, {"code", 0}, {"msg", ""},
        {"result", {{"id", "90"}, {"name", "门店巡检表"}, {"remarks", "每周一次，按要求填写每一项。"},
                       {"endTime", 4102444800000LL}, {"containers", containers}}}};
}

// The form screen without its request: the form is handed to it.
class BenchFormScreen : public LumoMixTaskViewController {
public:
    BenchFormScreen() : LumoMixTaskViewController(1, 2, 3) {}
    void queryDataSourceIsLoadMore(bool) override {}
};

void frame(kit::View& root, kit::TableView& table, graphics::BitmapContext& context)
{
    table.reloadData();
    root.layoutIfNeeded();
    context.clearRect({{0, 0}, kScreen});
    root.render(context);
}

void FormScreenFrames(benchmark::State& state)
{
    setUp();
    graphics::BitmapContext context(kScreen, 2);
    auto screen = std::make_shared<BenchFormScreen>();
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, kScreen});
    root->addSubview(screen->view());
    screen->processingResultForJson(form(), false);
    auto& table = *screen->tableView();
    if (table.dataSource() == nullptr || screen->containers() == nullptr || screen->containers()->size() != kFields)
        state.SkipWithError("the form was not adopted");
    for (auto _ : state)
        frame(*root, table, context);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FormScreenFrames)->Unit(benchmark::kMillisecond);

// Baseline: a plain table of 100 label rows whose cells are built for every height query and
// every display, as the form builds its rows.
class PlainRows : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    long numberOfRows(kit::TableView&, long) override { return kFields; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& p) override { return make(p); }
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath& p) override
    {
        return make(p)->frame().size.height;
    }

private:
    static std::shared_ptr<kit::TableViewCell> make(const kit::IndexPath& p)
    {
        auto cell = std::make_shared<kit::TableViewCell>();
        auto label = std::make_shared<kit::Label>();
        label->setFrame({15, 10, 345, 20});
        label->setText("第" + std::to_string(p.row) + "项：门店陈列与价签检查");
        cell->contentView()->addSubview(label);
        cell->setFrame({0, 0, kScreen.width, 80});
        return cell;
    }
};

void PlainRowsFramesBaseline(benchmark::State& state)
{
    setUp();
    graphics::BitmapContext context(kScreen, 2);
    auto rows = std::make_shared<PlainRows>();
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, kScreen});
    auto table = std::make_shared<kit::TableView>(kit::Rect{0, 64, kScreen.width, kScreen.height - 117}, kit::TableViewStyle::Plain);
    table->setDelegate(rows);
    table->setDataSource(rows);
    root->addSubview(table);
    for (auto _ : state)
        frame(*root, *table, context);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PlainRowsFramesBaseline)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// A topic list of 1,000 topic cards at 375x667 (a third anonymous, a third with pictures, some
// votes), measured by the table's template-cell height calculator as the topic lists measure
// them: once the heights are cached, each scroll step lays one screenful out and draws it. The
// goal: one step under one 120 Hz frame (8.3 ms). The run also checks that each row's height
// was computed once.
#include "foundations/circles/LumoCirclesSubjectsCell.h"
#include "foundations/circles/LumoDiscussSubjectInfo.h"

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

constexpr long kTopics = 1000;
constexpr double kStep = 37; // points per scroll step
constexpr const char* kIdentifier = "BenchSubjectsList";
const kit::Size kScreen{375, 667};

Json benchPerson(long id, const char* name)
{
    return {{"id", id}, {"userId", id}, {"nickName", name}, {"avasterURL", ""}, {"level", id % 10}, {"sex", id % 2 + 1}};
}

// The topics: every third anonymous, every third (another third) with two to five pictures,
// every tenth a vote; picture addresses lead nowhere, so the strips show their placeholders.
const std::vector<std::shared_ptr<LumoDiscussSubjectInfo>>& benchTopics()
{
    static const std::vector<std::shared_ptr<LumoDiscussSubjectInfo>> topics = [] {
        std::vector<std::shared_ptr<LumoDiscussSubjectInfo>> list;
        for (long i = 0; i < kTopics; ++i) {
            Json pictures = Json::array();
            if (i % 3 == 1)
                for (long p = 0; p < 2 + i % 4; ++p)
                    pictures.push_back("https://img.example/p/" + std::to_string(i) + "-" + std::to_string(p) + ".png");
            list.push_back(LumoDiscussSubjectInfo::initWithDictionary({{"id", 70000 + i}, {"subjectId", 70000 + i},
                {"groupId", 12}, {"groupName", "安全生产交流圈"},
                {"title", i % 4 ? "话题 " + std::to_string(i) + "：叉车倒车盲区怎么防？" : std::string()},
                {"content", "仓库里叉车倒车时后方行人经常看不到，大家班组有什么好办法？我们试过加装倒车雷达，效果一般。"},
                {"imgURLs", pictures}, {"imgURL", ""}, {"type", i % 10 == 0 ? "UR02" : "UR01"},
                {"createDate", 1796000000000LL - i * 3600000LL}, {"lastPostDate", 1796003600000LL},
                {"category", {{"id", 1}, {"code", "SAFETY"}, {"name", "安全生产"}, {"title", "安全生产"}}},
                {"user", benchPerson(1000 + i, "王建国")}, {"anonymousFlag", i % 3 == 0 ? 1 : 0},
                {"awasomCount", i % 50}, {"countOfComments", i % 30}, {"topFlag", i < 3 ? 1 : 0},
                {"doYouAwesomed", i % 3 == 0}, {"invitee", i % 9 == 0}}));
        }
        return list;
    }();
    return topics;
}

class BenchTopicSource : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    long numberOfRows(kit::TableView&, long) override { return kTopics; }
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& p) override
    {
        const auto& topic = benchTopics()[static_cast<std::size_t>(p.row)];
        return table.heightForCellWithIdentifier(kIdentifier, p, [this, &topic](kit::TableViewCell& cell) {
            ++measured;
            if (auto* card = dynamic_cast<LumoCirclesSubjectsCell*>(&cell))
                card->setInfo(topic);
        });
    }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& p) override
    {
        auto cell = std::dynamic_pointer_cast<LumoCirclesSubjectsCell>(table.dequeueReusableCell(kIdentifier, p));
        if (cell)
            cell->setInfo(benchTopics()[static_cast<std::size_t>(p.row)]);
        return cell;
    }

    long measured = 0;
};

void BM_TopicListScrollStep(benchmark::State& state)
{
    foundation::AppFolders::setHome(std::filesystem::temp_directory_path() / "lumo-circles-groups-bench");
    foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
    kit::Screen::main().setSize(kScreen);
    graphics::BitmapContext context(kScreen, 2);
    auto source = std::make_shared<BenchTopicSource>();
    auto screen = std::make_shared<kit::View>(kit::Rect{{0, 0}, kScreen});
    auto table = std::make_shared<kit::TableView>(kit::Rect{{0, 0}, kScreen}, kit::TableViewStyle::Plain);
    table->registerClass<LumoCirclesSubjectsCell>(kIdentifier);
    table->setDelegate(source);
    table->setDataSource(source);
    table->setBackgroundColor(kit::Color::white());
    screen->addSubview(table);
    table->reloadData();
    runScrollSteps(state, *screen, *table, context, kStep);
    if (source->measured != kTopics)
        state.SkipWithError(("heights measured " + std::to_string(source->measured) + " times for "
            + std::to_string(kTopics) + " rows").c_str());
}
BENCHMARK(BM_TopicListScrollStep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// An organisation search answering 10,000 schools: the reply text parsed, mapped to school
// records and shown in the school list's results table (laid out, so the visible rows are
// made), against parsing the reply text alone. The goal: within 2 times the parse.
#include "login/LumoChooseSchoolViewController.h"

#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalConfig.h"

#include "platform/kit/Screen.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kSchools = 10000;
const kit::Size kScreen{375, 667};

// The reply as the service sends it.
const std::string& replyText()
{
    static const std::string text = [] {
        foundation::Json list = foundation::Json::array();
        for (int i = 0; i < kSchools; ++i)
            list.push_back({{"orgId", std::to_string(100000 + i)}, {"orgCode", "school" + std::to_string(i)},
                {"orgName", "第" + std::to_string(i) + "大学"}, {"province", "广东省"}});
        return foundation::Json{{"flag", true}, {"msg", nullptr}, {"list", list}}.dump();
    }();
    return text;
}

void SchoolsMappedAndShown(benchmark::State& state)
{
    kit::Screen::main().setSize(kScreen);
    auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
    local->localSettingConfig = std::make_shared<LumoLocalSettingConfig>();
    local->localSettingConfig->isKestrum = true;
    LumoConfig::sharedConfig().setLocalConfig(local);

    auto screen = std::make_shared<LumoChooseSchoolViewController>();
    screen->view()->setFrame({{0, 0}, kScreen});
    screen->mySearchDisplayController()->setActive(true);
    screen->mySearchBar()->setText("大学");
    screen->view()->layoutIfNeeded();
    const auto& results = *screen->mySearchDisplayController()->searchResultsTableView();
    for (auto _ : state) {
        screen->setSearchResultsWithReply(foundation::Json::parse(replyText()));
        screen->view()->layoutIfNeeded();
        benchmark::DoNotOptimize(screen->searchResultInfos().size());
    }
    if (screen->searchResultInfos().size() != std::size_t(kSchools) || results.numberOfRows(0) != 10)
        state.SkipWithError("the results are not all mapped, or not 10 rows shown");
    state.SetItemsProcessed(state.iterations() * kSchools);
}
BENCHMARK(SchoolsMappedAndShown)->Unit(benchmark::kMillisecond);

// Baseline: the reply text parsed alone.
void ReplyParsedBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        auto reply = foundation::Json::parse(replyText());
        benchmark::DoNotOptimize(reply);
    }
    state.SetItemsProcessed(state.iterations() * kSchools);
}
BENCHMARK(ReplyParsedBaseline)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

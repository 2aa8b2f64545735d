// Mapping a started paper onto paper entries, questions and options, against parsing the same
// answer alone. The answer holds 200 entries, each a single-choice question with every key the
// service sends and four options. The goal: mapping and parsing at most 2x the parsing alone.
#include "bench/MappingOverParse.h"
#include "exam/records/ExamPaperQuestionInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonReader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using foundation::Json;

constexpr int kEntries = 200;

const std::string& answerText()
{
    static const std::string text = [] {
        Json entries = Json::array();
        for (int i = 0; i < kEntries; ++i) {
            Json options = Json::array();
            for (int o = 0; o < 4; ++o)
                options.push_back({{"id", i * 10 + o}, {"probId", 9000 + i}, {"type", 1}, {"name", ""},
                    {"content", "选项内容第" + std::to_string(o) + "条，说明这一做法的适用范围"}, {"score", 0},
                    {"remark", ""}, {"orderSeq", o}, {"result", ""}, {"correct", o == 1 ? 1 : 2},
                    {"percent", 0.25}, {"totalCount", 40}, {"answerCount", 10}, {"absPercent", 25.0}});
            entries.push_back({{"id", i}, {"paperId", 301}, {"groupId", 9}, {"probId", 9000 + i},
                {"orderSeq", i}, {"state", 1}, {"examResultId", 5001},
                {"examQuestionVo",
                    {{"id", 9000 + i}, {"parentId", 0}, {"name", "第" + std::to_string(i + 1) + "题"}, {"code", "Q"},
                        {"questionTypeId", 1}, {"quesType", 0}, {"description", "本题考查现场安全检查的要点。"},
                        {"content", "在进入受限空间作业之前，下列哪一项是必须完成的步骤？"}, {"capabilityId", 3},
                        {"refrence", ""}, {"score", 5}, {"orderSeq", i}, {"modUser", 1}, {"modTime", 1700000000000},
                        {"state", 1}, {"orgId", 2}, {"examQuestionResultId", nullptr}, {"userScore", nullptr},
                        {"url", ""}, {"audioTime", 0}, {"result", nullptr}, {"examQuestionOptionVos", options},
                        {"examQuestionVos", Json::array()}, {"eqrState", 0}, {"inOrder", 1},
                        {"limitSelectCount", 0}, {"limitSelect", 1}}},
                {"examQuestionSuitVo", nullptr}});
        }
        return Json{{"flag", true}, {"result", entries}}.dump();
    }();
    return text;
}

std::vector<std::shared_ptr<ExamPaperQuestionInfo>> parseAndMap(const std::string& text)
{
    const Json answer = foundation::parseJson(text);
    return ExamPaperQuestionInfo::listWithArray(foundation::JsonReader(answer)["result"].json());
}

void BM_ParseStartAnswer(benchmark::State& state)
{
    const auto& text = answerText();
    for (auto _ : state) {
        Json answer = foundation::parseJson(text);
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_ParseStartAnswer)->Unit(benchmark::kMillisecond);

void BM_ParseAndMapStartAnswer(benchmark::State& state)
{
    const auto& text = answerText();
    for (auto _ : state) {
        auto entries = parseAndMap(text);
        if (entries.size() != kEntries || entries[0]->examQuestionInfo->examQuestionOptionInfos.size() != 4)
            state.SkipWithError("mapping failed");
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_ParseAndMapStartAnswer)->Unit(benchmark::kMillisecond);

// Both in one loop, so the ratio compares runs under the same conditions; the goal is a ratio
// of at most 2.
void BM_ExamMappingOverParse(benchmark::State& state)
{
    measureMappingOverParse(state, answerText(), parseAndMap);
}
BENCHMARK(BM_ExamMappingOverParse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Mapping a started paper onto paper entries, questions and options, against parsing the same
// answer alone. The answer holds 200 entries, each a single-choice question with every key the
// service sends and four options. The goal: mapping and parsing at most 2x the parsing alone.
//
// Opening a paper of 100 questions on the answering screen (a signed-in user, so every question
// view looks for its cached answer): the answer mapped, every question view built, the first page
// laid out and drawn; against the mapping alone in the same run. The goal: under 150 ms.
#include "bench/MappingOverParse.h"
#include "exam/answering/ExamAnswerViewController.h"
#include "foundations/exam/questions/ExamQuestionView.h"
#include "foundations/exam/records/ExamActivityInfo.h"
#include "foundations/exam/records/ExamPaperQuestionInfo.h"

#include "storage/LumoCurrentUser.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"

#include <chrono>
#include <filesystem>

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

constexpr int kPaperQuestions = 100;
const kit::Size kExamScreen{375, 667};

// A paper of 100 questions: mostly single and multiple choice, some judgements, written and
// fill-in questions.
const std::string& paperText()
{
    static const std::string text = [] {
        Json entries = Json::array();
        for (int i = 0; i < kPaperQuestions; ++i) {
            const int type = i % 10 < 5 ? 1 : i % 10 < 7 ? 2 : i % 10 == 7 ? 3 : i % 10 == 8 ? 4 : 6;
            Json options = Json::array();
            const int count = type == 3 ? 2 : type == 1 || type == 2 ? 4 : 0;
            for (int o = 0; o < count; ++o)
                options.push_back({{"id", i * 10 + o}, {"type", 1}, {"content", "第" + std::to_string(o + 1) +
                    "种做法：按规程逐项检查并记录结果"}, {"correct", o == 1 ? 1 : 2}, {"result", ""}});
            const std::string content = type == 6 ? "灭火器压力表指针在$spaces$区域表示正常，每$spaces$检查一次。"
                                                  : "第" + std::to_string(i + 1) + "题：在进入受限空间作业之前，下列哪一项是必须完成的步骤？";
            entries.push_back({{"id", i}, {"paperId", 901}, {"groupId", 1}, {"probId", 9000 + i},
                {"examResultId", 5001},
                {"examQuestionVo", {{"id", 9000 + i}, {"name", "第" + std::to_string(i + 1) + "题"},
                                       {"questionTypeId", type}, {"content", content}, {"score", 1},
                                       {"refrence", type == 6 ? "绿色@lu$mo@月" : ""},
                                       {"examQuestionOptionVos", options}}}});
        }
        return Json{{"flag", true}, {"result", entries}}.dump();
    }();
    return text;
}

void setUpExamScreen()
{
    static const bool done = [] {
        foundation::AppFolders::setHome(std::filesystem::temp_directory_path() / "lumo-exam-bench");
        foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
        LumoCurrentUser::setProvider([] { return std::optional<std::int64_t>(7); });
        kit::Screen::main().setSize(kExamScreen);
        return true;
    }();
    (void)done;
}

// Both in one loop: the mapping alone, then the screen opened on the same text.
void BM_OpenHundredQuestionPaper(benchmark::State& state)
{
    setUpExamScreen();
    using Clock = std::chrono::steady_clock;
    double mapSeconds = 0;
    double openSeconds = 0;
    graphics::BitmapContext context(kExamScreen, 2);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto entries = parseAndMap(paperText());
        benchmark::DoNotOptimize(entries);
        const auto t1 = Clock::now();

        auto screen = std::make_shared<ExamAnswerViewController>();
        screen->examInfo = ExamInfo::activityExamInfoWithDictionary({{"id", 901}, {"type", 1}, {"totalTime", 3600}});
        auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, kExamScreen});
        root->addSubview(screen->view());
        screen->parseResultWithJson(foundation::parseJson(paperText()), false);
        root->layoutIfNeeded();
        context.clearRect({{0, 0}, kExamScreen});
        root->render(context);
        const auto t2 = Clock::now();
        if (screen->questionViews().size() != kPaperQuestions)
            state.SkipWithError("the paper did not open");
        mapSeconds += std::chrono::duration<double>(t1 - t0).count();
        openSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["map_ms"] = mapSeconds * 1000 / iterations;
    state.counters["open_ms"] = openSeconds * 1000 / iterations;
}
BENCHMARK(BM_OpenHundredQuestionPaper)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Building all the pages of a level on the play screen: 10 question contents of 20 questions
// each (a signed-in user, so every question card looks for its saved answer), every card made in
// advance, then page 1 laid out and drawn; against laying out the same texts (every question and
// option) as bare self-sizing labels and drawing them, in the same run. The goal: the pages at
// most 3x the bare labels.
#include "adventure/level/LumoAdvantureQuestionViewController.h"
#include "adventure/records/LumoAdvantureContentInfo.h"
#include "adventure/records/LumoAdvantureStartInfo.h"
#include "ui/views/UILabelResize.h"

#include "storage/LumoCurrentUser.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/values/Json.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using foundation::Json;

// The built-pages check reads section 9 by number, so fewer than ten contents would make it index
// past the end.
constexpr int kContents = 10;
constexpr int kQuestions = 20;
const kit::Size kLevelScreen{375, 667};

// Makes one question entry whose kind depends only on the last digit of the index, so each ten
// questions hold five of type 1, two of type 2 and one each of types 3, 4 and 6.
Json levelQuestion(int content, int index)
{
    const int type = index % 10 < 5 ? 1 : index % 10 < 7 ? 2 : index % 10 == 7 ? 3 : index % 10 == 8 ? 4 : 6;
    // Ids stay unique while a content has at most 100 questions and a question at most ten
    // options: content 3, index 7 gives question 307 with options 3070 and 3071.
    const int id = content * 100 + index;
    // Starts as an array so that types 4 and 6, which have no options, carry an empty list and not
    // null.
    Json options = Json::array();
    const int count = type == 3 ? 2 : type == 1 || type == 2 ? 4 : 0;
    for (int o = 0; o < count; ++o)
        options.push_back({{"id", id * 10 + o}, {"content", "第" + std::to_string(o + 1) + "种做法：按规程逐项检查并记录结果"},
            {"correct", o == 1 ? 1 : 2}});
    // The type 6 text holds two $spaces$ markers, matched by the two parts of its refrence value.
    const std::string text = type == 6 ? "灭火器压力表指针在$spaces$区域表示正常，每$spaces$检查一次。"
                                       : "在进入受限空间作业之前，下列哪一项是必须完成的步骤？请结合现场实际作答。";
    return {{"examResultId", 5001}, {"groupId", 1},
        {"examQuestionVo", {{"id", id}, {"questionTypeId", type}, {"content", text}, {"score", 5},
                               {"refrence", type == 6 ? "绿色@lu$mo@月" : ""}, {"examQuestionOptionVos", options}}}};
}

const Json& levelJson()
{
    // Built on the first call, which levelTexts() makes before the timed loop, and shared by all
    // later runs.
    static const Json level = [] {
        Json contents = Json::array();
        for (int c = 0; c < kContents; ++c) {
            Json entries = Json::array();
            for (int q = 0; q < kQuestions; ++q)
                entries.push_back(levelQuestion(c, q));
            contents.push_back({{"contentType", 2}, {"contentId", 800 + c}, {"questContentInstId", 8000 + c},
                {"examPaperQuestionsVos", entries}, {"questExamInfo", {{"totalScore", 100}}}});
        }
        return contents;
    }();
    return level;
}

// Every text the cards show: the questions and their options.
std::vector<std::string> levelTexts()
{
    // Each content gives 20 questions and 60 options (14 questions with four, two with two), so
    // the ten contents give 800 texts. Type 6 questions go in with their markers unreplaced.
    std::vector<std::string> texts;
    for (const auto& content : levelJson())
        for (const auto& entry : content["examPaperQuestionsVos"]) {
            texts.push_back(entry["examQuestionVo"]["content"].get<std::string>());
            for (const auto& option : entry["examQuestionVo"]["examQuestionOptionVos"])
                texts.push_back(option["content"].get<std::string>());
        }
    return texts;
}

void setUpLevelScreen()
{
    // The benchmark function can be entered several times while the iteration count is being
    // settled; the static makes the setup run on the first entry only.
    static const bool done = [] {
        foundation::AppFolders::setHome(std::filesystem::temp_directory_path() / "lumo-adventure-bench");
        foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
        LumoCurrentUser::setProvider([] { return std::optional<std::int64_t>(7); });
        kit::Screen::main().setSize(kLevelScreen);
        return true;
    }();
    (void)done;
}

// The contents and the attempt as the loads leave them (made outside the timed part: building
// the pages numbers the questions in place).
std::pair<std::shared_ptr<LumoAdvantureStartInfo>, std::vector<std::shared_ptr<LumoAdvantureContentInfo>>> attempt()
{
    auto start = std::make_shared<LumoAdvantureStartInfo>();
    std::vector<std::shared_ptr<LumoAdvantureContentInfo>> contents;
    for (const auto& content : levelJson()) {
        // One blank start record per content keeps both lists the same length and in the same
        // order.
        start->startContentInfos.push_back(std::make_shared<LumoAdvantureStartContentInfo>());
        contents.push_back(LumoAdvantureContentInfo::initWithDictionary(content));
    }
    return {start, contents};
}

void BM_LevelPagesOverBareLabels(benchmark::State& state)
{
    setUpLevelScreen();
    using Clock = std::chrono::steady_clock;
    const auto texts = levelTexts();
    const graphics::Font font = graphics::Font::system(15);
    double pagesSeconds = 0;
    double labelsSeconds = 0;
    graphics::BitmapContext context(kLevelScreen, 2);
    for (auto _ : state) {
        // Fresh records for every iteration, made before t0. They count in the iteration time the
        // library reports, but not in the counters below.
        auto [start, contents] = attempt();
        const auto t0 = Clock::now();
        auto screen = LumoAdvantureQuestionViewController::initWithAdvantureId(7, 30);
        auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, kLevelScreen});
        root->addSubview(screen->view());
        screen->showLoadedContents(start, contents);
        root->layoutIfNeeded();
        // Both halves draw into the same context and each clears it within its own time, so this
        // cost weighs equally on the two.
        context.clearRect({{0, 0}, kLevelScreen});
        root->render(context);
        const auto t1 = Clock::now();
        // The size is compared first, so section 9 is not touched when the count is wrong. A
        // failed check reports the run as an error, since timings of missing pages would look
        // good.
        if (screen->sectionInfos().size() != std::size_t(kContents)
            || screen->sectionInfos()[9][0]->examCells.size() != std::size_t(kQuestions))
            state.SkipWithError("the pages were not built");

        auto bare = std::make_shared<kit::View>(kit::Rect{{0, 0}, kLevelScreen});
        double y = 0;
        for (const auto& text : texts) {
            auto label = UILabelResize::initResizeLabelWithText(text, kLevelScreen.width - 30, font);
            // Only the origin is set; the size the label came with is kept, and its height moves
            // the next label down. The width of 345 leaves 15 points on each side.
            label->setFrame({{15, y}, label->frame().size});
            y += label->frame().height();
            bare->addSubview(label);
        }
        bare->layoutIfNeeded();
        context.clearRect({{0, 0}, kLevelScreen});
        bare->render(context);
        const auto t2 = Clock::now();
        // The views of both halves live until the end of the loop body, so tearing them down falls
        // in neither sum.
        pagesSeconds += std::chrono::duration<double>(t1 - t0).count();
        labelsSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["pages_ms"] = pagesSeconds * 1000 / iterations;
    state.counters["labels_ms"] = labelsSeconds * 1000 / iterations;
    // Total over total, not a mean of per-iteration ratios: 0.9 s of pages and 0.3 s of labels
    // over 10 iterations give 90 ms, 30 ms and a ratio of 3, just at the goal. Without any label
    // time the ratio is 0, which avoids a division by zero.
    state.counters["ratio"] = labelsSeconds > 0 ? pagesSeconds / labelsSeconds : 0;
}
BENCHMARK(BM_LevelPagesOverBareLabels)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

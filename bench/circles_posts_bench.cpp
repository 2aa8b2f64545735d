// The topic detail's header for a long topic: a 2,000-character text, nine pictures and three
// attached courses at 375x667, built and sized to its measured height as the detail screen does
// on every load. The baseline lays the text alone out with the
// graphics library at the header's text width in the same run; the goal is the header within
// twice the baseline.
#include "circles/posts/LumoCirclesDiscussDetailHeadView.h"

#include "foundations/circles/LumoDiscussSubjectInfo.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/kit/Screen.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using foundation::Json;

const kit::Size kScreen{375, 667};

std::string longText()
{
    const std::string sentence = "仓库里叉车倒车时后方行人经常看不到，大家班组有什么好办法？"; // 29 characters
    std::string text;
    for (int i = 0; i < 69; ++i)
        text += sentence;
    return text; // 2,001 characters
}

std::shared_ptr<LumoDiscussSubjectInfo> benchTopic()
{
    Json pictures = Json::array();
    for (int i = 0; i < 9; ++i)
        pictures.push_back("https://img.example/p/" + std::to_string(i) + ".png");
    Json courses = Json::array();
    for (int i = 0; i < 3; ++i)
        courses.push_back({{"courseId", i + 1}, {"title", "安全生产第" + std::to_string(i + 1) + "课：叉车作业规范"},
            {"smallIcon", ""}});
    return LumoDiscussSubjectInfo::initWithDictionary({{"id", 9001}, {"subjectId", 9001}, {"groupId", 12},
        {"groupName", "安全生产交流圈"}, {"title", "叉车倒车盲区怎么防？"}, {"content", longText()},
        {"imgURLs", pictures}, {"type", "UR01"}, {"createDate", 1796000000000LL},
        {"user", {{"userId", 5}, {"nickName", "王建国"}, {"avasterURL", ""}, {"sex", 1}}}, {"anonymousFlag", 0},
        {"awasomCount", 12}, {"attachCourses", courses}});
}

void setUp()
{
    foundation::AppFolders::setHome(std::filesystem::temp_directory_path() / "lumo-circles-posts-bench");
    foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
    kit::Screen::main().setSize(kScreen);
}

void BM_HeaderMeasureAndBuild(benchmark::State& state)
{
    setUp();
    const auto topic = benchTopic();
    for (auto _ : state) {
        auto header = LumoCirclesDiscussDetailHeadView::initWithSize({kScreen.width, 0}, topic);
        header->setFrame({0, 0, kScreen.width, header->contentHeight()});
        benchmark::DoNotOptimize(header);
    }
}
BENCHMARK(BM_HeaderMeasureAndBuild)->Unit(benchmark::kMillisecond);

void BM_TextLayoutAlone(benchmark::State& state)
{
    setUp();
    graphics::TextAttributes attributes;
    attributes.font = graphics::Font::system(LumoCirclesDiscussDetailHeadView::kContentFontSize);
    const graphics::AttributedString text(longText(), attributes);
    graphics::TextLayoutOptions options;
    options.width = kScreen.width - 2 * LumoCirclesDiscussDetailHeadView::kInset;
    for (auto _ : state) {
        graphics::TextLayout layout(text, options);
        benchmark::DoNotOptimize(layout.size());
    }
}
BENCHMARK(BM_TextLayoutAlone)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

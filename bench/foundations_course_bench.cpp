// Mapping a course list answer onto course records, against parsing the same answer alone. The
// answer holds 1,000 courses with every key a list row carries and two competencies each.
#include "bench/MappingOverParse.h"
#include "foundations/course/records/LumoCourseInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonReader.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using foundation::Json;

// Times parsing one JSON answer, parsing it and mapping it onto LumoCourseInfo records, and the
// two set against each other. The text is built on the first call and kept for the whole process;
// each benchmark fetches it before its loop starts, so building it is not timed. parseAndMap
// serves both mapping benchmarks, so they follow the same path from text to records. Rows vary
// with their index: row 3 has a null columnName and the price "12.6", row 4 has a column name and
// the price "0".
const std::string& answerText()
{
    static const std::string text = [] {
        Json list = Json::array();
        for (int i = 0; i < 1000; ++i) {
            list.push_back({
                {"curUserId", 42},
                {"curOrgId", 9},
                {"courseId", 100000 + i},
                {"title", "课程 " + std::to_string(i) + " 安全生产基础与一线操作规范"},
                {"resTypeName", "视频"},
                {"resTypeId", i % 9 + 1},
                {"smallIcon", "https://cdn.example.com/images/course/" + std::to_string(i) + "/small.png"},
                {"downLoadUrl", "https://cdn.example.com/files/course/" + std::to_string(i) + ".mp4"},
                {"commentNum", i * 3},
                {"appraiseNum", i * 5},
                {"favoriteNum", i * 2},
                {"tags", "安全,生产"},
                {"columnId", std::to_string(i % 12)},
                {"columnName", i % 3 ? Json("百宝箱") : Json(nullptr)},
                {"description", "本课程介绍安全生产的基本知识与操作规范，适合一线员工学习，附有车间与仓库的实例。"},
                {"compyVoLs", {{{"competencyId", 1}, {"competencyName", "沟通"}, {"courseNum", 12}},
                                  {{"competencyId", 2}, {"competencyName", "协作"}, {"courseNum", 7}}}},
                {"modTime", 1462665600000LL + i},
                {"pubTime", 1462665600000LL + 2 * i},
                {"price2Str", i % 4 ? "12.6" : "0"},
                {"minDescription", "一线员工必修"},
            });
        }
        Json answer = {{"flag", true}, {"msg", "ok"}, {"code", 0}, {"result", list}};
        return answer.dump();
    }();
    return text;
}

// The parsed document is a local, so releasing it counts toward the caller's timing along with the
// parse and the mapping. The records keep the order of the rows in result.
std::vector<std::shared_ptr<LumoCourseInfo>> parseAndMap(const std::string& text)
{
    const Json answer = Json::parse(text);
    std::vector<std::shared_ptr<LumoCourseInfo>> courses;
    for (const auto& course : foundation::JsonReader(answer)["result"].arrayValue())
        courses.push_back(LumoCourseInfo::initWithDictionary(course));
    return courses;
}

void BM_ParseCourseAnswer(benchmark::State& state)
{
    const std::string& text = answerText();
    for (auto _ : state) {
        Json answer = Json::parse(text);
        benchmark::DoNotOptimize(answer);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseCourseAnswer)->Unit(benchmark::kMillisecond);

void BM_ParseAndMapCourseInfos(benchmark::State& state)
{
    const std::string& text = answerText();
    for (auto _ : state) {
        auto courses = parseAndMap(text);
        // 1000 is the row count written in answerText; the two must change together, or the
        // benchmark reports an error instead of a time.
        if (courses.size() != 1000)
            state.SkipWithError("mapping failed");
        benchmark::DoNotOptimize(courses);
    }
    // Counts the same bytes per iteration as the parse benchmark, so the two throughputs can be
    // compared directly.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseAndMapCourseInfos)->Unit(benchmark::kMillisecond);

// Both in one loop, so the ratio compares runs under the same conditions; the goal is a ratio
// of at most 2.
void BM_CourseMappingOverParse(benchmark::State& state)
{
    // The function handed over parses the text itself before mapping, so its cost is parse plus
    // mapping, not mapping alone.
    measureMappingOverParse(state, answerText(), parseAndMap);
}
BENCHMARK(BM_CourseMappingOverParse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

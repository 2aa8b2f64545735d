// Mapping a server answer onto model records, against plain parsing of the same text.
// The answer is about 1 MB: 1,000 course records with a nested person and lists.
// Reading a property list of n texts, which grows linearly with n.
#include "platform/foundation/files/PropertyList.h"
#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/Reflection.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace foundation;

// The nested person of a course record. Field names double as the keys of the answer, except where
// jsonKeys says otherwise.
struct BenchCreatorInfo : Object {
    LUMO_OBJECT(BenchCreatorInfo)
    Text avasterURL;
    Number Id;
    Number userId;
    long long level = 0;
    Text nickName;
    Text realName;
    Number sex;
    // Only the differing name is listed: the member Id is read from "id", while userId, level and
    // the others go by their own names.
    static std::vector<JsonKey> jsonKeys() { return {{"Id", "id"}}; }
};
// Boost.Describe exposes just the members named here. A field added to the struct but not to this
// list stays invisible to code that walks the description.
BOOST_DESCRIBE_STRUCT(BenchCreatorInfo, (Object), (avasterURL, Id, userId, level, nickName, realName, sex))

struct BenchCourseInfo : Object {
    LUMO_OBJECT(BenchCourseInfo)
    Number Id;
    Text courseName;
    Text imageUrl;
    Text courseDesc;
    Number studyNum;
    Number score;
    // Members of built-in types need a starting value, since one left unset by the mapping would
    // otherwise be indeterminate.
    double price = 0;
    long long createTime = 0;
    bool isFavorite = false;
    // The answer sends this as the text "1", and duration as text such as "3600", so the run
    // includes conversions from text as well as plain copies.
    int courseType = 0;
    Text teacherName;
    Number duration;
    // Two forms of list are covered: tags keeps a generic JSON list, while labels below is a
    // vector of typed texts.
    JsonList tags;
    std::shared_ptr<BenchCreatorInfo> creator;
    std::vector<Text> labels;
    Text remark;
    Number orgId;
    Text state;
    static std::vector<JsonKey> jsonKeys() { return {{"Id", "id"}}; }
};
BOOST_DESCRIBE_STRUCT(BenchCourseInfo, (Object),
    (Id, courseName, imageUrl, courseDesc, studyNum, score, price, createTime, isFavorite, courseType, teacherName,
        duration, tags, creator, labels, remark, orgId, state))

namespace {

// Built on the first call and kept for the whole run. Callers fetch it before their timed loop, so
// making the text is never measured, and every benchmark that uses it reads identical bytes.
const std::string& answerText()
{
    static const std::string text = [] {
        Json list = Json::array();
        for (int i = 0; i < 1000; ++i) {
            // The records mix the cases a mapper meets: teacherName is null whenever i is a
            // multiple of 5 (200 of the 1,000), realName is always null, createTime is too large
            // for 32 bits, and unusedServerField has no member to go to.
            Json course = {
                {"id", 100000 + i},
                {"courseName", "课程 " + std::to_string(i) + " Introduction to safe operations"},
                {"imageUrl", "https://cdn.example.com/images/course/" + std::to_string(i) + "/cover_large.png"},
                {"courseDesc", std::string("本课程介绍安全生产的基本知识与操作规范，适合一线员工学习。"
                                           "It covers the rules, the tools and the checks of every shift in "
                                           "detail, with examples from the workshop, the warehouse and the office. ")
                                   .append(115, '-')},
                {"studyNum", i * 7},
                {"score", 4.5},
                {"price", 0.0},
                {"createTime", 1462665600000LL + i},
                {"isFavorite", i % 2 == 0},
                {"courseType", "1"},
                {"teacherName", i % 5 ? Json("张老师") : Json(nullptr)},
                {"duration", std::to_string(3600 + i)},
                {"tags", {"安全", "生产", "入门"}},
                {"creator", {{"avasterURL", "https://cdn.example.com/avatar/" + std::to_string(i) + ".jpg"},
                                {"id", i},
                                {"userId", 500000 + i},
                                {"level", 3},
                                {"nickName", "学员" + std::to_string(i)},
                                {"realName", nullptr},
                                {"sex", 1}}},
                {"labels", {"必修", "2016"}},
                {"remark", "第" + std::to_string(i) + "期 — offered to every department of the organisation this year"},
                {"orgId", 88},
                {"state", "published"},
                {"unusedServerField", {{"a", 1}, {"b", {1, 2, 3}}}},
            };
            list.push_back(std::move(course));
        }
        // The records sit two levels down, under "result" and then "list". parseAndMap follows the
        // same path, so the two must change together.
        Json answer = {{"flag", true}, {"msg", "ok"}, {"code", 0}, {"result", {{"list", list}, {"total", 1000}}}};
        return answer.dump();
    }();
    return text;
}

// Parses the text itself rather than taking a parsed answer, so its time is always parse plus
// mapping. The parsed tree is released on return and only the records survive.
std::vector<std::shared_ptr<BenchCourseInfo>> parseAndMap(const std::string& text)
{
    Json answer = Json::parse(text);
    auto courses = JsonModel::arrayFromJson<BenchCourseInfo>(answer["result"]["list"]);
    // A failed mapping becomes an empty vector, which callers notice by the count. On success the
    // list is moved out, so the records are not copied.
    return courses ? std::move(*courses) : std::vector<std::shared_ptr<BenchCourseInfo>>();
}

void BM_PlainParse(benchmark::State& state)
{
    const std::string& text = answerText();
    for (auto _ : state) {
        Json answer = Json::parse(text);
        benchmark::DoNotOptimize(answer);
    }
    // Bytes are counted over all iterations, which gives a throughput that can be compared with
    // the mapping benchmark over the same text.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond);

void BM_ParseAndMapToRecords(benchmark::State& state)
{
    const std::string& text = answerText();
    for (auto _ : state) {
        auto courses = parseAndMap(text);
        // The generator makes exactly 1,000 records, so any other count, including the empty
        // vector of a failed mapping, marks the run as an error instead of reporting a misleading
        // time.
        if (courses.size() != 1000)
            state.SkipWithError("mapping failed");
        benchmark::DoNotOptimize(courses);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseAndMapToRecords)->Unit(benchmark::kMillisecond);

// Both in one loop, so the ratio compares runs under the same conditions.
void BM_MappingCostOverParse(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string& text = answerText();
    double parseSeconds = 0;
    double mapSeconds = 0;
    for (auto _ : state) {
        // Three readings of a monotonic clock split each pass into two adjacent spans, t0 to t1
        // for the plain parse and t1 to t2 for parse and mapping.
        auto t0 = Clock::now();
        Json answer = Json::parse(text);
        benchmark::DoNotOptimize(answer);
        auto t1 = Clock::now();
        auto courses = parseAndMap(text);
        benchmark::DoNotOptimize(courses);
        auto t2 = Clock::now();
        parseSeconds += std::chrono::duration<double>(t1 - t0).count();
        mapSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["answer_kb"] = static_cast<double>(text.size()) / 1024.0;
    state.counters["parse_ms"] = parseSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["parse_and_map_ms"] = mapSeconds * 1000 / static_cast<double>(state.iterations());
    // The second span contains a parse of its own, so 1.0 would mean mapping costs nothing. With 4
    // ms for the parse and 6 ms for both, the ratio is 1.5, half a parse spent on mapping.
    state.counters["ratio"] = mapSeconds / parseSeconds;
}
BENCHMARK(BM_MappingCostOverParse)->Unit(benchmark::kMillisecond);

// The check before libplist parses and the walk of each list read every object once.
void BM_PropertyListDecode(benchmark::State& state)
{
    // The input is built and encoded once per size, ahead of the loop, so only decoding is timed.
    Value::Array texts;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        texts.emplace_back("course " + std::to_string(i));
    const Bytes bytes = *PropertyList::encode(Value(std::move(texts)));
    for (auto _ : state) {
        auto value = PropertyList::decode(bytes);
        if (!value)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(value);
    }
    // Gives the fit its n. Without it the Complexity request on the registration has no size to
    // relate the times to.
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
// Runs with 1,000, 10,000 and 100,000 texts and fits the times to a straight line in n. Decoding
// that grew faster than n would show as a poor fit.
BENCHMARK(BM_PropertyListDecode)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

// Defines main, so a program can link only one source file that has this line.
BENCHMARK_MAIN();

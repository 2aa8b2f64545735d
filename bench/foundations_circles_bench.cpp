// A topic list answer of about 1 MB, 1,000 topics with their authors, categories, an invited
// user and an attached course, mapped onto topic records with their three time texts, against
// plain parsing of the same text. The goal: parsing and mapping at most twice plain parsing.
//
// The member picker's grouping: 2,000 colleagues grouped by the initial of their nicknames and
// each group sorted, against transliterating the same 2,000 nicknames alone. The goal: grouping
// at most twice the transliteration.
#include "bench/MappingOverParse.h"
#include "foundations/circles/LumoDiscussSubjectInfo.h"

#include "app/session/LumoCreatorInfo.h"
#include "ui/data/LumoPinYinSort.h"

#include "platform/foundation/text/Transliterator.h"

#include "platform/foundation/values/JsonReader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using foundation::Json;

constexpr int kTopics = 1000;

// The values follow from the id, so people differ without any randomness: id 1003 gets level 3 and
// sex 2, and an avatar address of its own.
Json person(int id, const char* name)
{
    return {{"id", id}, {"userId", id}, {"nickName", name},
        {"avasterURL", "https://img.example/avatar/" + std::to_string(id) + ".png"}, {"level", id % 10},
        {"sex", id % 2 + 1}};
}

const std::string& answerText()
{
    static const std::string text = [] {
        Json list = Json::array();
        // The remainders of i vary the topics in a repeatable way. Every fifth one, 200 in all, is
        // of type VT03 and has a picture and an end date, while the others have an empty picture
        // address and a null end date. Creation times step back an hour per topic; the LL on that
        // factor matters, because 999 * 3,600,000 is about 3.6 billion and would overflow a 32-bit
        // int.
        for (int i = 0; i < kTopics; ++i) {
            list.push_back({{"id", 70000 + i}, {"subjectId", 70000 + i}, {"groupId", 12 + i % 4},
                {"groupName", "安全生产交流圈"}, {"title", "话题 " + std::to_string(i) + "：叉车倒车盲区怎么防？"},
                {"content", "仓库里叉车倒车时后方行人经常看不到，大家班组有什么好办法？"},
                {"imgURL", i % 5 ? "" : "https://img.example/vote/" + std::to_string(i) + ".png"},
                {"imgURLs", {"https://img.example/p/" + std::to_string(i) + "-1.png",
                                "https://img.example/p/" + std::to_string(i) + "-2.png"}},
                {"createDate", 1764660000000LL - i * 3600000LL}, {"endDate", i % 5 ? Json(nullptr) : Json(1765900800000LL)},
                {"lastPostDate", 1764663600000LL}, {"category", {{"id", 1}, {"code", "SAFETY"}, {"name", "安全生产"},
                                                                   {"title", "安全生产"}, {"orderSeqNo", 1}}},
                {"user", person(1000 + i, "王建国")}, {"anonymousFlag", i % 7 == 0 ? 1 : 0},
                {"awasomCount", i % 50}, {"awesomeCount", i % 50}, {"countOfComments", i % 30}, {"favorited", 0},
                {"hot", i % 2}, {"recommended", 0}, {"shareURL", "https://s.example/" + std::to_string(i)},
                {"isTop", false}, {"topFlag", 0}, {"doYouAwesomed", i % 3 == 0}, {"doYouFavorite", false},
                {"doYouOffered", false}, {"offeredCoinNums", "0"}, {"invitee", i % 9 == 0},
                {"inviteeUsers", {person(2000 + i, "林晓雨")}},
                {"attachCourses", {{{"courseId", 3001}, {"title", "安全生产法规解读"}, {"resTypeId", 1},
                                      {"smallIcon", "demo/pictures/cover-law.png"}, {"price2Str", "0"},
                                      {"pubTime", 1764547200000LL}}}},
                {"publishType", "OPB01"}, {"type", i % 5 ? "UR01" : "VT03"}, {"objId", nullptr}, {"objType", 0},
                {"objStage", 0}, {"finishFlag", 0}});
        }
        // The list is not used again, so it is moved into the answer instead of giving up a second
        // copy of the whole tree.
        return Json{{"flag", true}, {"msg", ""}, {"result", std::move(list)}}.dump();
    }();
    return text;
}

std::vector<std::shared_ptr<LumoDiscussSubjectInfo>> parseAndMap(const std::string& text)
{
    // The same parser call as in the plain benchmark, so the difference between the two is the
    // mapping and not another way of parsing.
    const Json answer = Json::parse(text);
    std::vector<std::shared_ptr<LumoDiscussSubjectInfo>> topics;
    const auto& list = foundation::JsonReader(answer)["result"].arrayValue();
    // Reserved up front, so that regrowing the vector does not add to the mapping's cost.
    topics.reserve(list.size());
    for (const auto& element : list)
        topics.push_back(LumoDiscussSubjectInfo::subjectInfoWithDictionary(element));
    return topics;
}

void BM_PlainParse(benchmark::State& state)
{
    const std::string& text = answerText();
    for (auto _ : state) {
        Json answer = Json::parse(text);
        benchmark::DoNotOptimize(answer);
    }
    // Reported as bytes of answer text per second, which lets this be compared directly with the
    // mapping benchmark over the same text.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond);

void BM_ParseAndMapTopics(benchmark::State& state)
{
    const std::string& text = answerText();
    for (auto _ : state) {
        auto topics = parseAndMap(text);
        // The count is tested first because back() must not be called on an empty vector; with a
        // wrong count the second test is never reached. The last topic's time text shows that the
        // texts were filled in as well.
        if (topics.size() != kTopics || topics.back()->passedTimeString.empty())
            state.SkipWithError("mapping failed");
        benchmark::DoNotOptimize(topics);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseAndMapTopics)->Unit(benchmark::kMillisecond);

// Both in one loop, so the ratio compares runs under the same conditions.
void BM_MappingCostOverParse(benchmark::State& state)
{
    measureMappingOverParse(state, answerText(), parseAndMap);
}
BENCHMARK(BM_MappingCostOverParse)->Unit(benchmark::kMillisecond);

constexpr int kColleagues = 2000;

// Nicknames as an organisation has them: mostly Chinese names, some Latin ones, a few that start
// with a digit.
const std::vector<std::shared_ptr<LumoCreatorInfo>>& colleagues()
{
    // Built once and shared, so transliterating and grouping work on the very same records in the
    // same order.
    static const auto list = [] {
        const std::vector<std::string> surnames{"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙",
            "胡", "朱", "高", "林", "何", "郭", "马", "罗"};
        const std::vector<std::string> given{"建国", "晓雨", "志强", "丽娟", "海涛", "春梅", "国庆", "文静", "安全",
            "明辉", "秀英", "伟", "芳", "磊", "婷"};
        const std::vector<std::string> latin{"Alice", "bob", "Émile", "Grace", "kevin", "Zoe"};
        std::vector<std::shared_ptr<LumoCreatorInfo>> people;
        people.reserve(kColleagues);
        for (int i = 0; i < kColleagues; ++i) {
            std::string nickName;
            // The order of the tests matters, as 50 is a multiple of both 25 and 10 and has to
            // become a digit name. That gives 80 names starting with 0 or 5, 160 Latin ones and
            // 1,760 Chinese ones. For example, 25 becomes "5号安全员", 10 becomes "bob10", and 23
            // takes surname 3 and given name 23 / 7 = 3, "刘丽娟".
            if (i % 25 == 0)
                nickName = std::to_string(i % 10) + "号安全员";
            else if (i % 10 == 0)
                nickName = latin[std::size_t(i / 10) % latin.size()] + std::to_string(i);
            else
                nickName = surnames[std::size_t(i) % surnames.size()] + given[std::size_t(i / 7) % given.size()];
            // Chinese nicknames repeat, since 20 surnames and 15 given names make at most 300
            // pairs, so the sorting also meets equal names. The user ids stay distinct.
            people.push_back(LumoCreatorInfo::creatorInfoWithDictionary(
                {{"userId", 10000 + i}, {"nickName", nickName}, {"realName", nickName}}));
        }
        return people;
    }();
    return list;
}

std::size_t transliterateAll()
{
    // The lengths are summed so that every transliteration contributes to a result the caller can
    // hand to the benchmark library; otherwise the work could be dropped as unused.
    std::size_t bytes = 0;
    for (const auto& person : colleagues())
        bytes += foundation::Transliterator::toLatin(person->nickName.str()).size();
    return bytes;
}

std::size_t groupAll()
{
    // Filled by the callback through a reference and read right after the call, so this relies on
    // the callback having run by the time getInfos returns. The second argument of the callback is
    // not needed for the count.
    std::size_t filed = 0;
    LumoPinYinSort::getInfos<LumoCreatorInfo>(colleagues(),
        [&](const LumoPinYinSort::Sections<LumoCreatorInfo>& sections, const std::vector<std::string>&) {
            for (const auto& section : sections)
                filed += section.second.size();
        });
    return filed;
}

void BM_TransliterateNickNames(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(transliterateAll());
}
BENCHMARK(BM_TransliterateNickNames)->Unit(benchmark::kMillisecond);

void BM_GroupColleaguesByInitial(benchmark::State& state)
{
    for (auto _ : state) {
        // The sizes of all sections must add up to the 2,000 people put in, whichever section each
        // one landed in. The comparison also uses the grouping's result, so the work cannot be
        // skipped.
        if (groupAll() != std::size_t(kColleagues))
            state.SkipWithError("grouping lost people");
    }
}
BENCHMARK(BM_GroupColleaguesByInitial)->Unit(benchmark::kMillisecond);

// Both in one loop; the counter is grouping time over transliteration time (goal: at most 2).
void BM_GroupingOverTransliteration(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    // The braces start both sums at zero; they are kept in the clock's own ticks and need no
    // conversion, because the unit cancels out in the ratio.
    Clock::duration transliterating{}, grouping{};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(transliterateAll());
        // Ends the first part and starts the second, so the two spans adjoin and each iteration
        // adds to both sums.
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(groupAll());
        const auto end = Clock::now();
        transliterating += middle - start;
        grouping += end - middle;
    }
    // Converted to double before dividing, as whole ticks would cut 30 over 20 down to 1 instead
    // of 1.5. A transliteration sum of zero reports 0 rather than dividing by it.
    state.counters["ratio"] = transliterating.count() ? double(grouping.count()) / double(transliterating.count()) : 0;
}
BENCHMARK(BM_GroupingOverTransliteration)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

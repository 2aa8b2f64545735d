// A form of 2,000 fields (about 1 MB of JSON, every field type the client knows) read into the
// form records and written back as the submission's body, against bare JSON parsing and
// writing of the same text in the same run. The goal: at most 2x the bare parsing and writing.
#include "foundations/form/LumoMixTaskJSONModel.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonModel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using foundation::Json;

constexpr int kFields = 2000;

Json formField(int i)
{
    // Field i takes type i % 8, so the 2,000 fields split evenly into 250 of each type and the
    // types stay mixed through the whole text rather than standing in blocks.
    static const char* const kTypes[] = {"1", "2", "3", "4", "5", "8", "11", "13"};
    const std::string type = kTypes[i % 8];
    const std::string n = std::to_string(i);
    Json field = {{"id", std::to_string(10000 + i)}, {"label", "第" + n + "项：门店陈列、价签与卫生检查情况（含仓库）"}, {"type", type},
        {"required", i % 3 == 0 ? "1" : "0"}, {"readonly", "0"}};
    // The type decides which value keys a field carries: the three choice types get options and
    // chosen items, type 8 gets two picture addresses that are unique to the field, and the other
    // four get a single text.
    if (type == "3" || type == "4" || type == "5") {
        field["selectedItems"] = Json::array({"符合要求", "部分符合"});
        field["items"] = Json::array({"符合要求", "部分符合", "不符合", "不适用", "待复查"});
    } else if (type == "8") {
        field["selectedItems"]
            = Json::array({"https://img.example.test/forms/" + n + "/1.jpg", "https://img.example.test/forms/" + n + "/2.jpg"});
        field["selectedItemsCache"] = Json::array({""});
    } else {
        field["defaultValue"] = "货架陈列整齐，价签齐全，促销物料按要求摆放；库存充足，无过期商品。编号 " + n;
    }
    field["searchable"] = "0";
    field["remarks"] = "检查时请拍照留存，并注明发现的问题、责任人与整改期限。";
    field["level"] = 1;
    field["orderNo"] = i;
    field["params"] = {{"maxsize", "200"}, {"pwidth", "100"}};
    // A multiple of 4 leaves i % 8 at 0 or 4, so this record lands only on fields of type "1" and
    // "5", 500 in all; each of those types is met both here and in its own branch above.
    if (i % 4 == 0)
        field["formElementsItemsRecordVo"] = {{"score", 4}, {"value", "良"}, {"remark", "整体不错"}};
    return field;
}

const std::string& formText()
{
    // Built by the first call and kept until the program ends, so the returned reference stays
    // valid and every benchmark reads the same bytes. The benchmarks fetch it before their loops,
    // which keeps the building out of the measured time.
    static const std::string text = [] {
        Json containers = Json::array();
        for (int i = 0; i < kFields; ++i)
            containers.push_back({{"fieldType", "element"}, {"field", formField(i)}});
        Json users = Json::array();
        for (int u = 0; u < 20; ++u)
            users.push_back({{"userId", 500 + u}, {"realName", "同事" + std::to_string(u)}, {"nickName", "小" + std::to_string(u)},
                {"avasterURL", "https://img.example.test/avatar/" + std::to_string(u) + ".png"}, {"indexKey", "T"}, {"sex", 1}});
        const Json form = {{"id", "88"}, {"name", "门店巡检"}, {"icon", ""}, {"usedType", "1"}, {"objType", "15"},
            {"remarks", "每周一次"}, {"taskId", 301}, {"taskItemId", 3011}, {"beginTime", 1700000000000LL},
            {"endTime", 1800000000000LL}, {"taskItemUserId", 77}, {"userIds", {5, 6}}, {"objId", 900},
            {"taskItemObjName", "周报"}, {"feedbackUsers", users}, {"containers", containers}};
        return Json{{"flag", 1}, {"code", 0}, {"msg", ""}, {"result", form}}.dump();
    }();
    return text;
}

// Parsed, mapped, validated and written back as the body of the form's submission.
std::string mapAndWrite(const std::string& text)
{
    // A failed mapping or an answer without a result gives an empty string; the model has to be
    // tested first, since its result is read through it.
    const auto model = foundation::JsonModel::fromJson<LumoMixTaskJSONModel>(foundation::parseJson(text));
    if (!model || !model->result)
        return {};
    // Runs before the writing, so its cost counts towards the record side of the ratio.
    model->checkOnModelProperty();
    // Only the result is written, not the flag, code and message around it, which matches the part
    // that the bare side picks with at("result").
    return foundation::JsonModel::toJson(*model->result).dump();
}

void BM_ParseAndWriteForm(benchmark::State& state)
{
    const auto& text = formText();
    for (auto _ : state) {
        const std::string body = foundation::parseJson(text).at("result").dump();
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BM_ParseAndWriteForm)->Unit(benchmark::kMillisecond);

void BM_MapAndWriteForm(benchmark::State& state)
{
    const auto& text = formText();
    for (auto _ : state) {
        const std::string body = mapAndWrite(text);
        // An empty string from a failed mapping falls under this limit, as does a body that lost
        // much of the form. Half the size leaves room for the answer's outer keys and for
        // differences in how the records are written.
        if (body.size() < text.size() / 2)
            state.SkipWithError("the form did not map");
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BM_MapAndWriteForm)->Unit(benchmark::kMillisecond);

// Both in one loop, so the ratio compares runs under the same conditions; the goal is a ratio
// of at most 2.
void BM_FormRecordsOverParse(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto& text = formText();
    double bareSeconds = 0;
    double recordSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const std::string bare = foundation::parseJson(text).at("result").dump();
        benchmark::DoNotOptimize(bare);
        // One reading ends the bare part and starts the record part, so no time falls between
        // them. Both strings live until the end of the iteration, so freeing them is counted on
        // neither side.
        const auto t1 = Clock::now();
        const std::string body = mapAndWrite(text);
        benchmark::DoNotOptimize(body);
        const auto t2 = Clock::now();
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();
        recordSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // The sums are in seconds over all iterations: 0.5 s in 20 iterations is reported as 25 ms.
    // The ratio needs no such division, as both sums cover the same number of iterations.
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["form_kb"] = static_cast<double>(text.size()) / 1024.0;
    state.counters["parse_write_ms"] = bareSeconds * 1000 / iterations;
    state.counters["map_write_ms"] = recordSeconds * 1000 / iterations;
    state.counters["ratio"] = recordSeconds / bareSeconds;
}
BENCHMARK(BM_FormRecordsOverParse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

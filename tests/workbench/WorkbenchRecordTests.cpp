// The workbench records: type names, the filter's dictionary and its conversion to a clock-in
// filter, clock-in states, send times in the device zone, the grid's counts and the sign-in
// windows.
#include "workbench/LumoTaskItemParamVo.h"
#include "workbench/LumoTaskSignHistory.h"
#include "workbench/home/LumoWorkbenchItemRedPoiontVo.h"
#include "workbench/signin/LumoWorkbenchSignInJSONModel.h"
#include "workbench/LumoWorkbenchTaskItems.h"

#include "platform/foundation/time/TimeZone.h"
#include "platform/foundation/values/JsonModel.h"
#include "tests/support/AppTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace {

using foundation::Json;

using WorkbenchRecordTest = testsupport::AppTest;

// The same keys and values, in any order.
nlohmann::json unordered(const Json& value) { return nlohmann::json::parse(value.dump()); }

TEST_F(WorkbenchRecordTest, TypeNames)
{
    // The named types run from 14 to 20, with -1 as the general report. 13 and 21 sit just outside
    // that range and 0 inside neither group, so these three must give no name at all rather than
    // an empty one.
    const std::pair<long long, std::optional<std::string>> cases[] = {{14, "陈列"}, {15, "巡店"}, {16, "报数"},
        {17, "例会"}, {18, "日报"}, {19, "周报"}, {20, "月报"}, {-1, "报告"}, {0, std::nullopt}, {13, std::nullopt},
        {21, std::nullopt}};
    for (const auto& [type, name] : cases) {
        SCOPED_TRACE(type);
        EXPECT_EQ(LumoWorkbenchTaskItems::changeWorkbenchType(type), name);
    }
    // The JSON has no type key, so the item reads as type 0, and typeString then finds no name for
    // it, as in the 0 row above.
    const auto item = foundation::JsonModel::fromJson<LumoWorkbenchTaskItems>(Json{{"realName", "王芳"}});
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getTheType(), 0);
    EXPECT_EQ(item->typeString(), std::nullopt);
}

TEST_F(WorkbenchRecordTest, TheFilterAlwaysSendsItsFourKeys)
{
    // A record made from an empty condition has had none of the other three fields set, yet
    // toDictionary still writes them as empty texts.
    const auto record = LumoTaskItemParamVo::initWithQueryCond("");
    EXPECT_EQ(record->toDictionary(), (Json{{"queryCond", ""}, {"startTime", ""}, {"endTime", ""}, {"commentState", ""}}));
    // A field emptied later goes out as the empty text again.
    record->commentState = foundation::Text();
    record->queryCond = "王芳";
    EXPECT_EQ(record->toDictionary(),
        (Json{{"queryCond", "王芳"}, {"startTime", ""}, {"endTime", ""}, {"commentState", ""}}));
}

TEST_F(WorkbenchRecordTest, AFilterBecomesAClockInFilterOfItsSetFields)
{
    struct Case {
        const char* queryCond;
        const char* startTime;
        const char* endTime;
        const char* commentState;
        Json expected;
    };
    // Empty texts drop out of the result, so the second row ends as an empty object. In the first
    // row queryCond becomes realName, the missing end time leaves no key, and the text "999"
    // becomes the number 999 under state.
    const Case cases[] = {
        {"王芳", "2026-01-02", "", "999", {{"realName", "王芳"}, {"startTime", "2026-01-02"}, {"state", 999}}},
        {"", "", "", "", Json::object()},
        {"", "2026-01-01", "2026-01-31", "1", {{"startTime", "2026-01-01"}, {"endTime", "2026-01-31"}, {"state", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.dump());
        auto filter = LumoTaskItemParamVo::initWithQueryCond(c.queryCond);
        filter->startTime = c.startTime;
        filter->endTime = c.endTime;
        filter->commentState = c.commentState;
        EXPECT_EQ(unordered(filter->toSingHistory()->toDictionary()), unordered(c.expected));
    }
}

TEST_F(WorkbenchRecordTest, OnlyState999IsAbnormal)
{
    // 1, 0 and a missing state count as normal, so a record that arrives without a state must not
    // be shown as abnormal.
    const std::pair<Json, bool> cases[] = {{{{"state", 999}}, false}, {{{"state", 1}}, true}, {{{"state", 0}}, true},
        {Json::object(), true}};
    for (const auto& [answer, normal] : cases) {
        SCOPED_TRACE(answer.dump());
        EXPECT_EQ(foundation::JsonModel::fromJson<LumoTaskSignHistory>(answer)->isNormalState(), normal);
    }
}

TEST_F(WorkbenchRecordTest, SendTimesShowInTheDeviceZone)
{
    // The third row is 312123.456 seconds after the second: 3 days, 14 hours, 42 minutes and about
    // 3 seconds, hence 09/04 14:42. The first two rows share one instant and differ by Shanghai's
    // eight hours.
    const std::tuple<const char*, double, const char*> cases[] = {
        {"Asia/Shanghai", 1472688000000.0, "09/01 08:00"}, // 1 September 2016, 00:00 UTC
        {"UTC", 1472688000000.0, "09/01 00:00"},
        {"UTC", 1473000123456.0, "09/04 14:42"},
    };
    for (const auto& [zone, sendTime, text] : cases) {
        SCOPED_TRACE(zone);
        // The item holds just the instant; the zone is device-wide state, so it has to be set
        // before getSendTime is asked for the text.
        foundation::TimeZone::setDevice(zone);
        LumoWorkbenchTaskItems item;
        item.sendTime = sendTime;
        EXPECT_EQ(item.getSendTime(), text);
    }
}

TEST_F(WorkbenchRecordTest, CountsPerShortcutArea)
{
    struct Case {
        Json result;
        std::vector<std::pair<std::string, long long>> expected;
    };
    // Types 18 and 20 feed their own areas and the GZBG total, 2 + 1 = 3. Types 14 and 15 get
    // their own rows but stay out of that total, which is 0 in the second case despite the 4. A
    // count may come as text, and a zero count still gets its row. A result that is not a map
    // leaves the total alone, at 0.
    const Case cases[] = {
        {{{"18", 2}, {"20", 1}},
            {{"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_DAY", 2}, {"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_MONTH", 1},
                {"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_GZBG", 3}}},
        {{{"15", "4"}, {"14", 0}},
            {{"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_DMCL", 0}, {"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_DMXC", 4},
                {"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_GZBG", 0}}},
        {"not a map", {{"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_GZBG", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result.dump());
        const auto answer = LumoWorkbenchItemRedPoiontVo::initWithDictionary({{"flag", true}, {"result", c.result}});
        std::vector<std::pair<std::string, long long>> got;
        for (const auto& entry : answer->result->results())
            got.emplace_back(entry.functionCode, entry.count);
        // The vectors are compared element by element, so the order of the rows counts too, with
        // the GZBG total last.
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(WorkbenchRecordTest, TheOpenDefinitionIsTheFirstWindowHoldingTheTime)
{
    // 08:45 lies in the first two windows and the earlier entry wins. 10:00 still belongs to the
    // second, so the end minute is included. 11:30 lies between the reversed bounds and matches
    // nothing. The last window has a start of 00:00 and no end; if it counted as open-ended, 07:59
    // and 10:01 would find it.
    const Json answer = {{"flag", true},
        {"result", Json::array({{{"name", "早班"}, {"allowStartTime", "08:00"}, {"allowEndTime", "09:00"}},
                       {{"name", "晚到"}, {"allowStartTime", "08:30"}, {"allowEndTime", "10:00"}},
                       {{"name", "倒置"}, {"allowStartTime", "12:00"}, {"allowEndTime", "11:00"}},
                       {{"name", "无尾"}, {"allowStartTime", "00:00"}}})}};
    const std::pair<const char*, const char*> cases[] = {
        {"08:45", "早班"}, {"09:30", "晚到"}, {"10:00", "晚到"}, {"10:01", nullptr}, {"07:59", nullptr}, {"11:30", nullptr}};
    for (const auto& [now, name] : cases) {
        SCOPED_TRACE(now);
        const auto model = LumoWorkbenchSignInTimeJSONModel::fromAnswer(answer);
        ASSERT_TRUE(model);
        const auto open = model->getSignInDefineVo(now);
        // No open window comes back as null, so the name is read after that check, and both sides
        // become optionals that compare equal when empty.
        EXPECT_EQ(open ? std::optional<std::string>(open->name.str()) : std::nullopt,
            name ? std::optional<std::string>(name) : std::nullopt);
    }
    // 09:05 is the telling time: its minute, 5, is below the start's minute, 30, so comparing
    // hours and minutes separately would refuse it. One window object serves both times, so
    // checkOnDefine has to work on a window it has already judged.
    TaskSignDefineVo window;
    window.allowStartTime = "08:30";
    window.allowEndTime = "09:10";
    for (const char* now : {"08:45", "09:05"}) {
        window.checkOnDefine(now);
        EXPECT_TRUE(window.isCanSignIn.boolValue()) << now;
    }
}

} // namespace

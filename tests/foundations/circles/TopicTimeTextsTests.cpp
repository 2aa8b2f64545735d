// The time texts of a topic: China's calendar whatever the device's zone, and the age as the
// topic cards show it.
#include "foundations/circles/LumoDiscussSubjectInfo.h"

#include "platform/foundation/process/Clock.h"
#include "platform/foundation/time/TimeZone.h"

#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using foundation::Json;

// The fixed "now": 2024-03-15T06:30:00.250Z.
constexpr double kTopicNow = 1710484200.25;
constexpr long long kTopicNowMs = 1710484200250;

constexpr const char* kDeviceZones[] = {"Asia/Shanghai", "America/New_York", "UTC", "Pacific/Kiritimati"};

class TopicTimeTextsTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        foundation::Clock::useVirtual(kTopicNow);
    }
    void TearDown() override
    {
        foundation::TimeZone::setDevice("");
        AppTest::TearDown();
    }
};

TEST_F(TopicTimeTextsTest, DatesReadInChinaWithTheCalendarYear)
{
    struct Case {
        Json createDate;
        Json endDate;
        const char* createText;
        const char* endText;
    } cases[] = {
        // The last days of December keep their own year.
        {1735524000000LL, 1735524000000LL, "2024 12/30 10:00", "12/30 10:00"},
        {1577807940000LL, 1577807940999LL, "2019 12/31 23:59", "12/31 23:59"},
        // Already the new year in China while still the old one in UTC.
        {1704053100000LL, "1704053100000", "2024 01/01 04:05", "01/01 04:05"},
        {"1748741400000", 1748741400000LL, "2025 06/01 09:30", "06/01 09:30"},
        // No time at all reads as time 0.
        {nullptr, nullptr, "1970 01/01 08:00", "01/01 08:00"},
    };
    for (const char* zone : kDeviceZones) {
        foundation::TimeZone::setDevice(zone);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(zone) + " " + c.createDate.dump());
            Json dictionary = Json::object();
            if (!c.createDate.is_null())
                dictionary["createDate"] = c.createDate;
            if (!c.endDate.is_null())
                dictionary["endDate"] = c.endDate;
            const LumoDiscussSubjectInfo topic(dictionary);
            EXPECT_EQ(topic.createTimeString, std::string(c.createText));
            EXPECT_EQ(topic.endTimeString, std::string(c.endText));
        }
    }
    const LumoDiscussSubjectInfo nulls(Json::parse(R"({"createDate": null, "endDate": null})"));
    EXPECT_EQ(nulls.createTimeString, "1970 01/01 08:00");
    EXPECT_EQ(nulls.passedTimeString, "");
}

TEST_F(TopicTimeTextsTest, TheAgeOfATopic)
{
    constexpr long long second = 1000;
    constexpr long long minute = 60 * second;
    constexpr long long hour = 60 * minute;
    constexpr long long day = 24 * hour;
    struct Case {
        long long age; // milliseconds before now; negative in the future
        const char* text;
    } cases[] = {
        {59 * second, "59秒前"},
        {60 * second, "1分钟前"},
        {23 * hour + 59 * minute, "23小时前"},
        {29 * day, "29天前"},
        {30 * day, "1个月前"},
        {12 * 30 * day, "1年前"},
        {1000, "1秒前"},
        // Less than a second ago is still the past.
        {100, "0秒前"},
        {-5 * second, "5秒后"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        const LumoDiscussSubjectInfo topic(Json{{"createDate", kTopicNowMs - c.age}});
        EXPECT_EQ(topic.passedTimeString, std::string(c.text));
    }
    EXPECT_EQ(LumoDiscussSubjectInfo(Json::object()).passedTimeString, "");
    EXPECT_EQ(LumoDiscussSubjectInfo(Json{{"createDate", 0}}).passedTimeString, "");
}

} // namespace

/*
 * Checks the helpers that turn millisecond timestamps into display text, ages and differences. A
 * fixture pins the virtual clock before each test, so expected results can be literals worked out
 * from that moment or from a fixed midnight in May 2016. Clock and device zone are shared state: a
 * test that moves either one works with the new setting until it sets it again. LumoSandglass
 * patterns must read the same in all the tested zones, while the NSDateTimestamp patterns follow
 * the device zone.
 */
#include "ui/data/LumoSandglass.h"
#include "ui/data/NSDateTimestamp.h"

#include "platform/foundation/process/Clock.h"
#include "platform/foundation/text/Conversions.h"
#include "platform/foundation/time/TimeZone.h"

#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using foundation::Date;
using foundation::Value;

// 2016-05-08T00:00:00Z (a Sunday) and its milliseconds.
constexpr double kMay8 = 1462665600;
constexpr long long kMay8Ms = 1462665600000;
// The fixed "now" of the tests: 2024-03-15T06:30:00.250Z.
constexpr double kNow = 1710484200.25;
constexpr long long kNowMs = 1710484200250;

// The offsets of +8, -5 or -4 by season, 0 and +14 hours put one moment on different local dates:
// kMay8 is 8 May 08:00 in Shanghai but still 7 May 20:00 in New York.
constexpr const char* kZones[] = {"Asia/Shanghai", "America/New_York", "UTC", "Pacific/Kiritimati"};

// Every test runs on a fixed virtual clock; the zone loops set the device zone.
class DateTextTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        foundation::Clock::useVirtual(kNow);
    }
    void TearDown() override
    {
        // The zone loops end on the last entry of kZones, so the device zone is set again here.
        foundation::TimeZone::setDevice("");
        AppTest::TearDown();
    }
    // The local wall-clock time as a date in the current device zone.
    static Date local(int year, int month, int day, int hour, int minute, int second = 0)
    {
        // The result is dereferenced unchecked, so callers must pass a time that the calendar can
        // build.
        return *foundation::Calendar().date({year, month, day, hour, minute, second});
    }
};

TEST_F(DateTextTest, RelativeTimesInEveryZone)
{
    constexpr long long second = 1000;
    constexpr long long minute = 60 * second;
    constexpr long long hour = 60 * minute;
    constexpr long long day = 24 * hour;
    struct Case {
        long long offset; // from now, negative in the past
        const char* text;
    } cases[] = {
        {-second, "1秒前"},
        {-59 * second, "59秒前"},
        {-90 * second, "1分钟前"},
        {-3 * hour, "3小时前"},
        {-(23 * hour + 59 * minute), "23小时前"},
        {-45 * day, "1个月前"},
        {-400 * day, "1年前"},
        {10 * minute, "10分钟后"},
        {2 * day, "2天后"},
        {500, "0秒后"},
        // Less than a second in the past is still the past.
        {-500, "0秒前"},
        {-1, "0秒前"},
        {0, "0秒前"},
    };
    for (const char* zone : kZones) {
        foundation::TimeZone::setDevice(zone);
        for (const auto& c : cases) {
            const long long stamp = kNowMs + c.offset;
            EXPECT_EQ(LumoSandglass::passedTimeWithTimestamp(Value(stamp)), c.text) << zone << " " << c.offset;
            EXPECT_EQ(LumoSandglass::passedTimeWithTimestamp(Value(foundation::numberText(stamp))), c.text) << zone;
        }
    }
    // A zero stamp in text form, empty text, an absent value and null give empty text, not an age
    // counted from 1970.
    EXPECT_EQ(LumoSandglass::passedTimeWithTimestamp(Value("0")), "");
    EXPECT_EQ(LumoSandglass::passedTimeWithTimestamp(Value("")), "");
    EXPECT_EQ(LumoSandglass::passedTimeWithTimestamp(Value()), "");
    EXPECT_EQ(LumoSandglass::passedTimeWithTimestamp(Value::null()), "");
    // Far ends of the range neither overflow nor stop answering.
    EXPECT_FALSE(LumoSandglass::passedTimeWithTimestamp(Value(std::numeric_limits<long long>::min())).empty());
    EXPECT_FALSE(LumoSandglass::passedTimeWithTimestamp(Value(std::numeric_limits<long long>::max())).empty());
}

// Stamps and clock are read eight hours ahead of UTC: midnight UTC shows 08:00 and the clock's
// 06:30 shows 14:30, even while the device zone is New York.
TEST_F(DateTextTest, ChinaPatternsWhateverTheDeviceZone)
{
    for (const char* zone : kZones) {
        foundation::TimeZone::setDevice(zone);
        EXPECT_EQ(LumoSandglass::dataWithTimestamp(Value(kMay8Ms)), "05月08日08:00:00") << zone;
        // The extra 999 ms stay inside the same second; rounding up would show 08:00:01.
        EXPECT_EQ(LumoSandglass::dataWithTimestamp(Value(std::to_string(kMay8Ms + 999))), "05月08日08:00:00") << zone;
        EXPECT_EQ(LumoSandglass::dataWithTimestamp(Value(kMay8Ms), "yyyy-MM-dd HH:mm"), "2016-05-08 08:00") << zone;
        EXPECT_EQ(LumoSandglass::dataWithTime(Value(kMay8Ms), "HH:mm"), "08:00") << zone;
        EXPECT_EQ(LumoSandglass::dataWithFormat("yyyy-MM-dd HH:mm:ss"), "2024-03-15 14:30:00") << zone;
    }
    EXPECT_EQ(LumoSandglass::timestamp(), kNowMs);
}

TEST_F(DateTextTest, AnInstanceKeepsItsOwnMomentApartFromTheClock)
{
    LumoSandglass first;
    LumoSandglass second;
    EXPECT_EQ(first.storedTimestamp(), 0);

    first.setTimestamp(kMay8Ms);
    foundation::Clock::useVirtual(kNow + 60);
    EXPECT_EQ(first.storedTimestamp(), kMay8Ms) << "the clock moving leaves it";
    EXPECT_EQ(second.storedTimestamp(), 0) << "each instance has its own";
    EXPECT_EQ(LumoSandglass::timestamp(), kNowMs + 60000) << "now is still the clock's";
    // The clock now stands 60 s past kNow, so a stamp 120 s past kNow is 60 s away. The moment
    // stored in first plays no part.
    EXPECT_EQ(LumoSandglass::someTimeLeftWithTimestamp(Value(kNowMs + 120000)), 60);

    first.setTimestamp(-1);
    EXPECT_EQ(first.storedTimestamp(), -1) << "a signed value";
}

TEST_F(DateTextTest, SecondsLeftAndDurations)
{
    EXPECT_EQ(LumoSandglass::someTimeLeftWithTimestamp(Value()), 0);
    EXPECT_EQ(LumoSandglass::someTimeLeftWithTimestamp(Value(kNowMs + 1500)), 1);
    // Seconds are cut towards zero: 1.5 s ago gives -1, where rounding down would give -2.
    EXPECT_EQ(LumoSandglass::someTimeLeftWithTimestamp(Value(kNowMs - 1500)), -1);
    EXPECT_EQ(LumoSandglass::someTimeLeftWithTimestamp(Value(std::to_string(kNowMs + 3600000))), 3600);

    // Units that come to zero are left out: 3725 = 1 * 3600 + 2 * 60 + 5 shows all three, 120 only
    // minutes. Zero, negative and absent lengths give empty text.
    struct Case {
        Value seconds;
        const char* text;
    } cases[] = {
        {Value(3725), "1时2分5秒"},
        {Value(120), "2分"},
        {Value(3600), "1时"},
        {Value("61"), "1分1秒"},
        {Value(0), ""},
        {Value(-5), ""},
        {Value(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LumoSandglass::timeStringWithSeconds(c.seconds), c.text) << c.text;
}

TEST_F(DateTextTest, NextMonthAddsTheLengthOfTheCurrentMonth)
{
    // 2000 and 2100 cover the century rule: 2000 divides by 400 and has a 29 February, 2100 does
    // not.
    struct Case {
        int year;
        int month;
        int days;
    } cases[] = {
        {2000, 2, 29}, {2023, 2, 28}, {2024, 2, 29}, {2100, 2, 28}, {2023, 1, 31}, {2023, 4, 30}, {2023, 12, 31},
    };
    for (const char* zone : kZones) {
        foundation::TimeZone::setDevice(zone);
        for (const auto& c : cases) {
            const Date now = local(c.year, c.month, 10, 12, 0);
            foundation::Clock::useVirtual(now.timeIntervalSince1970());
            // Elapsed seconds are compared, not wall-clock times. From noon on 10 February 2024 in
            // New York, 29 * 86400 s ends at 13:00 on 10 March, because daylight time began that
            // morning.
            EXPECT_DOUBLE_EQ(NSDateTimestamp::nextMonth().timeIntervalSince(now), c.days * 86400.0)
                << zone << " " << c.year << "-" << c.month;
        }
    }
    // The loop leaves the clock in December 2023, so it is put back before the one-day steps are
    // measured from kNow.
    foundation::Clock::useVirtual(kNow);
    EXPECT_DOUBLE_EQ(NSDateTimestamp::nextDay().timeIntervalSince1970(), kNow + 86400);
    EXPECT_DOUBLE_EQ(NSDateTimestamp::lastDay().timeIntervalSince1970(), kNow - 86400);
}

TEST_F(DateTextTest, FixedPatternsReadTheDeviceZone)
{
    foundation::TimeZone::setDevice("America/New_York");
    EXPECT_EQ(NSDateTimestamp::stringyyyyMMddHHmmssFromDateByTimestamp(kMay8Ms), "2016-05-07 20:00:00");
    EXPECT_EQ(NSDateTimestamp::stringMMddHHmmFromDateByTimestamp(kMay8Ms), "05/07 20:00");

    foundation::TimeZone::setDevice("Asia/Shanghai");
    const Date may8(kMay8);
    EXPECT_EQ(NSDateTimestamp::stringyyyyMMddHHmmssFromDate(may8), "2016-05-08 08:00:00");
    EXPECT_EQ(NSDateTimestamp::stringMMddHHmmForDate(may8), "05/08 08:00");
    EXPECT_EQ(NSDateTimestamp::stringyyyyMMdd(may8), "2016年05月08日");
    EXPECT_EQ(NSDateTimestamp::stringyyyy_MM_dd(may8), "2016-05-08");
    EXPECT_EQ(NSDateTimestamp::stringHHnn(may8), "08:00");
    EXPECT_EQ(NSDateTimestamp::stringyyyyMMddWeek(may8), "2016年05月08日星期天");
    // One and six days after that Sunday are Monday and Saturday, so both ends of the week are
    // covered.
    EXPECT_EQ(NSDateTimestamp::dateToWeek(may8.adding(86400)), "星期一");
    EXPECT_EQ(NSDateTimestamp::dateToWeek(may8.adding(6 * 86400)), "星期六");
    EXPECT_EQ(NSDateTimestamp::stringFromDate(may8, "yyyy/MM/dd"), "2016/05/08");

    // Parsing also uses the device zone: 08:00 in Shanghai is midnight UTC. Text without the time
    // part gives no date.
    EXPECT_EQ(NSDateTimestamp::dateyyyyMMddHHmmssFromString("2016-05-08 08:00:00"), may8);
    EXPECT_EQ(NSDateTimestamp::dateyyyyMMddHHmmssFromString("2016-05-08"), std::nullopt);
    // The shift that makes the UTC reading show the local time.
    EXPECT_EQ(NSDateTimestamp::getNowDateFromatAnDate(may8), may8.adding(8 * 3600));
    // The stamp is converted and then shifted by the same eight hours, so the result is no longer
    // the moment the stamp names.
    EXPECT_EQ(NSDateTimestamp::timestampToDateFrom(Value(std::to_string(kMay8Ms))), may8.adding(8 * 3600));
}

TEST_F(DateTextTest, MillisecondsAndAges)
{
    EXPECT_EQ(NSDateTimestamp::timestampMillisecond(), static_cast<std::uint64_t>(kNowMs));
    EXPECT_EQ(NSDateTimestamp::timestampString(), std::to_string(kNowMs));
    // 1.5 ms past the second is cut to 1, not rounded to 2.
    EXPECT_EQ(NSDateTimestamp::toTimestampString(Date(kMay8 + 0.0015)), "1462665600001");
    EXPECT_EQ(NSDateTimestamp::toDate(kMay8), Date(kMay8));

    const auto ago = [](double seconds) { return foundation::numberText(kNowMs - static_cast<long long>(seconds * 1000)); };
    EXPECT_FALSE(NSDateTimestamp::isMoreThanAWeekWithTimestamp(""));
    EXPECT_FALSE(NSDateTimestamp::isMoreThanAWeekWithTimestamp(foundation::Text()));
    // The limit itself is not "more": exactly 604800 s, seven days, is false and one millisecond
    // beyond it is true.
    EXPECT_FALSE(NSDateTimestamp::isMoreThanAWeekWithTimestamp(ago(604800)));
    EXPECT_TRUE(NSDateTimestamp::isMoreThanAWeekWithTimestamp(ago(604800.001)));
    EXPECT_TRUE(NSDateTimestamp::isMoreThanAMinuteWithTimestamp(ago(61)));
    EXPECT_FALSE(NSDateTimestamp::isMoreThanAHourWithTimestamp(ago(3599)));
    EXPECT_TRUE(NSDateTimestamp::isMoreEightHoursByTimestamp(ago(28801)));
    EXPECT_FALSE(NSDateTimestamp::isMoreThanADayWithTimestamp(ago(86399)));
    EXPECT_TRUE(NSDateTimestamp::isMoreThanAYearWithTimestamp(ago(31556927)));

    EXPECT_TRUE(NSDateTimestamp::isMoreThanTimeWithTimestamp(Value(kNowMs - 1)));
    EXPECT_FALSE(NSDateTimestamp::isMoreThanTimeWithTimestamp(Value(std::to_string(kNowMs + 1))));
}

TEST_F(DateTextTest, CalendarDifferencesCountWholeUnits)
{
    for (const char* zone : kZones) {
        foundation::TimeZone::setDevice(zone);
        // Two minutes across midnight count as 1 day, while nearly 24 hours within one date count
        // as 0. The dates are built in the zone under test because that zone decides where
        // midnight falls.
        EXPECT_EQ(NSDateTimestamp::getDaysFrom(local(2024, 3, 14, 23, 59), local(2024, 3, 15, 0, 1)), 1) << zone;
        EXPECT_EQ(NSDateTimestamp::getDaysFrom(local(2024, 3, 15, 0, 1), local(2024, 3, 15, 23, 59)), 0) << zone;
        EXPECT_EQ(NSDateTimestamp::getSeconsFrom(local(2024, 3, 15, 0, 0, 1), local(2024, 3, 15, 0, 1, 2)), 61) << zone;
    }
    // With a date missing, the general difference has no value, while the day count is 0, the same
    // as for two times on one day.
    EXPECT_EQ(NSDateTimestamp::compareTimestampWithStartTime(std::nullopt, Date(kNow), foundation::Calendar::Unit::Day),
        std::nullopt);
    EXPECT_EQ(NSDateTimestamp::getDaysFrom(Date(kNow), std::nullopt), 0);
}

} // namespace

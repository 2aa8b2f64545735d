/*
 * Checks one fixed instant through the formatter, the zones, the calendar and the clock, with
 * expected values worked out by hand. Most tests pass an explicit zone while the device zone is
 * New York, so code that fell back to the device zone would give a visibly different result. The
 * device zone and the clock are both changed through static calls, so a test that switches one has
 * to switch it back before the next test runs.
 */
#include "platform/foundation/process/Clock.h"
#include "platform/foundation/time/Calendar.h"
#include "platform/foundation/time/Date.h"
#include "platform/foundation/time/DateFormatter.h"
#include "platform/foundation/time/TimeZone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

using namespace foundation;

namespace {

// 2016-05-08T00:00:00Z, a Sunday.
constexpr Date kMay8 = Date(1462665600);

// Dereferences the lookup result unchecked, so the identifier must be one that named() knows;
// unknown names are tested by calling named() directly.
TimeZone zone(const char* identifier) { return *TimeZone::named(identifier); }

// Runs each test with a device zone far from the ones under test.
class DatesTest : public ::testing::Test {
protected:
    void SetUp() override { TimeZone::setDevice("America/New_York"); }
    void TearDown() override { TimeZone::setDevice(""); }
};

TEST_F(DatesTest, FormatsInTheGivenZoneWhateverTheDeviceZone)
{
    // All rows format the same instant. In New York, four hours behind GMT in May, it still falls
    // on the evening of 7 May, so the date changes with the zone as well as the hour.
    struct Case {
        const char* zone;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"Asia/Shanghai", "MM月dd日HH:mm:ss", "05月08日08:00:00"},
        {"Asia/Shanghai", "yyyy-MM-dd HH:mm:ss", "2016-05-08 08:00:00"},
        {"GMT", "yyyy-MM-dd HH:mm:ss", "2016-05-08 00:00:00"},
        {"UTC", "MM/dd HH:mm", "05/08 00:00"},
        {"America/New_York", "yyyy年MM月dd日 HH:mm", "2016年05月07日 20:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateFormatter(c.pattern, zone(c.zone)).format(kMay8), c.expected) << c.zone << " " << c.pattern;

    EXPECT_EQ(DateFormatter("yyyy-MM-dd HH:mm").format(kMay8), "2016-05-07 20:00"); // the device zone
}

TEST_F(DatesTest, ParsingIsStrictAndWhole)
{
    // 08:00 in Shanghai is eight hours ahead of GMT, so a correct parse lands exactly on kMay8.
    DateFormatter shanghai("yyyy-MM-dd HH:mm:ss", zone("Asia/Shanghai"));

    EXPECT_EQ(shanghai.parse("2016-05-08 08:00:00"), kMay8);
    // The pattern is used up before ".5", and leftover input refuses the whole text instead of
    // being ignored.
    EXPECT_EQ(shanghai.parse("2016-05-08 08:00:00.5"), std::nullopt);
    EXPECT_EQ(shanghai.parse("2016-13-08 08:00:00"), std::nullopt);
    EXPECT_EQ(shanghai.parse("2016-05-08"), std::nullopt);
    EXPECT_EQ(shanghai.parse(""), std::nullopt);
    EXPECT_EQ(shanghai.parse("garbage"), std::nullopt);
    // The static form is given no zone and reads in the device zone: 20:00 on 7 May in New York
    // plus four hours is kMay8.
    EXPECT_EQ(DateFormatter::parse("2016-05-07 20:00:00", "yyyy-MM-dd HH:mm:ss"), kMay8);
}

TEST_F(DatesTest, ZonesAndOffsets)
{
    EXPECT_EQ(zone("Asia/Shanghai").secondsFromGMT(kMay8), 8 * 3600);
    EXPECT_EQ(zone("America/New_York").secondsFromGMT(kMay8), -4 * 3600); // summer time
    // The offset depends on the date asked about, so the same zone answers -4 hours in May and -5
    // in January.
    EXPECT_EQ(zone("America/New_York").secondsFromGMT(Date(1451606400)), -5 * 3600); // 2016-01-01
    EXPECT_EQ(TimeZone::gmt().secondsFromGMT(kMay8), 0);
    EXPECT_EQ(TimeZone::device().identifier(), "America/New_York");
    EXPECT_FALSE(TimeZone::named("Nowhere/City"));
    EXPECT_FALSE(TimeZone::named(""));
}

TEST_F(DatesTest, CalendarComponentsAndUnitStarts)
{
    Calendar shanghai(zone("Asia/Shanghai"));
    Date evening = kMay8.adding(15 * 3600 + 59 * 60 + 30.25); // 23:59:30.25 in Shanghai

    auto c = shanghai.components(evening);
    EXPECT_EQ(c.year, 2016);
    EXPECT_EQ(c.month, 5);
    EXPECT_EQ(c.day, 8);
    EXPECT_EQ(c.hour, 23);
    EXPECT_EQ(c.minute, 59);
    EXPECT_EQ(c.second, 30);
    EXPECT_EQ(c.weekday, 1); // Sunday
    // The round trip compares the full time, so the components must also carry the quarter second
    // that c.second, a plain 30, does not show.
    EXPECT_EQ(shanghai.date(c)->timeIntervalSince1970(), evening.timeIntervalSince1970());

    // Midnight in Shanghai is 16:00 GMT of the day before, hence a start of day earlier than kMay8
    // itself.
    EXPECT_EQ(shanghai.startOf(Calendar::Unit::Day, evening), kMay8.adding(-8 * 3600));
    EXPECT_EQ(DateFormatter("yyyy-MM-dd HH:mm:ss", zone("Asia/Shanghai"))
                  .format(shanghai.startOf(Calendar::Unit::Month, evening)),
        "2016-05-01 00:00:00");
    EXPECT_EQ(shanghai.startOf(Calendar::Unit::Minute, evening).timeIntervalSince1970(),
        evening.timeIntervalSince1970() - 30.25);
    // 30 February gives no date; it does not roll over into March.
    EXPECT_FALSE(shanghai.date({.year = 2016, .month = 2, .day = 30}));
}

TEST_F(DatesTest, DifferencesBetweenUnitStarts)
{
    Calendar shanghai(zone("Asia/Shanghai"));
    Date lateNight = kMay8.adding(15 * 3600 + 59 * 60); // 23:59
    Date nextMorning = lateNight.adding(120); // 00:01 the next day

    // The dates are two minutes apart but midnight lies between them. Days are counted between the
    // starts of the two days, not from elapsed seconds.
    EXPECT_EQ(shanghai.difference(Calendar::Unit::Day, lateNight, nextMorning), 1);
    EXPECT_EQ(shanghai.difference(Calendar::Unit::Day, nextMorning, lateNight), -1);
    EXPECT_EQ(shanghai.difference(Calendar::Unit::Day, kMay8, kMay8.adding(3600)), 0);
    EXPECT_EQ(shanghai.difference(Calendar::Unit::Second, kMay8, kMay8.adding(90.7)), 90);
    // Forty days after 8 May is 17 June, so one start of month is passed.
    EXPECT_EQ(shanghai.difference(Calendar::Unit::Month, kMay8, kMay8.adding(40 * 86400)), 1);
    // Across the change to summer time a day is still one day.
    Calendar newYork(zone("America/New_York"));
    Date beforeChange(1457672400); // 2016-03-11 00:00 New York
    // The clocks change on 13 March 2016, so the midnights of 11 and 14 March are 71 hours apart;
    // dividing those seconds by 86400 would give 2.
    EXPECT_EQ(newYork.difference(Calendar::Unit::Day, beforeChange, beforeChange.adding(3 * 86400)), 3);
}

TEST_F(DatesTest, LeapYearsAndMonthLengths)
{
    Calendar calendar;
    EXPECT_EQ(calendar.daysInMonth(2024, 2), 29);
    EXPECT_EQ(calendar.daysInMonth(2023, 2), 28);
    // 2000 is divisible by 400 and is a leap year; 2100 is divisible by 100 but not by 400 and is
    // not.
    EXPECT_EQ(calendar.daysInMonth(2000, 2), 29);
    EXPECT_EQ(calendar.daysInMonth(2100, 2), 28);
    EXPECT_EQ(calendar.daysInMonth(2023, 4), 30);
    // A month outside the year gives 0 days.
    EXPECT_EQ(calendar.daysInMonth(2023, 13), 0);
}

TEST_F(DatesTest, MillisecondsAndTheClock)
{
    EXPECT_EQ(Date::fromMilliseconds(1462665600123.0).milliseconds(), 1462665600123);
    EXPECT_EQ(Date(1.0015).milliseconds(), 1001);
    EXPECT_EQ(Date(-1.5).milliseconds(), -1500);

    // Beyond the 64-bit range the milliseconds saturate; not a number reads as 0.
    const double inf = std::numeric_limits<double>::infinity();
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    // The last rows sit on both sides of the limit of about 9.22e18 milliseconds: 9.3e15 seconds
    // is clamped, while 9.2e15 still fits and must come out exact.
    const std::pair<double, std::int64_t> extremes[] = {{std::numeric_limits<double>::quiet_NaN(), 0}, {inf, max},
        {-inf, min}, {1e300, max}, {-1e300, min}, {9.3e15, max}, {-9.3e15, min}, {9.2e15, 9200000000000000000}};
    for (const auto& [seconds, milliseconds] : extremes)
        EXPECT_EQ(Date(seconds).milliseconds(), milliseconds) << seconds;

    Clock::useVirtual(1000.5);
    EXPECT_EQ(Date::now(), Date(1000.5));
    // EXPECT_EQ does not end the test on failure, so the real clock comes back even when the check
    // above fails.
    Clock::useReal();
}

} // namespace

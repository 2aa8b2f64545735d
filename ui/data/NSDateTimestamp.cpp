/*
 * Converts between dates, millisecond timestamps and text, and answers questions about age and
 * distance in time. Dates count in seconds, so millisecond input is divided by 1000 on the way in
 * and multiplied on the way out. Text goes through a formatter cache held per thread, in the
 * device's zone unless a caller passes another. The age checks all end in one comparison against
 * the current clock, and calendar distances in one function that tolerates missing dates.
 */
#include "ui/data/NSDateTimestamp.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/text/Conversions.h"

#include <array>
#include <map>
#include <memory>
#include <utility>

namespace {

constexpr double kDay = 86400;
constexpr const char* kFullPattern = "yyyy-MM-dd HH:mm:ss";
constexpr const char* kShortPattern = "MM/dd HH:mm";

// Sunday comes first because dateToWeek indexes this list with the calendar's weekday minus one.
constexpr std::array<const char*, 7> kWeekdays{"星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};

// Built anew for each call, so the zone is asked for every time rather than remembered from the
// first use.
foundation::Calendar deviceCalendar() { return foundation::Calendar(foundation::TimeZone::device()); }

bool isMoreThan(double seconds, const foundation::Text& timestamp)
{
    return NSDateTimestamp::isMoreThanTimeToSeconds(seconds, timestamp);
}

} // namespace

// The zone is read at each call, so a device zone with a new identifier selects a different cached
// formatter.
const foundation::DateFormatter& NSDateTimestamp::formatterWithString(std::string_view pattern)
{
    return formatterWithString(pattern, foundation::TimeZone::device());
}

// The returned reference stays valid until the calling thread ends, since entries are never
// removed and each formatter sits in its own allocation. Don't hand it to another thread or keep
// it beyond this one. Each distinct pattern and zone pair adds a lasting entry, so patterns should
// come from a small set.
const foundation::DateFormatter& NSDateTimestamp::formatterWithString(
    std::string_view pattern, const foundation::TimeZone& zone)
{
    // Each thread keeps its own formatters, so no formatter is ever changed under another call.
    thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<foundation::DateFormatter>> formatters;
    // The zone is part of the key because the same pattern is used both with the device's zone and
    // with a fixed one.
    auto key = std::make_pair(std::string(pattern), zone.identifier());
    auto found = formatters.find(key);
    if (found == formatters.end())
        found = formatters.emplace(std::move(key), std::make_unique<foundation::DateFormatter>(pattern, zone)).first;
    return *found->second;
}

foundation::Date NSDateTimestamp::toDate(double seconds) { return foundation::Date(seconds); }

std::string NSDateTimestamp::stringyyyyMMddHHmmssFromDateByTimestamp(double milliseconds)
{
    return formatterWithString(kFullPattern).format(toDate(milliseconds / 1000));
}

std::string NSDateTimestamp::stringMMddHHmmFromDateByTimestamp(double milliseconds)
{
    return formatterWithString(kShortPattern).format(toDate(milliseconds / 1000));
}

foundation::Date NSDateTimestamp::timestampToDateFrom(const foundation::Value& timestamp)
{
    return getNowDateFromatAnDate(toDate(timestamp.doubleValue() / 1000));
}

// Moves the moment itself by the device's offset from UTC, so that reading the result in UTC shows
// the device's wall clock. At UTC+8 the offsets are 28800 and 0, and the date moves 8 hours later.
// The result is no longer the original instant.
foundation::Date NSDateTimestamp::getNowDateFromatAnDate(foundation::Date date)
{
    // The offset is asked for at this date, not for now, because daylight saving can make the two
    // differ.
    const int local = foundation::TimeZone::device().secondsFromGMT(date);
    const int utc = foundation::TimeZone::named("UTC")->secondsFromGMT(date);
    return date.adding(local - utc);
}

std::uint64_t NSDateTimestamp::timestampMillisecond() { return timestampMillisecond(foundation::Date::now()); }

std::string NSDateTimestamp::timestampString() { return toTimestampString(foundation::Date::now()); }

// The text is read as wall-clock time in the device's zone, so the same text gives different
// moments on devices in different zones.
std::optional<foundation::Date> NSDateTimestamp::dateyyyyMMddHHmmssFromString(std::string_view text)
{
    return formatterWithString(kFullPattern).parse(text);
}

// Adds a fixed 86400 seconds, so the wall-clock time can shift by an hour across a daylight saving
// change.
foundation::Date NSDateTimestamp::nextDay() { return foundation::Date::now().adding(kDay); }

foundation::Date NSDateTimestamp::lastDay() { return foundation::Date::now().adding(-kDay); }

// Adds the length of the current month in days, read from the device's calendar: from 15 April it
// adds 30 days and lands on 15 May.
foundation::Date NSDateTimestamp::nextMonth()
{
    // Read once, so the month chosen and the moment added to cannot fall on different sides of a
    // month's end.
    const foundation::Date now = foundation::Date::now();
    const auto components = deviceCalendar().components(now);
    int days = 0;
    switch (components.month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        days = 31;
        break;
    case 4:
    case 6:
    case 9:
    case 11:
        days = 30;
        break;
    case 2:
        days = foundation::Calendar::isLeapYear(components.year) ? 29 : 28;
        break;
    // A month outside 1 to 12 leaves days at 0, which returns the current moment.
    default:
        break;
    }
    return now.adding(days * kDay);
}

std::optional<long long> NSDateTimestamp::compareTimestampWithStartTime(std::optional<foundation::Date> startTime,
    std::optional<foundation::Date> endDate, foundation::Calendar::Unit components)
{
    // An empty result keeps a missing date apart from a distance of 0; getSeconsFrom and
    // getDaysFrom give that distinction up and return 0 for both.
    if (!startTime || !endDate)
        return std::nullopt;
    return deviceCalendar().difference(components, *startTime, *endDate);
}

long long NSDateTimestamp::getSeconsFrom(std::optional<foundation::Date> from, std::optional<foundation::Date> to)
{
    return compareTimestampWithStartTime(from, to, foundation::Calendar::Unit::Second).value_or(0);
}

long long NSDateTimestamp::getDaysFrom(std::optional<foundation::Date> from, std::optional<foundation::Date> to)
{
    return compareTimestampWithStartTime(from, to, foundation::Calendar::Unit::Day).value_or(0);
}

// The limit is in seconds while the timestamp is millisecond text. With a limit of 60, a timestamp
// from 90 seconds ago gives an age of 90 and true; an age exactly at the limit gives false, as
// does a future timestamp with a non-negative limit.
bool NSDateTimestamp::isMoreThanTimeToSeconds(double seconds, const foundation::Text& timestamp)
{
    // An empty text would otherwise risk being taken for a very old moment; here it counts as not
    // older than anything.
    if (timestamp.empty())
        return false;
    const double age = foundation::Date::now().timeIntervalSince1970() - foundation::doubleValueOf(timestamp.str()) / 1000;
    return age > seconds;
}

bool NSDateTimestamp::isMoreThanAMinuteWithTimestamp(const foundation::Text& timestamp) { return isMoreThan(60, timestamp); }

bool NSDateTimestamp::isMoreThanAHourWithTimestamp(const foundation::Text& timestamp) { return isMoreThan(3600, timestamp); }

bool NSDateTimestamp::isMoreEightHoursByTimestamp(const foundation::Text& timestamp) { return isMoreThan(28800, timestamp); }

bool NSDateTimestamp::isMoreThanADayWithTimestamp(const foundation::Text& timestamp) { return isMoreThan(86400, timestamp); }

bool NSDateTimestamp::isMoreThanAWeekWithTimestamp(const foundation::Text& timestamp) { return isMoreThan(604800, timestamp); }

bool NSDateTimestamp::isMoreThanAYearWithTimestamp(const foundation::Text& timestamp)
{
    return isMoreThan(31556926, timestamp);
}

// True when the millisecond value lies strictly before now; a value that reads as 0 therefore
// counts as passed.
bool NSDateTimestamp::isMoreThanTimeWithTimestamp(const foundation::Value& timestamp)
{
    return timestamp.integerValue() < foundation::integerValueOf(timestampString());
}

std::string NSDateTimestamp::stringFromDate(foundation::Date date, std::string_view withDateFormat)
{
    return formatterWithString(withDateFormat).format(date);
}

std::uint64_t NSDateTimestamp::timestampMillisecond(foundation::Date date)
{
    // Saturating and NaN-safe; a date before 1970 wraps as the unsigned reading of its value.
    return static_cast<std::uint64_t>(foundation::truncatedInteger(date.timeIntervalSince1970() * 1000));
}

std::string NSDateTimestamp::toTimestampString(foundation::Date date)
{
    // The cast back to signed undoes the unsigned wrap, so a date one second before 1970 is passed
    // on as -1000 and not as a huge positive number.
    return foundation::numberText(static_cast<long long>(timestampMillisecond(date)));
}

std::string NSDateTimestamp::stringyyyyMMddHHmmssFromDate(foundation::Date date)
{
    return formatterWithString(kFullPattern).format(date);
}

std::string NSDateTimestamp::stringMMddHHmmForDate(foundation::Date date)
{
    return formatterWithString(kShortPattern).format(date);
}

std::string NSDateTimestamp::stringyyyyMMdd(foundation::Date date)
{
    return formatterWithString("yyyy年MM月dd日").format(date);
}

std::string NSDateTimestamp::stringyyyy_MM_dd(foundation::Date date) { return formatterWithString("yyyy-MM-dd").format(date); }

std::string NSDateTimestamp::stringHHnn(foundation::Date date) { return formatterWithString("HH:mm").format(date); }

std::string NSDateTimestamp::dateToWeek(foundation::Date date)
{
    // The calendar counts weekdays from 1, so 1 picks 星期天 and 2 picks 星期一. The range check keeps
    // the subtraction below from indexing outside the seven names.
    const int weekday = deviceCalendar().components(date).weekday;
    if (weekday < 1 || weekday > 7)
        return {};
    return LumoLocalizedString::localized(kWeekdays[static_cast<std::size_t>(weekday - 1)]);
}

// Only the weekday part passes through localisation; the 年月日 part is fixed by its pattern.
std::string NSDateTimestamp::stringyyyyMMddWeek(foundation::Date date) { return stringyyyyMMdd(date) + dateToWeek(date); }

/*
 * Turns dates into calendar fields and back, finds the start of a unit and counts units between
 * dates, in the calendar's time zone. Each operation needing ICU gets a fresh calendar from
 * calendarIn, because ICU calendars are changed by use; nothing is shared between calls but the
 * zone. Date counts seconds since 1970 and ICU milliseconds, hence the factors of 1000. If ICU
 * fails to make a calendar, each method falls back to a neutral result.
 */
#include "platform/foundation/time/Calendar.h"

#include "platform/foundation/text/IcuSupport.h"

#include <unicode/gregocal.h>

#include <cmath>
#include <memory>

namespace foundation {
namespace {

std::unique_ptr<icu::GregorianCalendar> calendarIn(const TimeZone& zone)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::TimeZone* icuZone = icu_support::zone(zone.identifier());
    // An unknown zone falls back to GMT. ICU clones the zone it is given, so the shared one stays
    // untouched.
    auto calendar = std::make_unique<icu::GregorianCalendar>(
        icuZone ? *icuZone : *icu::TimeZone::getGMT(), icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status))
        return nullptr;
    // Proleptic Gregorian: no switch to the Julian calendar in 1582.
    calendar->setGregorianChange(-1e300, status);
    return calendar;
}

UCalendarDateFields fieldOf(Calendar::Unit unit)
{
    switch (unit) {
    case Calendar::Unit::Year:
        return UCAL_YEAR;
    case Calendar::Unit::Month:
        return UCAL_MONTH;
    case Calendar::Unit::Day:
        return UCAL_DATE;
    case Calendar::Unit::Hour:
        return UCAL_HOUR_OF_DAY;
    case Calendar::Unit::Minute:
        return UCAL_MINUTE;
    case Calendar::Unit::Second:
        return UCAL_SECOND;
    }
    return UCAL_SECOND;
}

UDate udate(Date date) { return date.timeIntervalSince1970() * 1000.0; }

} // namespace

Calendar::Components Calendar::components(Date date) const
{
    Components c;
    auto calendar = calendarIn(zone_);
    if (!calendar)
        return c;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(udate(date), status);
    // The extended year runs on through 0 and below, where the plain year field would restart with
    // the era.
    c.year = calendar->get(UCAL_EXTENDED_YEAR, status);
    // ICU counts months from 0, so January is 0 there and 1 in Components.
    c.month = calendar->get(UCAL_MONTH, status) + 1;
    c.day = calendar->get(UCAL_DATE, status);
    c.hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    c.minute = calendar->get(UCAL_MINUTE, status);
    c.second = calendar->get(UCAL_SECOND, status);
    c.weekday = calendar->get(UCAL_DAY_OF_WEEK, status);
    // ICU keeps milliseconds, so finer parts are lost: a quarter second reads as 250 * 1000000.
    c.nanosecond = calendar->get(UCAL_MILLISECOND, status) * 1000000;
    return c;
}

std::optional<Date> Calendar::date(const Components& c) const
{
    auto calendar = calendarIn(zone_);
    if (!calendar)
        return std::nullopt;
    // A new ICU calendar holds the current time; clearing it keeps those fields out of the result.
    calendar->clear();
    // Strict mode makes impossible fields fail in getTime, so 30 February gives nothing instead of
    // rolling into March. The weekday in the components is not consulted.
    calendar->setLenient(false);
    calendar->set(UCAL_EXTENDED_YEAR, c.year);
    calendar->set(UCAL_MONTH, c.month - 1);
    calendar->set(UCAL_DATE, c.day);
    calendar->set(UCAL_HOUR_OF_DAY, c.hour);
    calendar->set(UCAL_MINUTE, c.minute);
    calendar->set(UCAL_SECOND, c.second);
    calendar->set(UCAL_MILLISECOND, c.nanosecond / 1000000);
    UErrorCode status = U_ZERO_ERROR;
    UDate time = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return Date(time / 1000.0);
}

Date Calendar::startOf(Unit unit, Date date) const
{
    auto calendar = calendarIn(zone_);
    if (!calendar)
        return date;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(udate(date), status);
    // Clear every field below the unit, smallest last so the day survives month changes.
    calendar->set(UCAL_MILLISECOND, 0);
    if (unit != Unit::Second)
        calendar->set(UCAL_SECOND, 0);
    if (unit == Unit::Hour || unit == Unit::Day || unit == Unit::Month || unit == Unit::Year)
        calendar->set(UCAL_MINUTE, 0);
    if (unit == Unit::Day || unit == Unit::Month || unit == Unit::Year)
        calendar->set(UCAL_HOUR_OF_DAY, 0);
    if (unit == Unit::Month || unit == Unit::Year)
        calendar->set(UCAL_DATE, 1);
    if (unit == Unit::Year)
        calendar->set(UCAL_MONTH, 0);
    UDate time = calendar->getTime(status);
    return U_SUCCESS(status) ? Date(time / 1000.0) : date;
}

// Counts unit boundaries crossed, not elapsed time: from 23:59 to 00:01 the next day is 1 day. The
// result is negative when `to` lies in an earlier unit.
long long Calendar::difference(Unit unit, Date from, Date to) const
{
    Date start = startOf(unit, from);
    Date end = startOf(unit, to);
    // Seconds are subtracted directly, since ICU's 32-bit count would run out after about 68
    // years.
    if (unit == Unit::Second)
        return static_cast<long long>(std::llround(end.timeIntervalSince(start)));
    auto calendar = calendarIn(zone_);
    if (!calendar)
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(udate(start), status);
    // ICU steps through calendar fields, so a day of 23 or 25 hours at a clock change still counts
    // as one.
    long long units = calendar->fieldDifference(udate(end), fieldOf(unit), status);
    return U_SUCCESS(status) ? units : 0;
}

int Calendar::daysInMonth(int year, int month) const
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// 2000 is a leap year through the 400 rule; 1900 is not.
bool Calendar::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

} // namespace foundation

#pragma once

// The Gregorian calendar in a time zone: the components of a date, the start of the unit
// (day, month, ...) that contains a date, and the whole units between two unit starts.
#include "platform/foundation/time/Date.h"
#include "platform/foundation/time/TimeZone.h"

#include <optional>

namespace foundation {

class Calendar {
public:
    enum class Unit { Year, Month, Day, Hour, Minute, Second };

    struct Components {
        int year = 0;
        int month = 0; // 1-12
        int day = 0; // 1-31
        int hour = 0;
        int minute = 0;
        int second = 0;
        int weekday = 0; // 1 = Sunday ... 7 = Saturday
        int nanosecond = 0;
    };

    explicit Calendar(TimeZone zone = TimeZone::device()) : zone_(std::move(zone)) {}

    const TimeZone& timeZone() const { return zone_; }
    Components components(Date date) const;
    // The date of the components' year, month, day, hour, minute and second; nothing when invalid.
    std::optional<Date> date(const Components& components) const;
    Date startOf(Unit unit, Date date) const;
    // Whole units from the start of the unit containing `from` to that containing `to`
    // (negative when `to` is earlier). Days from 23:59 to 00:01 of the next day is 1.
    long long difference(Unit unit, Date from, Date to) const;
    int daysInMonth(int year, int month) const;
    static bool isLeapYear(int year);

private:
    TimeZone zone_;
};

} // namespace foundation

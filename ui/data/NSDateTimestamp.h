#pragma once

// Dates of the service's millisecond timestamps: conversion, fixed-pattern texts in the device
// zone, weekday names, day and month arithmetic and age tests. Timestamps given as values are
// read by their numeric reading, so a number and its decimal text are the same and an empty or
// missing value reads as 0. "Now" is the process clock, so tests run on virtual time.
//
// Formatters are kept per thread, pattern and zone (never one formatter shared between threads),
// so every operation may run on any thread.
#include "platform/foundation/time/Calendar.h"
#include "platform/foundation/time/Date.h"
#include "platform/foundation/time/DateFormatter.h"
#include "platform/foundation/time/TimeZone.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class NSDateTimestamp {
public:
    // The formatter of the pattern in the zone (the device zone unless given), made on first
    // use on this thread and kept.
    static const foundation::DateFormatter& formatterWithString(std::string_view pattern);
    static const foundation::DateFormatter& formatterWithString(std::string_view pattern, const foundation::TimeZone& zone);

    // --- Class operations ---

    // The date that many seconds after 1970.
    static foundation::Date toDate(double seconds);
    // Milliseconds as "yyyy-MM-dd HH:mm:ss" and as "MM/dd HH:mm".
    static std::string stringyyyyMMddHHmmssFromDateByTimestamp(double milliseconds);
    static std::string stringMMddHHmmFromDateByTimestamp(double milliseconds);
    // The date of a millisecond value, shifted as getNowDateFromatAnDate shifts it.
    static foundation::Date timestampToDateFrom(const foundation::Value& timestamp);
    // The date moved by the device zone's offset from UTC at that date: its UTC reading shows
    // the local wall-clock time.
    static foundation::Date getNowDateFromatAnDate(foundation::Date date);
    // Now in milliseconds (fraction dropped), and as decimal text.
    static std::uint64_t timestampMillisecond();
    static std::string timestampString();
    // A "yyyy-MM-dd HH:mm:ss" text in the device zone; nothing when it does not parse.
    static std::optional<foundation::Date> dateyyyyMMddHHmmssFromString(std::string_view text);
    // Now plus or minus 86400 seconds.
    static foundation::Date nextDay();
    static foundation::Date lastDay();
    // Now plus the length of the current month of the device calendar (31, 30, 29 or 28 days).
    static foundation::Date nextMonth();
    // Whole units from the start of the unit holding `startTime` to that holding `endDate`,
    // in the device calendar; nothing when either date is missing.
    static std::optional<long long> compareTimestampWithStartTime(std::optional<foundation::Date> startTime,
        std::optional<foundation::Date> endDate, foundation::Calendar::Unit components);
    // Seconds and calendar days between two dates (0 when either is missing).
    static long long getSeconsFrom(std::optional<foundation::Date> from, std::optional<foundation::Date> to);
    static long long getDaysFrom(std::optional<foundation::Date> from, std::optional<foundation::Date> to);
    // YES when the millisecond text lies more than `seconds` in the past (strictly); NO for
    // an empty or missing text.
    static bool isMoreThanTimeToSeconds(double seconds, const foundation::Text& timestamp);
    static bool isMoreThanAMinuteWithTimestamp(const foundation::Text& timestamp);
    static bool isMoreThanAHourWithTimestamp(const foundation::Text& timestamp);
    static bool isMoreEightHoursByTimestamp(const foundation::Text& timestamp);
    static bool isMoreThanADayWithTimestamp(const foundation::Text& timestamp);
    static bool isMoreThanAWeekWithTimestamp(const foundation::Text& timestamp);
    static bool isMoreThanAYearWithTimestamp(const foundation::Text& timestamp);
    // YES when the millisecond value lies before now.
    static bool isMoreThanTimeWithTimestamp(const foundation::Value& timestamp);
    // The date in the pattern, device zone.
    static std::string stringFromDate(foundation::Date date, std::string_view withDateFormat);

    // --- Operations on a date ---

    static std::uint64_t timestampMillisecond(foundation::Date date);
    static std::string toTimestampString(foundation::Date date);
    static std::string stringyyyyMMddHHmmssFromDate(foundation::Date date); // "yyyy-MM-dd HH:mm:ss"
    static std::string stringMMddHHmmForDate(foundation::Date date);        // "MM/dd HH:mm"
    static std::string stringyyyyMMdd(foundation::Date date);               // "yyyy年MM月dd日"
    static std::string stringyyyy_MM_dd(foundation::Date date);             // "yyyy-MM-dd"
    static std::string stringHHnn(foundation::Date date);                   // "HH:mm"
    // "星期天" for Sunday, "星期一" to "星期六" for the other days (device zone).
    static std::string dateToWeek(foundation::Date date);
    // stringyyyyMMdd followed by dateToWeek: 2016年05月08日星期天.
    static std::string stringyyyyMMddWeek(foundation::Date date);
};

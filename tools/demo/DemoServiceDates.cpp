/*
 * Finds date marks in a text and turns them into values reckoned from a given clock, in integer
 * arithmetic at a fixed zone offset. fill and fault walk the text the same way: markAt cuts a mark
 * out and moment works out its expression. fill then prints the moment and puts it in the mark's
 * place, while fault stops at the first expression moment refuses. The functions share no changing
 * state, so they need no order of calls.
 */
#include "tools/demo/DemoServiceDates.h"

#include <array>
#include <chrono>
#include <cmath>

namespace DemoServiceDates {
namespace {

// A constant offset is enough, as this zone keeps no daylight saving time.
constexpr long long kZoneSeconds = 8 * 3600;
constexpr long long kDaySeconds = 24 * 3600;
constexpr std::string_view kOpen = "{{";
constexpr std::string_view kClose = "}}";

enum class Kind { Time, Date, Weekday, Year };

// begin and end are offsets into the searched text; expression is a view of that same text, so it
// must be read before the text is changed.
struct Mark {
    Kind kind;
    std::size_t begin = 0; // the first "{"
    std::size_t end = 0;   // past the last "}"
    std::string_view expression;
};

// The date mark that starts at `at` ("{{"), or nothing when none does (another mark, such as
// the service's address, or plain text).
std::optional<Mark> markAt(std::string_view text, std::size_t at)
{
    // The colon belongs to the name, and no name is the start of another, so their order does not
    // matter.
    static constexpr std::array<std::pair<std::string_view, Kind>, 4> kKinds = {{
        {"time:", Kind::Time}, {"date:", Kind::Date}, {"weekday:", Kind::Weekday}, {"year:", Kind::Year}}};
    const std::string_view rest = text.substr(at + kOpen.size());
    for (const auto& [name, kind] : kKinds) {
        if (!rest.starts_with(name))
            continue;
        const auto close = rest.find(kClose);
        if (close == std::string_view::npos)
            return std::nullopt;
        // A mark must close on its own line; otherwise an unclosed one would run on to the "}}" of
        // a later mark.
        const auto newline = rest.find('\n');
        if (newline != std::string_view::npos && newline < close)
            return std::nullopt;
        Mark mark{kind};
        mark.begin = at;
        // close counts from after the "{{". For "{{date:-1d}}" at 0 it is 8, so end is 0 + 2 + 8 +
        // 2 = 12 and the expression is the 3 characters from 5, "-1d".
        mark.end = at + kOpen.size() + close + kClose.size();
        mark.expression = rest.substr(name.size(), close - name.size());
        return mark;
    }
    return std::nullopt;
}

// The day of a moment in China's zone: its year, month (1-12), day of the month and weekday
// (0 for Sunday).
struct Day {
    int year;
    unsigned month;
    unsigned day;
    unsigned weekday;
};

// Calendar arithmetic only: the service answers on its own threads while the client formats dates
// on the main thread, and the C library's time functions share one time-zone state under a lock
// of their own.
Day chinaDay(long long milliseconds)
{
    // Division cuts towards zero, so a negative remainder takes one second more: -1 ms becomes
    // second -1, not 0. The zone is added here so that the UTC calendar below yields China's day:
    // 57600000 ms (16:00 UTC) becomes second 86400, which is 2 January 1970.
    const long long seconds = milliseconds / 1000 - (milliseconds % 1000 < 0 ? 1 : 0) + kZoneSeconds;
    const std::chrono::sys_days days{std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds{std::chrono::seconds{seconds}})};
    const std::chrono::year_month_day date{days};
    return {static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        std::chrono::weekday{days}.c_encoding()};
}

std::string text(Kind kind, long long milliseconds)
{
    // Starts with Sunday, to match the weekday number from chinaDay.
    static constexpr std::array<const char*, 7> kWeekdays = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
    const Day parts = chinaDay(milliseconds);
    switch (kind) {
    case Kind::Time:
        return std::to_string(milliseconds);
    case Kind::Date:
        return std::to_string(parts.month) + "月" + std::to_string(parts.day) + "日";
    case Kind::Weekday:
        return kWeekdays[parts.weekday];
    case Kind::Year:
        return std::to_string(parts.year);
    }
    return {};
}

// Compares plain characters, so bytes of UTF-8 text, which may be negative as char, are simply no
// digits.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

// Reads from left to right: signed offsets first, summed into days and seconds, then perhaps a
// time of day. `why` may be null and is written only on failure.
std::optional<long long> moment(std::string_view expression, double now, std::string* why)
{
    auto fail = [why](std::string reason) -> std::optional<long long> {
        if (why)
            *why = std::move(reason);
        return std::nullopt;
    };
    const auto nowMilliseconds = static_cast<long long>(std::floor(now * 1000));
    if (expression == "now")
        return nowMilliseconds;
    if (expression.empty())
        return fail("no offset (\"now\", \"-3d\", \"-1d 09:30\")");

    long long days = 0;
    long long seconds = 0;
    std::size_t at = 0;
    while (at < expression.size() && (expression[at] == '+' || expression[at] == '-')) {
        const bool ahead = expression[at] == '+';
        const std::size_t digits = ++at;
        while (at < expression.size() && isDigit(expression[at]))
            ++at;
        // Six digits at most keep std::stoll and the products below far from overflow.
        if (at == digits || at - digits > 6)
            return fail("an offset needs a number after its sign");
        // Must come before the unit is read, or the switch would index past the end.
        if (at == expression.size())
            return fail("an offset needs its unit (d, h or m)");
        long long amount = std::stoll(std::string(expression.substr(digits, at - digits)));
        amount = ahead ? amount : -amount;
        switch (expression[at++]) {
        case 'd': days += amount; break;
        case 'h': seconds += amount * 3600; break;
        case 'm': seconds += amount * 60; break;
        default: return fail(std::string("unknown unit ") + expression[at - 1]);
        }
    }
    if (at == 0)
        return fail("an offset starts with + or -");
    if (at == expression.size())
        return nowMilliseconds + (days * kDaySeconds + seconds) * 1000;

    // A time of day: " HH:MM" on the day the offsets in days name.
    const std::string_view clock = expression.substr(at);
    // The length is tested first, so the indexes that follow are in range.
    if (clock.size() != 6 || clock[0] != ' ' || !isDigit(clock[1]) || !isDigit(clock[2]) || clock[3] != ':'
        || !isDigit(clock[4]) || !isDigit(clock[5]))
        return fail("a time of day is written \" HH:MM\"");
    if (seconds != 0)
        return fail("a time of day follows offsets in days only");
    const int hours = (clock[1] - '0') * 10 + (clock[2] - '0');
    const int minutes = (clock[4] - '0') * 10 + (clock[5] - '0');
    if (hours > 23 || minutes > 59)
        return fail("no such time of day");
    const long long local = nowMilliseconds / 1000 + kZoneSeconds;
    // The double remainder stays within 0 to 86399 even before 1970. With now = 100000 and "-1d
    // 09:30", local is 128800 and dayStart 86400; then 86400 - 86400 + 34200 - 28800 = 5400 s,
    // which is 09:30 in China on 1 January.
    const long long dayStart = local - ((local % kDaySeconds) + kDaySeconds) % kDaySeconds;
    return (dayStart + days * kDaySeconds + hours * 3600 + minutes * 60 - kZoneSeconds) * 1000;
}

std::string fill(std::string body, double now)
{
    // Going on just one character further finds the mark in "{{{date:now}}", which starts at the
    // second brace.
    for (auto at = body.find(kOpen); at != std::string::npos; at = body.find(kOpen, at + 1)) {
        const auto mark = markAt(body, at);
        if (!mark)
            continue;
        const auto when = moment(mark->expression, now);
        if (!when)
            continue;
        std::size_t begin = mark->begin;
        std::size_t end = mark->end;
        // A time in quotes is a number: the quotes go.
        if (mark->kind == Kind::Time && begin > 0 && body[begin - 1] == '"' && end < body.size() && body[end] == '"') {
            --begin;
            ++end;
        }
        const std::string filled = text(mark->kind, *when);
        body.replace(begin, end - begin, filled);
        // With the loop's + 1 the search resumes right after the filled text.
        at = begin + filled.size() - 1;
    }
    return body;
}

std::optional<std::string> fault(std::string_view text)
{
    for (auto at = text.find(kOpen); at != std::string_view::npos; at = text.find(kOpen, at + 1)) {
        const auto mark = markAt(text, at);
        if (!mark)
            continue;
        std::string why;
        // Whether an expression can be read does not depend on the clock, so 0 serves.
        if (!moment(mark->expression, 0, &why))
            return std::string(text.substr(mark->begin, mark->end - mark->begin)) + ": " + why;
    }
    return std::nullopt;
}

} // namespace DemoServiceDates

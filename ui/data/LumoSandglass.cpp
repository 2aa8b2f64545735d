/*
 * Turns millisecond timestamps and second counts into display text. Pattern formatting divides
 * milliseconds by 1000 and goes through one helper that fixes the China zone and borrows a
 * formatter from NSDateTimestamp. The relative text and the time left both start from the same
 * clock reading function and a subtraction that cannot overflow. No mutable state is kept here.
 */
#include "ui/data/LumoSandglass.h"

#include "ui/data/NSDateTimestamp.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/time/Date.h"
#include "platform/foundation/time/TimeZone.h"

#include <limits>

namespace {

struct Unit {
    const char* name;
    long long divisor;
};

// a - b, held at the ends of the range instead of overflowing.
long long saturatingDifference(long long a, long long b)
{
    // Overflow needs operands of opposite sign, so the sign of b alone tells which end was passed:
    // subtracting a negative b can only run over the top.
    long long result = 0;
    if (!__builtin_sub_overflow(a, b, &result))
        return result;
    return b < 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
}

std::string formatInChina(long long seconds, std::string_view pattern)
{
    // Looked up once, on first use. The result is dereferenced unchecked, so the zone name must be
    // one the platform can resolve.
    static const foundation::TimeZone china = *foundation::TimeZone::named(LumoSandglass::kTimeZone);
    return NSDateTimestamp::formatterWithString(pattern, china).format(foundation::Date(static_cast<double>(seconds)));
}

} // namespace

std::int64_t LumoSandglass::timestamp() { return foundation::Date::now().milliseconds(); }

std::string LumoSandglass::dataWithTimestamp(const foundation::Value& timestamp, std::string_view format)
{
    return formatInChina(timestamp.integerValue() / 1000, format);
}

std::string LumoSandglass::dataWithTimestamp(const foundation::Value& timestamp)
{
    return dataWithTimestamp(timestamp, kDefaultFormat);
}

std::string LumoSandglass::dataWithTime(const foundation::Value& time, std::string_view format)
{
    return dataWithTimestamp(time, format);
}

std::string LumoSandglass::dataWithFormat(std::string_view format) { return formatInChina(timestamp() / 1000, format); }

std::string LumoSandglass::passedTimeWithTimestamp(const foundation::Value& timestamp)
{
    // Each divisor is how many of that unit make one of the next. The last is larger than any year
    // count reachable from a 64-bit millisecond difference, so the loop ends there at the latest.
    static constexpr Unit kUnits[] = {
        {"秒", 60}, {"分钟", 60}, {"小时", 24}, {"天", 30}, {"个月", 12}, {"年", 1000000000}};

    if (timestamp.integerValue() == 0)
        return {};
    const long long elapsed = saturatingDifference(LumoSandglass::timestamp(), timestamp.integerValue());
    long long n = elapsed / 1000;
    // The past reads "前" down to the current millisecond: a moment less than a second ago is
    // 0秒前, never 0秒后 (which would put it in the future).
    const bool past = elapsed >= 0;
    // Negating cannot overflow, because the division by 1000 has already moved n away from the
    // minimum.
    if (!past)
        n = -n;
    const std::string suffix = LumoLocalizedString::localized(past ? "前" : "后");
    // For 90 seconds, 90 / 60 is 1, so n becomes 1 and the loop moves to minutes; 1 / 60 is 0,
    // which gives 1分钟.
    for (const Unit& unit : kUnits) {
        if (n / unit.divisor < 1)
            return std::to_string(n) + LumoLocalizedString::localized(unit.name) + suffix;
        n /= unit.divisor;
    }
    return {};
}

long long LumoSandglass::someTimeLeftWithTimestamp(const foundation::Value& timestamp)
{
    // Without this check a missing moment would read as 0 and give a huge negative count.
    if (timestamp.isEmptyValue())
        return 0;
    return saturatingDifference(timestamp.integerValue(), LumoSandglass::timestamp()) / 1000;
}

std::string LumoSandglass::timeStringWithSeconds(const foundation::Value& seconds)
{
    static constexpr Unit kParts[] = {{"时", 3600}, {"分", 60}, {"秒", 1}};

    long long s = seconds.integerValue();
    std::string text;
    // 3725 gives 1 hour and leaves 125, then 2 minutes and leaves 5. A negative input never yields
    // a positive quotient, so the text stays empty.
    for (const Unit& part : kParts) {
        const long long q = s / part.divisor;
        if (q > 0) {
            text += std::to_string(q) + LumoLocalizedString::localized(part.name);
            s -= q * part.divisor;
        }
    }
    return text;
}

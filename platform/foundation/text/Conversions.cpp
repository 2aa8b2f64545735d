/*
 * Converts text to numbers and booleans leniently, and numbers back to text. The parsers skip
 * leading white space, read the longest leading number and ignore what follows; text without a
 * number gives 0. Values beyond an integer type are clamped to its limits. scanNumber() finds the
 * extent of a decimal number for both doubleValueOf() and isNumberText(), but only the latter
 * rejects trailing characters.
 */
#include "platform/foundation/text/Conversions.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace foundation {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipSpace(std::string_view text, std::size_t i = 0)
{
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return i;
}

// The extent of a leading decimal number at `start`: [sign] digits [. digits] [e [sign] digits].
// Returns the end; start when there is no number. `integral` tells whether it has no fraction
// or exponent.
std::size_t scanNumber(std::string_view text, std::size_t start, bool* integral = nullptr)
{
    std::size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    bool whole = true;
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        std::size_t fraction = 0;
        while (j < text.size() && isDigit(text[j]))
            ++j, ++fraction;
        // A digit on either side of the point is enough: "5." and ".5" are numbers, "." and "-."
        // are not.
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
            whole = false;
        }
    }
    if (digits == 0)
        return start;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // The exponent is taken only if it has a digit; in "1e+" the number ends after the 1.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
            whole = false;
        }
    }
    if (integral)
        *integral = whole;
    return i;
}

} // namespace

long long integerValueOf(std::string_view text)
{
    std::size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    unsigned long long magnitude = 0;
    // The negative range reaches one further than the positive, so the magnitude is gathered
    // unsigned against a limit that depends on the sign.
    const unsigned long long limit = negative ? static_cast<unsigned long long>(LLONG_MAX) + 1 : LLONG_MAX;
    bool overflow = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        unsigned digit = static_cast<unsigned>(text[i] - '0');
        // Tests before multiplying, so magnitude never wraps. With magnitude 922337203685477580
        // and digit 8, the positive limit allows only 922337203685477579 and overflows, while the
        // negative one allows 922337203685477580 and passes.
        if (magnitude > (limit - digit) / 10) {
            overflow = true;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (overflow)
        return negative ? LLONG_MIN : LLONG_MAX;
    // At the limit the magnitude does not fit a long long, so it cannot be converted and negated.
    if (negative)
        return magnitude == limit ? LLONG_MIN : -static_cast<long long>(magnitude);
    return static_cast<long long>(magnitude);
}

int intValueOf(std::string_view text)
{
    // Clamped twice: first to long long, then to int, so "3000000000" gives 2147483647 instead of
    // wrapping.
    long long value = integerValueOf(text);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

double doubleValueOf(std::string_view text)
{
    std::size_t start = skipSpace(text);
    std::size_t end = scanNumber(text, start);
    if (end == start)
        return 0.0;
    // from_chars accepts no leading plus, so the sign is taken off here and applied at the end.
    bool negative = text[start] == '-';
    if (text[start] == '+' || text[start] == '-')
        ++start;
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, value);
    if (ec == std::errc::result_out_of_range) {
        // Beyond a double: infinity, or 0 for a magnitude below the smallest one.
        std::size_t e = text.substr(0, end).find_first_of("eE", start);
        bool tiny = (e != std::string_view::npos && text[e + 1] == '-') || text[start] == '0' || text[start] == '.';
        value = tiny ? 0.0 : HUGE_VAL;
    }
    (void)ptr;
    return negative ? -value : value;
}

bool boolValueOf(std::string_view text)
{
    std::size_t i = skipSpace(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Leading zeros decide nothing: "007" is true by its 7, "000" runs out and is false, and "0.5"
    // is false because it stops at the point.
    while (i < text.size() && text[i] == '0')
        ++i;
    if (i >= text.size())
        return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

bool isNumberText(std::string_view text)
{
    std::size_t start = skipSpace(text);
    std::size_t end = scanNumber(text, start);
    // White space may surround the number, but nothing else: "12 " passes, while "12x" stops at
    // index 2 of 3.
    return end > start && skipSpace(text, end) == text.size();
}

std::string numberText(long long value) { return std::to_string(value); }

std::string numberText(unsigned long long value) { return std::to_string(value); }

std::string numberText(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    // Whole values print without a fraction or exponent: 3.0 gives "3". The bound also keeps the
    // cast within long long.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // which fits in 32 characters.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return std::string(buffer, end);
}

long long truncatedInteger(double value)
{
    if (std::isnan(value))
        return 0;
    // This literal rounds to 2^63 as a double, one above LLONG_MAX. Casting a value outside the
    // range is undefined, so both ends are caught first.
    if (value >= 9223372036854775807.0)
        return LLONG_MAX;
    if (value <= -9223372036854775808.0)
        return LLONG_MIN;
    return static_cast<long long>(value);
}

} // namespace foundation

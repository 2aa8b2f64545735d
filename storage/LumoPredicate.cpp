/*
 * Turns a printf-like format into SQL text with "?" parameters and a matching list of values.
 * setFormat walks the format from left to right and hands each quoted stretch to appendQuoted;
 * both advance the same argument cursor, so arguments are used up in placeholder order inside and
 * outside quotes. Bare placeholders get their value from valueOf, quoted ones their text from
 * textOf. Problems are not thrown but recorded in refusal_, which has to be checked before the
 * condition is run.
 */
#include "storage/LumoPredicate.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace {

using Argument = LumoPredicate::Argument;

enum class Conversion { Object, Integer, Real, CString, Unknown };

// Reads a placeholder after its "%": optional length letters, then the conversion letter.
// Returns the conversion and advances `i` past it.
Conversion readConversion(std::string_view format, std::size_t& i)
{
    // Length letters carry no meaning here, since Argument already holds integers in 64 bits: "%d"
    // and "%lld" read the same.
    while (i < format.size() && (format[i] == 'l' || format[i] == 'q' || format[i] == 'z' || format[i] == 'h'))
        ++i;
    // The format ended after "%" or its length letters, as in "a = %l".
    if (i >= format.size())
        return Conversion::Unknown;
    switch (format[i++]) {
    case '@':
        return Conversion::Object;
    case 'd': case 'i': case 'u': case 'D': case 'U':
        return Conversion::Integer;
    case 'f': case 'g': case 'e':
        return Conversion::Real;
    case 's':
        return Conversion::CString;
    default:
        return Conversion::Unknown;
    }
}

std::string shortestText(double value)
{
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room. to_chars writes no terminator, hence the length taken from result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The integer an integer placeholder binds: an integer as it is, a real truncated toward zero;
// nothing for a real that has no such integer (NaN, infinite, beyond the 64-bit range).
std::optional<std::int64_t> integerOf(const Argument& argument)
{
    switch (argument.kind()) {
    case Argument::Kind::Integer:
        return argument.integer();
    case Argument::Kind::Real: {
        const double value = argument.real();
        // -2^63 <= value < 2^63; NaN fails both comparisons.
        if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
            return std::nullopt;
        // The range is checked first because converting a double outside it is undefined
        // behaviour. Here -2.9 becomes -2.
        return static_cast<std::int64_t>(value);
    }
    default:
        // Text is not parsed: "%d" given the text "42" yields 0, as does an absent argument.
        return 0;
    }
}

double realOf(const Argument& argument)
{
    switch (argument.kind()) {
    case Argument::Kind::Real:
        return argument.real();
    case Argument::Kind::Integer:
        return static_cast<double>(argument.integer());
    default:
        return 0;
    }
}

// The text the placeholder would have written; nothing when an integer placeholder has none.
std::optional<std::string> textOf(const Argument& argument, Conversion conversion)
{
    if (conversion == Conversion::Integer) {
        const auto integer = integerOf(argument);
        return integer ? std::optional(std::to_string(*integer)) : std::nullopt;
    }
    if (conversion == Conversion::Real) {
        char buffer[64];
        // %g and %e are written in the %f form too, with six decimals: 2.5 becomes "2.500000".
        std::snprintf(buffer, sizeof buffer, "%f", realOf(argument));
        return buffer;
    }
    // Object and CString both follow the kind of the argument, not the letter, so "%s" accepts a
    // number.
    switch (argument.kind()) {
    case Argument::Kind::None:
        // Inside quotes an absent argument becomes this text, while a bare placeholder binds SQL
        // NULL through valueOf.
        return "(null)";
    case Argument::Kind::Text:
        return argument.text();
    case Argument::Kind::Integer:
        return std::to_string(argument.integer());
    case Argument::Kind::Real:
        return shortestText(argument.real());
    }
    return std::string();
}

// The value a bare placeholder binds; nothing when an integer placeholder has none.
std::optional<storage::SqlValue> valueOf(const Argument& argument, Conversion conversion)
{
    if (conversion == Conversion::Integer) {
        const auto integer = integerOf(argument);
        return integer ? std::optional<storage::SqlValue>(*integer) : std::nullopt;
    }
    // An integer argument is widened, so "%f" given 3 binds the real 3.0.
    if (conversion == Conversion::Real)
        return realOf(argument);
    switch (argument.kind()) {
    case Argument::Kind::None:
        return std::monostate{};
    case Argument::Kind::Text:
        return argument.text();
    case Argument::Kind::Integer:
        return argument.integer();
    case Argument::Kind::Real:
        return argument.real();
    }
    return std::monostate{};
}

std::string outOfRange(const Argument& argument)
{
    // Reads the real directly because integerOf gives nothing only for that kind.
    return "integer argument out of range: " + shortestText(argument.real());
}

// The closing quote of a quoted text whose body starts at `from` ('' inside is a quote);
// npos when the text is left open.
std::size_t closingQuote(std::string_view format, std::size_t from)
{
    for (std::size_t i = from; i < format.size(); ++i) {
        if (format[i] != '\'')
            continue;
        // Steps over the second quote of a pair. In 'it''s' with the body starting at 1, the pair
        // at 3 and 4 is passed and 6 is returned.
        if (i + 1 < format.size() && format[i + 1] == '\'')
            ++i;
        else
            return i;
    }
    return std::string_view::npos;
}

void appendEscaped(std::string& out, const std::string& text)
{
    // Doubles each quote so the text can stand in a SQL literal: it's becomes it''s.
    for (const char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
}

} // namespace

LumoPredicate LumoPredicate::predicateWithString(std::string condition, std::string orderBy)
{
    // The condition is taken as it stands: "%" is not interpreted and no values are attached, so a
    // "?" in it would have nothing bound.
    LumoPredicate predicate;
    predicate.predicateFormat_ = std::move(condition);
    predicate.sortString_ = std::move(orderBy);
    return predicate;
}

LumoPredicate LumoPredicate::predicateWithPropertyName(std::vector<std::string> names)
{
    LumoPredicate predicate;
    predicate.propertyNameArray_ = std::move(names);
    return predicate;
}

void LumoPredicate::setFormat(std::string_view format, std::initializer_list<Argument> arguments)
{
    // Clears what an earlier format left but not sortString_, which initWithOrderBy sets before
    // calling this.
    predicateFormat_.clear();
    arguments_.clear();
    refusal_.clear();
    auto next = arguments.begin();
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '\'') {
            const std::size_t close = closingQuote(format, i + 1);
            if (close == std::string_view::npos) {
                refusal_ = "a quoted text is not closed";
                // The rest is copied with its placeholders unexpanded; the refusal marks the
                // condition as not to be run.
                predicateFormat_.append(format.substr(i));
                return;
            }
            // Passes the body without its quotes. The cursor goes by reference, so the next bare
            // placeholder continues after the arguments used inside.
            appendQuoted(format.substr(i + 1, close - i - 1), next, arguments.end());
            i = close + 1;
            continue;
        }
        if (c != '%') {
            predicateFormat_ += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            predicateFormat_ += '%';
            i += 2;
            continue;
        }
        // Remembers where the "%" stands, so a placeholder that cannot be filled is copied back
        // whole.
        const std::size_t start = i++;
        const Conversion conversion = readConversion(format, i);
        // No argument is consumed in this case. With the single argument 7, "a = %d AND b = %d"
        // becomes "a = ? AND b = %d".
        if (conversion == Conversion::Unknown || next == arguments.end()) {
            predicateFormat_.append(format.substr(start, i - start));
            continue;
        }
        const Argument& argument = *next++;
        auto value = valueOf(argument, conversion);
        if (!value) {
            refusal_ = outOfRange(argument);
            // NULL takes the place of the refused value, so the "?" and the values still pair up
            // one to one.
            value = std::monostate{};
        }
        predicateFormat_ += '?';
        arguments_.push_back(std::move(*value));
    }
}

void LumoPredicate::appendQuoted(std::string_view body, const Argument*& next, const Argument* end)
{
    // The text the quoted literal reads as, with the values written in.
    std::string text;
    // Tracked apart from the text because a value may be empty: '%@' given "" must still become a
    // parameter.
    bool holdsValue = false;
    std::size_t i = 0;
    while (i < body.size()) {
        const char c = body[i];
        if (c == '\'') { // a doubled quote
            text += c;
            i += 2;
            continue;
        }
        if (c != '%') {
            text += c;
            ++i;
            continue;
        }
        if (i + 1 < body.size() && body[i + 1] == '%') {
            text += '%';
            i += 2;
            continue;
        }
        const std::size_t start = i++;
        const Conversion conversion = readConversion(body, i);
        if (conversion == Conversion::Unknown || next == end) {
            text.append(body.substr(start, i - start));
            continue;
        }
        const Argument& argument = *next++;
        holdsValue = true;
        if (const auto written = textOf(argument, conversion))
            text += *written;
        else
            refusal_ = outOfRange(argument);
    }
    // One parameter stands for the whole literal however many placeholders it has: '%d-%d' with 3
    // and 4 gives a single "?" bound to "3-4".
    if (holdsValue) {
        predicateFormat_ += '?';
        arguments_.push_back(std::move(text));
        return;
    }
    predicateFormat_ += '\'';
    // The loop reduced doubled quotes to single ones, so they are doubled again here. "%%" stays
    // reduced: '100%%' is written as '100%'.
    appendEscaped(predicateFormat_, text);
    predicateFormat_ += '\'';
}

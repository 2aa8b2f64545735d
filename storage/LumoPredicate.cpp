#include "storage/LumoPredicate.h"

#include <charconv>
#include <cstdio>

namespace {

using Argument = LumoPredicate::Argument;

enum class Conversion { Object, Integer, Real, CString, Unknown };

// Reads a placeholder after its "%": optional length letters, then the conversion letter.
// Returns the conversion and advances `i` past it.
Conversion readConversion(std::string_view format, std::size_t& i)
{
    while (i < format.size() && (format[i] == 'l' || format[i] == 'q' || format[i] == 'z' || format[i] == 'h'))
        ++i;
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
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::int64_t integerOf(const Argument& argument)
{
    switch (argument.kind()) {
    case Argument::Kind::Integer:
        return argument.integer();
    case Argument::Kind::Real:
        return static_cast<std::int64_t>(argument.real());
    default:
        return 0;
    }
}

double realOf(const Argument& argument)
{
    return argument.kind() == Argument::Kind::Real ? argument.real() : static_cast<double>(integerOf(argument));
}

// The text the placeholder would have written.
std::string textOf(const Argument& argument, Conversion conversion)
{
    if (conversion == Conversion::Integer)
        return std::to_string(integerOf(argument));
    if (conversion == Conversion::Real) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%f", realOf(argument));
        return buffer;
    }
    switch (argument.kind()) {
    case Argument::Kind::None:
        return "(null)";
    case Argument::Kind::Text:
        return argument.text();
    case Argument::Kind::Integer:
        return std::to_string(argument.integer());
    case Argument::Kind::Real:
        return shortestText(argument.real());
    }
    return {};
}

// The value a bare placeholder binds.
storage::SqlValue valueOf(const Argument& argument, Conversion conversion)
{
    if (conversion == Conversion::Integer)
        return integerOf(argument);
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

void appendEscaped(std::string& out, const std::string& text)
{
    for (const char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
}

} // namespace

LumoPredicate LumoPredicate::predicateWithString(std::string condition, std::string orderBy)
{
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
    predicateFormat_.clear();
    arguments_.clear();
    auto next = arguments.begin();
    bool inQuote = false;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '\'') {
            inQuote = !inQuote;
            predicateFormat_ += c;
            ++i;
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
        const std::size_t start = i++;
        const Conversion conversion = readConversion(format, i);
        if (conversion == Conversion::Unknown || next == arguments.end()) {
            predicateFormat_.append(format.substr(start, i - start));
            continue;
        }
        const Argument& argument = *next++;
        if (!inQuote) {
            predicateFormat_ += '?';
            arguments_.push_back(valueOf(argument, conversion));
            continue;
        }
        // A quoted text that is exactly the placeholder becomes one text parameter.
        const bool wholeText = !predicateFormat_.empty() && predicateFormat_.back() == '\'' &&
            start > 0 && format[start - 1] == '\'' && (start < 2 || format[start - 2] != '\'') &&
            i < format.size() && format[i] == '\'' &&
            (i + 1 >= format.size() || format[i + 1] != '\'');
        if (wholeText) {
            predicateFormat_.back() = '?';
            arguments_.push_back(textOf(argument, conversion));
            inQuote = false;
            ++i; // the closing quote
            continue;
        }
        appendEscaped(predicateFormat_, textOf(argument, conversion));
    }
}

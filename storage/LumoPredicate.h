#pragma once

// The condition and ordering of an object-store statement.
//
// A format such as "userId = '%@'" keeps its meaning, but its values never become part of the SQL:
// each placeholder turns into a "?" parameter with the value bound to it ("userId = ?" with "7").
// A bare placeholder binds the value itself. A quoted text holding placeholders becomes one text
// parameter, the text the quoted literal would have read with the values written in: '%@' binds
// the value's text, "name LIKE '%%%@%%'" becomes "name LIKE ?" binding "%value%", so quotes and
// NUL bytes in a value stay inside the bound text. Placeholders: %@, %d %i %u (with l, ll, q or
// z), %f %g %e, %s and %%. A predicate is a plain value; the default one has no condition and no
// ordering.
//
// An integer placeholder given a real binds it truncated toward zero. A real that has no such
// integer (NaN, infinite, beyond the 64-bit range) is never converted: the predicate is refused
// (see refusal()), and the object store reports it through its error callback and runs nothing,
// rather than touching rows chosen by a number nobody meant.
#include "storage/SqlValue.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class LumoPredicate {
public:
    // One argument of a format: a text, an integer, a decimal number or nothing.
    class Argument {
    public:
        enum class Kind { None, Text, Integer, Real };

        Argument() = default;
        Argument(std::nullopt_t) {}
        Argument(const char* text) : kind_(text ? Kind::Text : Kind::None), text_(text ? text : "") {}
        Argument(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
        Argument(std::string_view text) : kind_(Kind::Text), text_(text) {}
        template <std::integral T>
        Argument(T value) : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value)) {}
        template <std::floating_point T>
        Argument(T value) : kind_(Kind::Real), real_(static_cast<double>(value)) {}
        template <class T>
        Argument(const std::optional<T>& value) : Argument(value ? Argument(*value) : Argument()) {}

        Kind kind() const { return kind_; }
        const std::string& text() const { return text_; }
        std::int64_t integer() const { return integer_; }
        double real() const { return real_; }

    private:
        Kind kind_ = Kind::None;
        std::string text_;
        std::int64_t integer_ = 0;
        double real_ = 0;
    };

    LumoPredicate() = default;

    template <class... Args>
    static LumoPredicate predicateWithFormat(std::string_view format, const Args&... args)
    {
        LumoPredicate predicate;
        predicate.setFormat(format, {Argument(args)...});
        return predicate;
    }
    // A condition (and ordering) written by the code itself, without values.
    static LumoPredicate predicateWithString(std::string condition, std::string orderBy = {});
    template <class... Args>
    static LumoPredicate initWithOrderBy(std::string orderBy, std::string_view format, const Args&... args)
    {
        LumoPredicate predicate;
        predicate.sortString_ = std::move(orderBy);
        predicate.setFormat(format, {Argument(args)...});
        return predicate;
    }
    static LumoPredicate predicateWithPropertyName(std::vector<std::string> names);

    // The condition with "?" for each value (for a delete, the whole clause with "WHERE").
    const std::string& predicateFormat() const { return predicateFormat_; }
    const std::string& sortString() const { return sortString_; }
    const std::vector<std::string>& propertyNameArray() const { return propertyNameArray_; }
    // The values of the condition's parameters, in order.
    const std::vector<storage::SqlValue>& arguments() const { return arguments_; }
    // Why no statement may run with this predicate, or empty: an integer placeholder's real has
    // no integer, or a quoted text of the format is left open.
    const std::string& refusal() const { return refusal_; }

    void setSortString(std::string sort) { sortString_ = std::move(sort); }
    void setPropertyNameArray(std::vector<std::string> names) { propertyNameArray_ = std::move(names); }

private:
    void setFormat(std::string_view format, std::initializer_list<Argument> arguments);
    // A quoted text of the format (without its quotes): one text parameter when it holds a value,
    // else the literal as written.
    void appendQuoted(std::string_view body, const Argument*& next, const Argument* end);

    std::string predicateFormat_;
    std::string sortString_;
    std::vector<std::string> propertyNameArray_;
    std::vector<storage::SqlValue> arguments_;
    std::string refusal_;
};

#pragma once

// A nullable number, the value of a model's number property and of numbers in dynamic values.
// It is absent, holds the server's JSON null, or holds a truth value, a signed or unsigned
// 64-bit integer or a double. Absent and null read as 0 (and as the empty text), so a record
// can tell "not sent" from "sent as 0" while readers never have to.
#include "platform/foundation/values/Json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace foundation {

class Number {
public:
    enum class Kind : std::uint8_t { Absent, Null, Boolean, Integer, Unsigned, Real };

    Number() = default;
    Number(bool value) : kind_(Kind::Boolean), integer_(value ? 1 : 0) {}
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    Number(T value)
    {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::uint64_t)) {
            kind_ = Kind::Unsigned;
            unsigned_ = value;
        } else {
            kind_ = Kind::Integer;
            integer_ = static_cast<std::int64_t>(value);
        }
    }
    Number(double value) : kind_(Kind::Real), real_(value) {}
    Number(float value) : kind_(Kind::Real), real_(value) {}
    static Number null();
    // A JSON number or truth value; null gives null; anything else is absent.
    static Number fromJson(const Json& json);
    // A text's numeric reading (its leading number; 0 when none): an integer when that is exact.
    static Number fromText(std::string_view text);

    Kind kind() const { return kind_; }
    bool isAbsent() const { return kind_ == Kind::Absent; }
    bool isNull() const { return kind_ == Kind::Null; }
    // Absent or null.
    bool isNothing() const { return kind_ == Kind::Absent || kind_ == Kind::Null; }
    bool hasValue() const { return !isNothing(); }
    bool isReal() const { return kind_ == Kind::Real; }

    bool boolValue() const;
    int intValue() const;
    long long integerValue() const;
    long long longLongValue() const { return integerValue(); }
    unsigned long long unsignedLongLongValue() const;
    double doubleValue() const;
    float floatValue() const { return static_cast<float>(doubleValue()); }
    // The text form: integers without a decimal point, truth values "1"/"0", nothing "".
    std::string stringValue() const;
    // A JSON number (or truth value); null for nothing.
    Json toJson() const;

    void reset() { *this = Number(); }

    // Equal kinds of nothing, or equal numeric values (true == 1 == 1.0).
    friend bool operator==(const Number& a, const Number& b);

private:
    Kind kind_ = Kind::Absent;
    union {
        std::int64_t integer_ = 0;
        std::uint64_t unsigned_;
        double real_;
    };
};

} // namespace foundation

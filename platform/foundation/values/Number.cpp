/*
 * Holds a number under a tag and converts it on reading: each reading switches on the kind to pick
 * the union member that was written. Truth values and signed integers share one member and so
 * share their cases, while absent and null fall to the default branches. Equality works across
 * kinds by numeric value.
 */
#include "platform/foundation/values/Number.h"

#include "platform/foundation/text/Conversions.h"

#include <climits>
#include <cmath>

namespace foundation {

Number Number::null()
{
    Number number;
    number.kind_ = Kind::Null;
    return number;
}

Number Number::fromJson(const Json& json)
{
    switch (json.type()) {
    case Json::value_t::boolean:
        return Number(json.get<bool>());
    case Json::value_t::number_integer:
        return Number(json.get<std::int64_t>());
    case Json::value_t::number_unsigned: {
        // The JSON parser stores a plain 5 as unsigned. Values up to LLONG_MAX are moved to the
        // Integer kind, so from JSON only larger ones, such as 18446744073709551615, stay
        // Unsigned.
        auto value = json.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(LLONG_MAX))
            return Number(static_cast<std::int64_t>(value));
        return Number(value);
    }
    case Json::value_t::number_float:
        return Number(json.get<double>());
    case Json::value_t::null:
        return null();
    default:
        return Number();
    }
}

Number Number::fromText(std::string_view text)
{
    // Both readings are taken and compared. "12.5" gives 12.5 and 12, which differ, so the double
    // is kept; "12" agrees and becomes an integer. For 9007199254740993 the double is rounded, but
    // the integer rounds to the same double, so the exact integer is kept.
    double value = doubleValueOf(text);
    long long integer = integerValueOf(text);
    if (static_cast<double>(integer) == value)
        return Number(integer);
    return Number(value);
}

bool Number::boolValue() const
{
    switch (kind_) {
    case Kind::Boolean:
    case Kind::Integer:
        return integer_ != 0;
    case Kind::Unsigned:
        return unsigned_ != 0;
    case Kind::Real:
        return real_ != 0.0;
    default:
        return false;
    }
}

int Number::intValue() const
{
    // Narrowed from the already saturated 64-bit reading, so 3000000000 gives INT_MAX instead of
    // wrapping.
    long long value = integerValue();
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

long long Number::integerValue() const
{
    switch (kind_) {
    case Kind::Boolean:
    case Kind::Integer:
        return integer_;
    case Kind::Unsigned:
        return unsigned_ > static_cast<std::uint64_t>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(unsigned_);
    case Kind::Real:
        return truncatedInteger(real_);
    default:
        return 0;
    }
}

unsigned long long Number::unsignedLongLongValue() const
{
    switch (kind_) {
    case Kind::Boolean:
    case Kind::Integer:
        // Negative integers wrap modulo 2^64: -1 reads as ULLONG_MAX.
        return static_cast<unsigned long long>(integer_);
    case Kind::Unsigned:
        return unsigned_;
    case Kind::Real:
        // Converting a double outside the target's range is undefined, so NaN and values of -1 or
        // less go through the signed reading first. -0.5 passes this test and truncates to 0.
        if (std::isnan(real_) || real_ <= -1.0)
            return static_cast<unsigned long long>(truncatedInteger(real_));
        // As a double this literal is 2^64, the first value that no longer fits.
        if (real_ >= 18446744073709551615.0)
            return ULLONG_MAX;
        return static_cast<unsigned long long>(real_);
    default:
        return 0;
    }
}

double Number::doubleValue() const
{
    switch (kind_) {
    case Kind::Boolean:
    case Kind::Integer:
        return static_cast<double>(integer_);
    case Kind::Unsigned:
        return static_cast<double>(unsigned_);
    case Kind::Real:
        return real_;
    default:
        return 0.0;
    }
}

std::string Number::stringValue() const
{
    switch (kind_) {
    case Kind::Boolean:
    case Kind::Integer:
        return numberText(static_cast<long long>(integer_));
    case Kind::Unsigned:
        return numberText(static_cast<unsigned long long>(unsigned_));
    case Kind::Real:
        return numberText(real_);
    default:
        return "";
    }
}

Json Number::toJson() const
{
    switch (kind_) {
    case Kind::Boolean:
        return integer_ != 0;
    case Kind::Integer:
        return integer_;
    case Kind::Unsigned:
        return unsigned_;
    case Kind::Real:
        return real_;
    default:
        return nullptr;
    }
}

bool operator==(const Number& a, const Number& b)
{
    // Absent equals absent and null equals null, but the two differ from each other and from 0.
    if (a.isNothing() || b.isNothing())
        return a.kind_ == b.kind_;
    if (a.kind_ == Number::Kind::Real || b.kind_ == Number::Kind::Real)
        return a.doubleValue() == b.doubleValue();
    bool aUnsigned = a.kind_ == Number::Kind::Unsigned;
    bool bUnsigned = b.kind_ == Number::Kind::Unsigned;
    if (aUnsigned && bUnsigned)
        return a.unsigned_ == b.unsigned_;
    // Checking the sign first keeps -1 from matching 18446744073709551615, which has the same
    // bits.
    if (aUnsigned || bUnsigned) {
        const Number& u = aUnsigned ? a : b;
        const Number& s = aUnsigned ? b : a;
        return s.integer_ >= 0 && static_cast<std::uint64_t>(s.integer_) == u.unsigned_;
    }
    return a.integer_ == b.integer_;
}

} // namespace foundation

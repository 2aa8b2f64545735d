#pragma once

// A point in time: seconds since 1970-01-01T00:00:00Z, as a double. now() reads the process
// clock, so dates follow virtual time in tests.
#include <compare>
#include <cstdint>

namespace foundation {

class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(double secondsSince1970) : seconds_(secondsSince1970) {}
    static Date now();
    static constexpr Date fromMilliseconds(double milliseconds) { return Date(milliseconds / 1000.0); }

    constexpr double timeIntervalSince1970() const { return seconds_; }
    // Milliseconds since 1970, fraction dropped; saturating at the 64-bit range, 0 for NaN.
    std::int64_t milliseconds() const;
    constexpr double timeIntervalSince(Date other) const { return seconds_ - other.seconds_; }
    constexpr Date adding(double seconds) const { return Date(seconds_ + seconds); }

    constexpr auto operator<=>(const Date&) const = default;

private:
    double seconds_ = 0;
};

} // namespace foundation

#pragma once

// A time zone by its identifier ("Asia/Shanghai", "GMT", "UTC", ...). The device zone is the
// machine's (TZ) unless a test or a setting replaces it with setDevice().
#include "platform/foundation/time/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

class TimeZone {
public:
    // Nothing for an identifier the zone database does not know.
    static std::optional<TimeZone> named(std::string_view identifier);
    static TimeZone gmt();
    static TimeZone device();
    // Replaces the device zone for the process; an empty identifier goes back to the machine's.
    static void setDevice(std::string_view identifier);

    const std::string& identifier() const { return identifier_; }
    // Offset from GMT at the date, daylight saving included.
    int secondsFromGMT(Date date) const;

    bool operator==(const TimeZone&) const = default;

private:
    explicit TimeZone(std::string identifier) : identifier_(std::move(identifier)) {}
    std::string identifier_;
};

} // namespace foundation

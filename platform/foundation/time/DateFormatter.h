#pragma once

// Formats and parses dates by a fixed pattern ("yyyy-MM-dd HH:mm:ss", "MM月dd日HH:mm:ss") in a
// time zone, Gregorian calendar, with the pattern letters of ICU. Parsing is strict: a text that
// does not fit the pattern gives nothing. One formatter may be used from several threads.
#include "platform/foundation/time/Date.h"
#include "platform/foundation/time/TimeZone.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

class DateFormatter {
public:
    // The locale is an ICU locale name; empty means the fixed "en_US_POSIX" (stable digits
    // and names whatever the machine's settings).
    explicit DateFormatter(std::string_view pattern, TimeZone zone = TimeZone::device(), std::string_view locale = {});
    ~DateFormatter();
    DateFormatter(DateFormatter&&) noexcept;
    DateFormatter& operator=(DateFormatter&&) noexcept;

    const std::string& pattern() const;
    const TimeZone& timeZone() const;

    std::string format(Date date) const;
    std::optional<Date> parse(std::string_view text) const;

    // One-off helpers.
    static std::string format(Date date, std::string_view pattern, TimeZone zone = TimeZone::device());
    static std::optional<Date> parse(std::string_view text, std::string_view pattern, TimeZone zone = TimeZone::device());

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace foundation

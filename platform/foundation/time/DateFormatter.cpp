/*
 * Wraps one ICU formatter per object, built in the constructor and shared by format() and parse()
 * under a mutex. A pattern that ICU refuses does not throw: the formatter stays empty, format()
 * then gives an empty string and parse() gives nothing. ICU counts dates in milliseconds, so
 * seconds are scaled by 1000 on the way in and back on the way out.
 */
#include "platform/foundation/time/DateFormatter.h"

#include "platform/foundation/text/IcuSupport.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>

#include <mutex>

namespace foundation {

struct DateFormatter::Impl {
    std::string pattern;
    TimeZone zone;
    std::unique_ptr<icu::SimpleDateFormat> format; // null when ICU refused the pattern
    // Formatting and parsing change the calendar inside the ICU object, so even the const methods
    // must hold this.
    std::mutex mutex;
};

DateFormatter::DateFormatter(std::string_view pattern, TimeZone zone, std::string_view locale)
    : impl_(new Impl{std::string(pattern), zone, nullptr, {}})
{
    icu::Locale icuLocale(locale.empty() ? "en_US_POSIX" : std::string(locale).c_str());
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(icu_support::unicode(pattern), icuLocale, status);
    if (U_FAILURE(status))
        return;
    const icu::TimeZone* icuZone = icu_support::zone(zone.identifier());
    auto* calendar = new icu::GregorianCalendar(icuZone ? *icuZone : *icu::TimeZone::getGMT(), icuLocale, status);
    format->adoptCalendar(calendar);
    // Leniency is kept in the calendar, so this must follow adoptCalendar(). With it off,
    // 2024-02-30 is refused instead of rolling over to 1 March.
    format->setLenient(false);
    if (U_SUCCESS(status))
        impl_->format = std::move(format);
}

DateFormatter::~DateFormatter() = default;
// A moved-from formatter holds no Impl, so it may only be destroyed or assigned to.
DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;

const std::string& DateFormatter::pattern() const { return impl_->pattern; }

const TimeZone& DateFormatter::timeZone() const { return impl_->zone; }

std::string DateFormatter::format(Date date) const
{
    if (!impl_->format)
        return "";
    icu::UnicodeString out;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->format->format(date.timeIntervalSince1970() * 1000.0, out);
    }
    return icu_support::utf8(out);
}

std::optional<Date> DateFormatter::parse(std::string_view text) const
{
    if (!impl_->format || text.empty())
        return std::nullopt;
    icu::UnicodeString input = icu_support::unicode(text);
    // With yyyy-MM-dd, the text 2024-01-31x stops at index 10 of 11, so the trailing letter makes
    // the result nothing.
    icu::ParsePosition position(0);
    UDate parsed;
    {
        std::lock_guard lock(impl_->mutex);
        parsed = impl_->format->parse(input, position);
    }
    // The whole text must be the date.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
        return std::nullopt;
    return Date(parsed / 1000.0);
}

std::string DateFormatter::format(Date date, std::string_view pattern, TimeZone zone)
{
    return DateFormatter(pattern, std::move(zone)).format(date);
}

std::optional<Date> DateFormatter::parse(std::string_view text, std::string_view pattern, TimeZone zone)
{
    return DateFormatter(pattern, std::move(zone)).parse(text);
}

} // namespace foundation

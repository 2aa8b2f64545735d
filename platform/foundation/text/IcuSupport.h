#pragma once

// Internal to foundation: conversions between our UTF-8 texts and ICU's strings, and shared ICU
// time zones.
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <string>
#include <string_view>

namespace foundation::icu_support {

inline icu::UnicodeString unicode(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

inline std::string utf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The ICU zone of a known identifier, made once and kept for the process; null when unknown.
const icu::TimeZone* zone(const std::string& identifier);

} // namespace foundation::icu_support

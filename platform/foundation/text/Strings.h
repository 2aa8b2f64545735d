#pragma once

// Text helpers. Texts are UTF-8; where lengths, indexes and ranges count characters they count
// UTF-16 code units, as the system's texts always have (an emoji is 2, a CJK character 1).
// Indexes and ranges are clamped to the text; a range that cuts a surrogate pair yields U+FFFD
// for the cut half. Invalid UTF-8 input counts and converts as U+FFFD per bad byte.
#include "platform/foundation/Limits.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// A range of UTF-16 units; location kNotFound means "not found".
struct Range {
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
    std::size_t location = kNotFound;
    std::size_t length = 0;

    bool found() const { return location != kNotFound; }
    std::size_t end() const { return location + length; }
    bool operator==(const Range&) const = default;
};

std::u16string toUtf16(std::string_view text);
std::string fromUtf16(std::u16string_view text);
std::string fromCodePoint(char32_t codePoint);
bool isValidUtf8(std::string_view text);
// The text with each byte of a malformed sequence replaced by U+FFFD; valid text comes back as it
// is. Texts read from files (property lists, archives) pass through it, so everything past that
// boundary holds valid UTF-8.
std::string validUtf8(std::string_view text);

// An outside text as it may be shown (a toast, an alert, a title): its first `maxCharacters`
// code points, with "…" in place of the rest when there was more; malformed bytes read as U+FFFD.
std::string shownText(std::string_view text, std::size_t maxCharacters = limits::kMaxShownTextLength);

std::size_t utf16Length(std::string_view text);
// The UTF-16 unit at the index; 0 past the end.
char16_t utf16UnitAt(std::string_view text, std::size_t index);
// Byte offset of a UTF-16 index (clamped to the end; inside a pair: the pair's start).
std::size_t utf8Offset(std::string_view text, std::size_t utf16Index);
// UTF-16 index of a byte offset (clamped to the end).
std::size_t utf16Index(std::string_view text, std::size_t utf8Offset);

std::string utf16Substring(std::string_view text, std::size_t location, std::size_t length);
std::string utf16Substring(std::string_view text, Range range);
std::string utf16SubstringFrom(std::string_view text, std::size_t location);
std::string utf16SubstringTo(std::string_view text, std::size_t end);
// The first occurrence of the needle at or after the UTF-16 index; not found for an empty needle.
Range utf16RangeOf(std::string_view text, std::string_view needle, std::size_t from = 0);

// White space: tab and the Unicode space separators. New lines: LF, VT, FF, CR, NEL, U+2028/9.
std::string trimWhitespace(std::string_view text);
std::string trimWhitespaceAndNewlines(std::string_view text);
bool isBlank(std::string_view text); // empty after trimming white space and new lines

std::string uppercased(std::string_view text);
std::string lowercased(std::string_view text);
// Each word's first letter upper case and the rest lower case ("hello wORLD" is "Hello World").
std::string capitalized(std::string_view text);

// Pieces between the separators (an empty separator gives the whole text).
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// Orders two texts as a person reads version numbers: runs of digits compare by their value
// ("10.0" after "9.3", "1.02" equal to "1.2"), everything else byte by byte. Negative, 0 or
// positive as a is before, equal to or after b.
int compareNumerically(std::string_view a, std::string_view b);

// The value of one hexadecimal digit, or -1 when the character is none.
int hexDigitValue(char c);

} // namespace foundation

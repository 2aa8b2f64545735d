/*
 * Converts between UTF-8 and UTF-16, and searches, cuts, trims and compares UTF-8 texts. The
 * Unicode-aware loops walk the bytes with decode, which moves the index by at least one byte per
 * call, so they end even on malformed input; append writes code points back. Positions in UTF-16
 * units are turned into byte offsets, or the text into UTF-16, before anything is cut. Splitting,
 * joining, replacing and numeric comparison work on plain bytes, while upper and lower case come
 * from ICU. No state is kept between calls.
 */
#include "platform/foundation/text/Strings.h"

#include "platform/foundation/text/IcuSupport.h"

#include <unicode/locid.h>

#include <algorithm>

namespace foundation {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `i` and advances past it; a malformed sequence is one U+FFFD per byte.
char32_t decode(std::string_view s, std::size_t& i)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        // The lead byte gives the length, its payload bits and the smallest code point that needs
        // this length. For C3 A9 the payload is 3, and (3 << 6) | 0x29 gives U+00E9.
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end of the text: a final E4 B8 yields two U+FFFD, one for the lead
    // and one for the stray continuation byte.
    if (i + length > s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Skip just the lead byte, so the byte that broke the sequence is read afresh: C3 41
            // gives U+FFFD and then "A".
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below the minimum 0x80), values past the Unicode
    // range and encoded surrogates.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

// Encodes without checking, so callers must pass a code point that is no surrogate and at most
// 0x10FFFF. U+4E2D becomes E4 B8 AD.
void append(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t unitsOf(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

bool isWhitespace(char32_t c)
{
    return c == '\t' || c == ' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
        c == 0x205F || c == 0x3000;
}

bool isNewline(char32_t c) { return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

template <typename Pred>
std::string trim(std::string_view text, Pred drop)
{
    // Starting with start at the end and end at 0 makes a text of dropped characters alone come
    // out empty. For " a b " the kept characters set start to 1 and end to 4, so inner spaces
    // survive.
    std::size_t start = text.size();
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t at = i;
        if (!drop(decode(text, i))) {
            start = std::min(start, at);
            end = i;
        }
    }
    return start < end ? std::string(text.substr(start, end - start)) : std::string();
}

using icu_support::unicode;
using icu_support::utf8;

} // namespace

std::u16string toUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = decode(text, i);
        if (cp >= 0x10000) {
            // A surrogate pair carries the 20 bits left after subtracting 0x10000: U+1F600 leaves
            // 0xF600, giving D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string fromUtf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        // A high half counts as a pair just when a low half follows; the extra step below then
        // skips that low half. A half on its own becomes U+FFFD.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            append(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            append(out, kReplacement);
        } else {
            append(out, unit);
        }
    }
    return out;
}

std::string fromCodePoint(char32_t codePoint)
{
    std::string out;
    append(out, codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF) ? kReplacement : codePoint);
    return out;
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        std::size_t at = i;
        // A malformed byte and a genuine U+FFFD decode to the same value. The genuine one takes
        // three bytes, EF BF BD, while a malformed one advances by one, so the width and bytes
        // tell them apart.
        if (decode(text, i) == kReplacement && !(i - at == 3 && text.substr(at, 3) == "\xEF\xBF\xBD"))
            return false;
    }
    return true;
}

std::string validUtf8(std::string_view text)
{
    if (isValidUtf8(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    // Each bad byte grows to the three bytes of U+FFFD, so the result can be longer than the
    // input.
    for (std::size_t i = 0; i < text.size();)
        append(out, decode(text, i));
    return out;
}

std::string shownText(std::string_view text, std::size_t maxCharacters)
{
    std::size_t end = 0;
    // Decoding moves end by whole characters, so the cut never splits a valid sequence. "abcd"
    // with a limit of 2 gives "ab…"; with a limit of 4 end reaches the size and no ellipsis is
    // added.
    for (std::size_t count = 0; end < text.size() && count < maxCharacters; ++count)
        decode(text, end);
    if (end >= text.size())
        return validUtf8(text);
    return validUtf8(text.substr(0, end)) + "…";
}

std::size_t utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        // ASCII bytes are one unit each and skip the decoder.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i, ++units;
            continue;
        }
        units += unitsOf(decode(text, i));
    }
    return units;
}

char16_t utf16UnitAt(std::string_view text, std::size_t index)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = decode(text, i);
        std::size_t width = unitsOf(cp);
        if (index < units + width) {
            if (width == 1)
                return static_cast<char16_t>(cp);
            cp -= 0x10000;
            // The index falls on a pair: its first unit is the high half, the next one the low
            // half.
            return static_cast<char16_t>(index == units ? 0xD800 + (cp >> 10) : 0xDC00 + (cp & 0x3FF));
        }
        units += width;
    }
    return 0;
}

std::size_t utf8Offset(std::string_view text, std::size_t utf16Index)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (units >= utf16Index)
            return i;
        std::size_t at = i;
        units += unitsOf(decode(text, i));
        // The character just passed straddles the index, so step back to its first byte. For "😀a",
        // index 1 gives byte 0 and index 2 gives byte 4.
        if (units > utf16Index)
            return at;
    }
    return text.size();
}

std::size_t utf16Index(std::string_view text, std::size_t utf8Offset)
{
    std::size_t units = 0;
    // An offset inside a character counts that whole character, because the loop stops just at or
    // after the offset.
    for (std::size_t i = 0; i < text.size() && i < utf8Offset;)
        units += unitsOf(decode(text, i));
    return units;
}

std::string utf16Substring(std::string_view text, std::size_t location, std::size_t length)
{
    std::u16string units = toUtf16(text);
    if (location >= units.size())
        return "";
    // Clamping against the remaining units, not against location + length, avoids overflow when
    // the length is huge, as utf16SubstringFrom passes it.
    length = std::min(length, units.size() - location);
    return fromUtf16(std::u16string_view(units).substr(location, length));
}

std::string utf16Substring(std::string_view text, Range range)
{
    if (!range.found())
        return "";
    return utf16Substring(text, range.location, range.length);
}

std::string utf16SubstringFrom(std::string_view text, std::size_t location)
{
    return utf16Substring(text, location, Range::kNotFound);
}

std::string utf16SubstringTo(std::string_view text, std::size_t end) { return utf16Substring(text, 0, end); }

Range utf16RangeOf(std::string_view text, std::string_view needle, std::size_t from)
{
    if (needle.empty())
        return {};
    std::size_t start = utf8Offset(text, from);
    std::size_t at = text.find(needle, start);
    if (at == std::string_view::npos)
        return {};
    // The search ran on bytes, so both the position and the needle's length are converted back to
    // UTF-16 units.
    return {utf16Index(text, at), utf16Length(needle)};
}

std::string trimWhitespace(std::string_view text) { return trim(text, isWhitespace); }

std::string trimWhitespaceAndNewlines(std::string_view text)
{
    return trim(text, [](char32_t c) { return isWhitespace(c) || isNewline(c); });
}

bool isBlank(std::string_view text) { return trimWhitespaceAndNewlines(text).empty(); }

// The root locale keeps the result independent of the machine's language; Turkish rules, for one,
// would map "i" differently.
std::string uppercased(std::string_view text) { return utf8(unicode(text).toUpper(icu::Locale::getRoot())); }

std::string lowercased(std::string_view text) { return utf8(unicode(text).toLower(icu::Locale::getRoot())); }

std::string capitalized(std::string_view text)
{
    // Words are runs between white space, as a title-cased name expects ("li lei" -> "Li Lei").
    std::string out;
    out.reserve(text.size());
    bool startOfWord = true;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t at = i;
        char32_t cp = decode(text, i);
        if (isWhitespace(cp) || isNewline(cp)) {
            out.append(text.substr(at, i - at));
            startOfWord = true;
            continue;
        }
        std::string piece(text.substr(at, i - at));
        out += startOfWord ? uppercased(piece) : lowercased(piece);
        startOfWord = false;
    }
    return out;
}

std::vector<std::string> split(std::string_view text, std::string_view separator)
{
    if (separator.empty())
        return {std::string(text)};
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Adjacent separators give empty pieces, and the tail is added after the loop, so "a,,b" gives
    // "a", "", "b" and an empty text gives one empty piece.
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + separator.size())
        pieces.emplace_back(text.substr(start, at - start));
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            out += separator;
        out += pieces[i];
    }
    return out;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    if (from.empty())
        return std::string(text);
    std::string out;
    std::size_t start = 0;
    // The search continues in the input behind each match, so inserted text is not searched again:
    // "aa" to "b" in "aaa" gives "ba".
    for (std::size_t at; (at = text.find(from, start)) != std::string_view::npos; start = at + from.size()) {
        out.append(text.substr(start, at - start));
        out.append(to);
    }
    out.append(text.substr(start));
    return out;
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int compareNumerically(std::string_view a, std::string_view b)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Leading zeros do not count; then the longer run is larger, else the first differing digit.
            while (i < a.size() && a[i] == '0')
                ++i;
            while (j < b.size() && b[j] == '0')
                ++j;
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < a.size() && isDigit(a[endA]))
                ++endA;
            while (endB < b.size() && isDigit(b[endB]))
                ++endB;
            // Comparing lengths and then digits as text avoids converting to a number, so runs of
            // any length work without overflow. In "1.10" against "1.9" the runs have 2 and 1
            // digits, so the first is larger. A run of zeros alone is empty here and equals any
            // other such run.
            if (endA - i != endB - j)
                return endA - i < endB - j ? -1 : 1;
            if (const int order = a.substr(i, endA - i).compare(b.substr(j, endB - j)); order != 0)
                return order < 0 ? -1 : 1;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    // One text ran out with all before it equal, so the one with something left comes after: "1.0"
    // follows "1".
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

} // namespace foundation

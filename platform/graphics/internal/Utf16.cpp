/*
 * Checks UTF-8 and converts between byte offsets and UTF-16 indexes. sanitizedUtf8 decodes
 * strictly and repairs its input; the other functions look only at lead bytes, so they need text
 * that is already valid. Utf16Map scans once and then answers by table lookup, while
 * byteOffsetOfUnit and characterStart rescan the text on each call.
 */
#include "platform/graphics/internal/Utf16.h"

namespace graphics::internal {

namespace {

// Length of the valid UTF-8 sequence at `i`, or 0 when it is invalid.
std::size_t sequenceLength(std::string_view s, std::size_t i)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80)
        return 1;
    std::size_t n = 0;
    std::uint32_t min = 0;
    std::uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        n = 2, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, min = 0x10000, cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms, values past U+10FFFF and encoded surrogates. C0 80 has the right
    // shape but decodes to 0, below the minimum 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

} // namespace

std::string sanitizedUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceLength(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so a cut-off E4 B8 at the end gives two replacement
            // characters and a valid sequence right after a bad byte survives.
            ++i;
            continue;
        }
        out.append(text, i, n);
        i += n;
    }
    return out;
}

std::size_t utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80)
            units += (c >= 0xF0) ? 2 : 1;
    }
    return units;
}

Utf16Map::Utf16Map(std::string_view text)
{
    toUnit_.reserve(text.size() + 1);
    toByte_.reserve(text.size() + 1);
    std::uint32_t unit = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) {
            // unit has already moved past the character, so step back one unit, or two for a pair.
            // After a leading F0 it is 2, and the three bytes that follow map to 0.
            toUnit_.push_back(unit - 1 - (lowHalf_.back() ? 1 : 0));
            continue;
        }
        toUnit_.push_back(unit);
        toByte_.push_back(static_cast<std::uint32_t>(i));
        lowHalf_.push_back(false);
        ++unit;
        if (c >= 0xF0) {
            toByte_.push_back(static_cast<std::uint32_t>(i));
            lowHalf_.push_back(true);
            ++unit;
        }
    }
    // The end entries make both lengths size minus one and give clamped lookups a target.
    toUnit_.push_back(unit);
    toByte_.push_back(static_cast<std::uint32_t>(text.size()));
}

std::size_t byteOffsetOfUnit(std::string_view text, std::size_t unit)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80)
            continue;
        std::size_t width = c >= 0xF0 ? 2 : 1;
        if (unit < units + width)
            return i;
        units += width;
    }
    return text.size();
}

std::size_t characterStart(std::string_view text, std::size_t unit)
{
    std::size_t byte = byteOffsetOfUnit(text, unit);
    return utf16Length(text.substr(0, byte));
}

} // namespace graphics::internal

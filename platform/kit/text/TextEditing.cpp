/*
 * Works out edits at the end of a UTF-8 string without applying them, counting UTF-16 units from
 * the lead bytes.
 */
#include "platform/kit/text/TextEditing.h"

namespace kit {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

std::size_t utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (isContinuation(c))
            continue;
        units += c >= 0xF0 ? 2 : 1; // four-byte sequences are surrogate pairs
    }
    return units;
}

TextEdit appendEdit(const std::string& text, std::string_view insertion)
{
    return {{utf16Length(text), 0}, std::string(insertion), text + std::string(insertion)};
}

TextEdit deleteBackwardEdit(const std::string& text)
{
    if (text.empty())
        return {{0, 0}, {}, text};
    // Steps back over continuation bytes to the lead byte, so a whole code point goes: for "a"
    // plus a four-byte character start moves from 4 to 1, giving the range {1, 2} and the result
    // "a".
    std::size_t start = text.size() - 1;
    while (start > 0 && isContinuation(static_cast<unsigned char>(text[start])))
        --start;
    const std::size_t removed = utf16Length(std::string_view(text).substr(start));
    const std::size_t length = utf16Length(text);
    return {{length - removed, removed}, {}, text.substr(0, start)};
}

} // namespace kit

/*
 * Flattens a JSON dictionary into key and value pairs by walking it recursively in sorted order,
 * then escapes and joins them. Escaping comes last, so the pairs can also be used unescaped. Query
 * strings and form bodies share this path, so the same parameters give the same text in both.
 */
#include "platform/net/FormEncoding.h"

#include "platform/net/Url.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace net {
namespace {

using foundation::Json;

// Reads one code point of UTF-8 (invalid bytes stand for themselves) and gives its first UTF-16
// code unit, which is what orders two texts by UTF-16 code units.
unsigned firstUtf16Unit(std::string_view text, std::size_t& i)
{
    const auto c = static_cast<unsigned char>(text[i++]);
    // The lead byte tells how many bytes follow. A stray continuation byte (0x80 to 0xBF) gets 0
    // and stands for itself, and the loop stops at the end of a text cut short.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    unsigned point = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    for (; extra > 0 && i < text.size(); --extra)
        point = (point << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    // U+1F600 gives 0xD800 + (0xF600 >> 10) = 0xD83D, the lead unit of its surrogate pair.
    return point >= 0x10000 ? 0xD800 + ((point - 0x10000) >> 10) : point;
}

bool lessByUtf16(std::string_view a, std::string_view b)
{
    // Plain byte order would differ above U+FFFF: U+1F600 sorts before U+FF5E here, as 0xD83D is
    // below 0xFF5E, though its UTF-8 bytes are greater.
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const std::size_t si = i, sj = j;
        const unsigned x = firstUtf16Unit(a, i), y = firstUtf16Unit(b, j);
        if (x != y)
            return x < y;
        // Same lead unit of a surrogate pair: compare the rest of the code points.
        if (x >= 0xD800 && x < 0xDC00) {
            const auto restA = a.substr(si, i - si), restB = b.substr(sj, j - sj);
            if (restA != restB)
                return restA < restB;
        }
    }
    // A text that is the beginning of the other comes first; equal texts give false, as std::sort
    // requires.
    return i == a.size() && j < b.size();
}

std::vector<std::string> sortedKeys(const Json& dictionary)
{
    std::vector<std::string> keys;
    for (const auto& [key, _] : dictionary.items())
        keys.push_back(key);
    std::sort(keys.begin(), keys.end(), lessByUtf16);
    return keys;
}

void collect(const std::string& key, const Json& value, std::vector<FormPair>& out)
{
    // {"a": {"c": 1, "b": [2, null]}} gives "a[b][]" = 2, "a[b][]" without a value, then "a[c]" =
    // 1. An empty dictionary or list adds no pair at all.
    if (value.is_object()) {
        for (const auto& inner : sortedKeys(value))
            collect(key + "[" + inner + "]", value.at(inner), out);
        return;
    }
    if (value.is_array()) {
        for (const auto& element : value)
            collect(key + "[]", element, out);
        return;
    }
    if (value.is_null()) {
        out.emplace_back(key, std::nullopt);
        return;
    }
    out.emplace_back(key, formValueText(value));
}

} // namespace

std::string formValueText(const Json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>() ? "1" : "0";
    if (value.is_number_float()) {
        // to_chars writes the shortest text that reads back as the same double, so 2.0 becomes
        // "2", where dump() would give "2.0". No double needs more than 24 characters, so the
        // buffer suffices.
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>());
        return std::string(buffer, result.ptr);
    }
    if (value.is_number())
        return value.dump();
    // Nulls, lists and dictionaries end here as ""; collect() handles those itself before calling.
    return {};
}

std::vector<FormPair> formPairs(const Json& parameters)
{
    std::vector<FormPair> pairs;
    if (!parameters.is_object())
        return pairs;
    for (const auto& key : sortedKeys(parameters))
        collect(key, parameters.at(key), pairs);
    return pairs;
}

std::string formEncode(const Json& parameters)
{
    std::string out;
    bool first = true;
    // {"b": null, "a": true} becomes "a=1&b": a null leaves out the "=", while an empty text keeps
    // it.
    for (const auto& [key, value] : formPairs(parameters)) {
        // By position: a first pair that encodes to nothing (an empty key without a value)
        // still takes its place.
        if (!std::exchange(first, false))
            out += '&';
        out += percentEncodeKey(key);
        if (value)
            out += '=' + percentEncode(*value);
    }
    return out;
}

std::string appendQuery(std::string_view url, const Json* parameters)
{
    std::string out(url);
    if (!parameters || parameters->is_null())
        return out;
    // "x?a=1" with {"b": 2} becomes "x?a=1&b=2". A value that is neither null nor a dictionary
    // yields no pairs, so only the separator is added.
    out += out.find('?') == std::string::npos ? '?' : '&';
    out += formEncode(*parameters);
    return out;
}

Body Body::form(const Json& parameters) { return {"application/x-www-form-urlencoded", formEncode(parameters)}; }

// With `replace`, invalid UTF-8 in a text becomes U+FFFD instead of making dump() throw; other
// non-ASCII text stays as UTF-8.
Body Body::json(const Json& value) { return {"application/json", value.dump(-1, ' ', false, Json::error_handler_t::replace)}; }

} // namespace net

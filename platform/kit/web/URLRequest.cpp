/*
 * Reads, sets and removes fields in a request's ordered header list, matching names by ASCII
 * letters without regard to case.
 */
#include "platform/kit/web/URLRequest.h"

#include <algorithm>

namespace kit {
namespace {

// Does not depend on the locale; bytes outside A to Z stay as they are.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

bool URLRequest::sameHeaderName(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal is given no end for `b` and would read past
    // a shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return lower(x) == lower(y);
    });
}

std::optional<std::string> URLRequest::valueForHeader(std::string_view name) const
{
    for (const auto& [field, value] : headerFields)
        if (sameHeaderName(field, name))
            return value;
    return std::nullopt;
}

void URLRequest::setValue(std::string value, std::string_view name)
{
    auto first = std::find_if(headerFields.begin(), headerFields.end(), [&](const Field& f) {
        return sameHeaderName(f.first, name);
    });
    if (first == headerFields.end()) {
        headerFields.emplace_back(std::string(name), std::move(value));
        return;
    }
    // The first match keeps its place and spelling, and later ones go: setting "a" to 9 in A=1,
    // B=2, a=3 leaves A=9, B=2.
    first->second = std::move(value);
    headerFields.erase(std::remove_if(std::next(first), headerFields.end(),
                           [&](const Field& f) { return sameHeaderName(f.first, name); }),
        headerFields.end());
}

void URLRequest::removeHeader(std::string_view name)
{
    std::erase_if(headerFields, [&](const Field& f) { return sameHeaderName(f.first, name); });
}

} // namespace kit

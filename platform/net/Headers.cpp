/*
 * Keeps the fields in a plain list that every lookup scans from the front, comparing names by
 * ASCII letters alone, so the result does not depend on the locale.
 */
#include "platform/net/Headers.h"

#include <algorithm>

namespace net {

Headers::Headers(std::initializer_list<Field> fields)
{
    // Uses add(), so a name listed twice is kept twice.
    for (const auto& [name, value] : fields)
        add(name, value);
}

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

} // namespace

bool Headers::sameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return lower(x) == lower(y); });
}

std::string Headers::lowercased(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

std::optional<std::string> Headers::get(std::string_view name) const
{
    // The value is returned as a copy and stays valid when the fields change later.
    for (const auto& [field, value] : fields_)
        if (sameName(field, name))
            return value;
    return std::nullopt;
}

void Headers::set(std::string name, std::string value)
{
    // The new field goes to the end: setting A in A, B, A leaves B, A. `name` is moved only after
    // remove() has used it.
    remove(name);
    add(std::move(name), std::move(value));
}

void Headers::add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

void Headers::remove(std::string_view name)
{
    std::erase_if(fields_, [&](const Field& field) { return sameName(field.first, name); });
}

} // namespace net

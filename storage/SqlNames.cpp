/*
 * Tests names against a set of ASCII characters and wraps them in double quotes for statement
 * text.
 */
#include "storage/SqlNames.h"

namespace storage {

bool isSafeName(std::string_view name)
{
    if (name.empty())
        return false;
    for (const char c : name) {
        // Plain ranges ignore the locale. A leading digit passes, as in "2024_log", which SQL
        // accepts only quoted.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_')
            return false;
    }
    return true;
}

std::string quotedName(std::string_view name)
{
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted += '"';
    quoted += name;
    quoted += '"';
    return quoted;
}

} // namespace storage

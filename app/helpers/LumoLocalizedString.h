#pragma once

// The application's localized strings: strings/Localizable.json of the resource folder, a
// dictionary of keys to texts, read once per resource folder. A key without an entry is its
// own text.
#include <initializer_list>
#include <string>
#include <string_view>

class LumoLocalizedString {
public:
    static std::string localized(std::string_view key);
    // The format with its conversions (%@, %d, %i, %u, %ld, %li, %lu, %lld, %llu) replaced in
    // order by the texts; "%%" gives "%", conversions beyond the texts stay as they are.
    static std::string fill(std::string_view format, std::initializer_list<std::string_view> texts);
    // fill() of the key's localized text.
    static std::string localizedFormat(std::string_view key, std::initializer_list<std::string_view> texts)
    {
        return fill(localized(key), texts);
    }
};

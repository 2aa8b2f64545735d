#pragma once

// The application's localized strings: strings/Localizable.json of the resource folder, a
// dictionary of keys to texts, read once per resource folder. A key without an entry is its
// own text.
#include <string>
#include <string_view>

class LumoLocalizedString {
public:
    static std::string localized(std::string_view key);
};

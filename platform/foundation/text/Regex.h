#pragma once

// Regular expressions (ICU syntax), compiled once and shared freely between threads. Ranges are
// in UTF-16 units of the searched text, as the system's texts count them.
//
//     static const Regex blank("_{3,}");
//     for (const auto& match : blank.findAll(question)) ...
#include "platform/foundation/text/Strings.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

class Regex {
public:
    enum Option : unsigned { None = 0, CaseInsensitive = 1, DotMatchesNewlines = 2, Multiline = 4 };

    struct Match {
        Range range; // of the whole match
        std::string text;
        std::vector<Range> groups; // capture groups 1..n; not found when a group did not take part
        std::vector<std::string> groupTexts;
    };

    // An invalid pattern gives a regex that matches nothing (valid() is false).
    explicit Regex(std::string_view pattern, unsigned options = None);
    // Nothing for an invalid pattern.
    static std::optional<Regex> compile(std::string_view pattern, unsigned options = None);

    bool valid() const { return pattern_ != nullptr; }
    const std::string& pattern() const { return source_; }

    // The whole text matches.
    bool matches(std::string_view text) const;
    // Some part of the text matches.
    bool contains(std::string_view text) const;
    std::optional<Match> firstMatch(std::string_view text) const;
    std::vector<Match> findAll(std::string_view text) const;
    // Every match replaced; "$1" in the template refers to group 1.
    std::string replaceAll(std::string_view text, std::string_view replacementTemplate) const;

private:
    std::string source_;
    std::shared_ptr<const void> pattern_;
};

} // namespace foundation

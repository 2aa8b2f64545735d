#pragma once

// Small operations on texts for answers, drafts and question texts: removing spaces and
// symbols, the placeholder markers, occurrence positions, the URL pattern test, blank filling,
// answer marking and the labels of object-type codes. Stateless and safe on any thread.
// Positions and ranges count UTF-16 units.
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"
#include "platform/graphics/AttributedString.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NSStringFiltration {
public:
    static constexpr const char* kSpacesPlaceholder = "$spaces$";
    static constexpr const char* kFieldMarker = "[@]";
    static constexpr const char* kBlankMarker = "填空题";
    static constexpr const char* kEmptyAnswerMarker = "[%%]";

    // Every space (U+0020) removed.
    static std::string filtrationSpaceWithString(std::string_view text);
    // Every occurrence of the symbol removed.
    static std::string filtrationSpecialCharactersWithString(std::string_view text, std::string_view symbol);
    // Every "$spaces$" (or the given marker) replaced by "[@]".
    static std::string filterTYPlaceholderWithString(std::string_view text);
    static std::string filterTYPlaceholderWithString(std::string_view text, std::string_view fields);
    // Every occurrence of the symbol replaced.
    static std::string filterPlaceholderWithString(
        std::string_view text, std::string_view symbol, std::string_view result);
    static std::string insertPlaceholderInHeaderWithString(std::string_view text);
    static std::string insertPlaceholderInFooterWithString(std::string_view text);
    static std::string captureStringForRange(std::string_view text, foundation::Range range);
    // The text has something besides spaces.
    static bool checkOnStringLengthGTRZero(std::string_view text);
    // Start positions of the occurrences of the search text, ignoring letter case, without
    // overlaps; nothing when the search text is empty or does not occur.
    static std::optional<std::vector<std::size_t>> getRangeStr(std::string_view text, std::string_view findText);
    // A text that is an http or https address (whole-text pattern); NO for anything else.
    static bool checkOnStringIsHttp(const foundation::Value& value);
    static std::string filterLengthIsZeroForString(const foundation::Text& text);
    static bool isLengthForString(const foundation::Text& text);
    // Fills the blanks of a fill-in-the-blank text: each placeholder takes the next answer, an
    // empty answer keeps the placeholder, blanks beyond the answers show "填空题". The text keeps
    // its spaces. Nothing when the question, the search text or the placeholder is empty.
    static std::optional<std::string> replaceStringOfRangeStr(std::string_view questionText,
        const std::vector<std::string>& results, std::string_view findText, std::string_view placeholder);
    // The text with every occurrence of every answer underlined, in blue (86, 185, 255) and the
    // system font of 15 points; nothing when the text is absent.
    static std::optional<graphics::AttributedString> composeAgainToString(
        const foundation::Text& text, const std::vector<std::string>& results);
    // The label of an object-type code ("KC" is "课程"); nothing for other codes.
    static std::optional<std::string> stringWithActivityTyp(std::string_view code);
};

#pragma once

// The number check of digits fields, as a text field's edit check answers it: an edit is let
// through when it deletes, or when the text it would make is a signed decimal number with at
// most two decimals ("0", "12", "-3", "0.", "1.5", "10.00"; not "-", ".5", "05", "1.234").
// The field itself is not needed for the answer, so these are plain functions of the texts.
// Stateless; any thread.
#include "platform/graphics/Range.h"

#include <string>
#include <string_view>

class UITextFieldDigital {
public:
    // The whole text must match it.
    static constexpr const char* kNumberPattern = R"(^\-?([1-9]\d*|0)(\.\d{0,2})?$)";

    // Whether the edit that puts `newString` over `range` (UTF-16 units) of `oldContent` may
    // go in: always for a deletion (empty replacement), else only when the result is a number.
    // A range outside the old text is refused.
    static bool checkOnTextFieldOldContent(
        std::string_view oldContent, graphics::Range range, std::string_view newString);
    // The whole text matches the regular expression (ICU syntax); an invalid one matches nothing.
    static bool isValid(std::string_view text, std::string_view regex);
};

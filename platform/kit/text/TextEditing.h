#pragma once

// Text editing shared by the text inputs: the caret stays at the end of the text, typing
// appends and the delete key removes the last character. Lengths and ranges count UTF-16 code
// units, as the delegates expect.
#include "platform/graphics/Range.h"

#include <string>
#include <string_view>

namespace kit {

// Length of a UTF-8 text in UTF-16 code units.
std::size_t utf16Length(std::string_view text);

// What typing `insertion` or pressing delete at the end of `text` would change.
struct TextEdit {
    graphics::Range range;   // in UTF-16 units
    std::string replacement; // the text put there
    std::string result;      // the whole text afterwards
};
TextEdit appendEdit(const std::string& text, std::string_view insertion);
// Nothing to delete gives an empty range and an unchanged result.
TextEdit deleteBackwardEdit(const std::string& text);

} // namespace kit

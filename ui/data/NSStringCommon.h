#pragma once

// Trimming, blank tests and measuring of texts. Sizes come from the text measurer with the
// pinned font, so they are the same on every machine.
#include "platform/graphics/Font.h"
#include "platform/kit/Geometry.h"

#include <string>
#include <string_view>

class NSStringCommon {
public:
    // The text without leading and trailing white space and line breaks.
    static std::string trimWhitespace(std::string_view text);
    // True when nothing but white space and line breaks is left after trimming.
    static bool isEmpty(std::string_view text);
    // The size of the text in the font within the limit, wrapped by words, lines below the
    // limit's height left out: each side raised to the next whole point (in single precision)
    // and then capped by the limit. An empty text measures 0 x 0.
    static kit::Size getSizeWithFont(std::string_view text, const graphics::Font& font, kit::Size constrainedToSize);
    static double getHeightWithFont(std::string_view text, const graphics::Font& font, kit::Size constrainedToSize)
    {
        return getSizeWithFont(text, font, constrainedToSize).height;
    }
};

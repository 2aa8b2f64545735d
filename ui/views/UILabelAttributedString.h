#pragma once

// An attributed text made in one call: the text with one set of attributes over one range.
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Range.h"
#include "platform/graphics/TextAttributes.h"

#include <optional>
#include <string_view>

class UILabelAttributedString {
public:
    // The text with every attribute of the set added over the range (UTF-16 units). Nothing
    // when the attributes or the text are absent, the range is empty, or the range does not lie
    // inside the text.
    static std::optional<graphics::AttributedString> setLabelRTFAttributedDic(
        const std::optional<graphics::TextAttributes>& attributedDic, std::optional<std::string_view> attributedString,
        graphics::Range range);
};

#include "ui/views/UILabelAttributedString.h"

std::optional<graphics::AttributedString> UILabelAttributedString::setLabelRTFAttributedDic(
    const std::optional<graphics::TextAttributes>& attributedDic, std::optional<std::string_view> attributedString,
    graphics::Range range)
{
    if (!attributedDic || !attributedString || range.isEmpty())
        return std::nullopt;
    graphics::AttributedString text(*attributedString);
    // A range past the end gives nothing rather than a text without the attributes.
    if (!range.fitsIn(text.length()) || !text.addAttributes(*attributedDic, range))
        return std::nullopt;
    return text;
}

/*
 * Colours a link's characters and marks them with the run attribute, either over a range of a
 * given string or as a piece to append.
 */
#include "ui/richtext/LumoLinkStorage.h"

#include "ui/richtext/NSMutableAttributedStringCoreText.h"

void LumoLinkStorage::addTextStorageWithAttributedString(graphics::AttributedString& string)
{
    // A range beyond the string leaves it untouched.
    if (!range_.fitsIn(string.length()))
        return;
    NSMutableAttributedStringCoreText::addAttributeTextColor(string, textColor_, range_);
    string.addAttribute(LumoTextRunAttributedName, runAttributeValue(), range_);
}

graphics::AttributedString LumoLinkStorage::appendTextStorageAttributedString()
{
    graphics::AttributedString piece(text_);
    // Must come before the call below, which writes over range_.
    range_ = {0, piece.length()};
    addTextStorageWithAttributedString(piece);
    return piece;
}

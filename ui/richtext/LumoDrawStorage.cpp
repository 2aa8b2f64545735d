/*
 * Swaps a range of text for one placeholder character whose run delegate reserves an inline box.
 * The font metrics and the count of characters already removed must be set first, because they
 * feed the alignment choice and fixRange_, the range actually replaced. Box metrics are computed
 * from the current fields whenever the delegate asks, so later size or margin changes reach the
 * next query.
 */
#include "ui/richtext/LumoDrawStorage.h"

using graphics::AttributedString;
using graphics::Range;

void LumoDrawStorage::addTextStorageWithAttributedString(AttributedString& string)
{
    if (fixRange_.location == Range::notFound || !fixRange_.fitsIn(string.length()))
        return;
    if (!string.replaceCharacters(fixRange_, spaceReplaceString()))
        return;
    // Set only after a successful replacement; the early returns leave the old value.
    realRange_ = {fixRange_.location, 1};
    setAppropriateAlignment();
    addRunDelegateWithAttributedString(string, realRange_);
}

AttributedString LumoDrawStorage::appendTextStorageAttributedString()
{
    AttributedString piece(spaceReplaceString());
    range_ = {0, 1};
    setAppropriateAlignment();
    addRunDelegateWithAttributedString(piece, range_);
    return piece;
}

// Takes a descent that is negative below the baseline: -4 is stored as 4.
void LumoDrawStorage::setTextfontAscent(double ascent, double descent)
{
    fontAscent_ = ascent;
    fontDescent_ = -descent;
}

void LumoDrawStorage::currentReplacedStringNum(std::int64_t count)
{
    fixRange_ = fixRange(range_, count);
}

double LumoDrawStorage::getDrawRunAscentHeight() const
{
    double h = size_.height + margin_.top + margin_.bottom;
    switch (drawAlignment_) {
    case 0:
        return h - fontDescent_;
    case 1:
        // With ascent 12, descent 4 and h 10 this gives 9, and the descent method gives 1; the two
        // must add up to h.
        return h / 2 + ((fontAscent_ + fontDescent_) / 2 - fontDescent_);
    case 2:
        return fontAscent_;
    default:
        return 0;
    }
}

double LumoDrawStorage::getDrawRunDescentHeight() const
{
    double h = size_.height + margin_.top + margin_.bottom;
    switch (drawAlignment_) {
    case 0:
        return fontDescent_;
    case 1:
        return h / 2 - ((fontAscent_ + fontDescent_) / 2 - fontDescent_);
    case 2:
        return h - fontAscent_;
    default:
        return 0;
    }
}

double LumoDrawStorage::getDrawRunWidth() const
{
    return size_.width + margin_.left + margin_.right;
}

void LumoDrawStorage::setAppropriateAlignment()
{
    // Compares the height without margins, and overwrites the stored alignment.
    if (size_.height <= fontAscent_ + fontDescent_)
        drawAlignment_ = 1;
}

Range LumoDrawStorage::fixRange(Range range, std::int64_t count)
{
    if (count < 0)
        return range;
    auto location = static_cast<std::int64_t>(range.location);
    // With count 3, {10, 2} becomes {7, 2}, {2, 5} becomes {2, 2}, and {2, 3} is not found.
    if (location - count >= 0)
        return {static_cast<std::size_t>(location - count), range.length};
    auto length = static_cast<std::int64_t>(range.length);
    if (length - count > 0)
        return {range.location, static_cast<std::size_t>(length - count)};
    return {Range::notFound, 0};
}

void LumoDrawStorage::addRunDelegateWithAttributedString(AttributedString& string, Range range)
{
    string.addAttribute(LumoTextRunAttributedName, runAttributeValue(), range);
    std::weak_ptr<LumoTextStorageProtocol> weak = weak_from_this();
    string.addAttributes({.runDelegate = std::make_shared<graphics::RunDelegate>([weak] {
        // The cast must be dynamic because the base is virtual. An expired storage yields default
        // metrics.
        auto storage = std::dynamic_pointer_cast<LumoDrawStorage>(weak.lock());
        if (!storage)
            return graphics::RunDelegate::Metrics{};
        return graphics::RunDelegate::Metrics{
            storage->getDrawRunAscentHeight(), storage->getDrawRunDescentHeight(), storage->getDrawRunWidth()};
    })},
        range);
}

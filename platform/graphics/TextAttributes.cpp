/*
 * Combines and prunes the attribute sets of styled text. merge() lays one set over another and
 * remove() makes a single built-in attribute absent again. Both name the fields one by one, so a
 * new attribute needs its own lines in each.
 */
#include "platform/graphics/TextAttributes.h"

namespace graphics {

void TextAttributes::merge(const TextAttributes& other)
{
    if (other.font)
        font = other.font;
    if (other.foregroundColor)
        foregroundColor = other.foregroundColor;
    if (other.backgroundColor)
        backgroundColor = other.backgroundColor;
    // Tests presence, not value: a kern of 0 in `other` is set and replaces a kern of 2 here.
    if (other.kern)
        kern = other.kern;
    if (other.paragraphStyle)
        paragraphStyle = other.paragraphStyle;
    if (other.underlineStyle)
        underlineStyle = other.underlineStyle;
    if (other.underlineColor)
        underlineColor = other.underlineColor;
    if (other.runDelegate)
        runDelegate = other.runDelegate;
    for (const auto& [key, value] : other.custom)
        custom[key] = value;
}

void TextAttributes::remove(AttributeKey key)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a new key.
    switch (key) {
    case AttributeKey::Font:
        font.reset();
        break;
    case AttributeKey::ForegroundColor:
        foregroundColor.reset();
        break;
    case AttributeKey::BackgroundColor:
        backgroundColor.reset();
        break;
    case AttributeKey::Kern:
        kern.reset();
        break;
    case AttributeKey::ParagraphStyle:
        paragraphStyle.reset();
        break;
    case AttributeKey::UnderlineStyle:
        underlineStyle.reset();
        break;
    case AttributeKey::UnderlineColor:
        underlineColor.reset();
        break;
    case AttributeKey::RunDelegate:
        runDelegate.reset();
        break;
    }
}

} // namespace graphics

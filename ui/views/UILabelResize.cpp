/*
 * Sizes labels by measuring their text and writing the result into the frame. Every path goes
 * through one measuring function and one set-up routine; the line-count and capped variants build
 * on that routine and then correct the height it left. Only the plain text setter leaves the frame
 * alone.
 */
#include "ui/views/UILabelResize.h"

#include "ui/views/UIViewFrame.h"

#include "app/common/LumoCommonMethod.h"

#include "platform/graphics/TextMeasurer.h"

#include <algorithm>
#include <string>

kit::Size UILabelResize::measuredSize(std::string_view text, double width, const graphics::Font& font)
{
    // Only the font is given to the measure: it wraps as the platform does by default.
    const std::string safe = LumoCommonMethod::stringByReplaceSomeCrashedUnicodeString(text);
    return graphics::TextMeasurer::boundingSize(safe, font, {width, kUnboundedHeight});
}

void UILabelResize::initResizeLabelWithText(kit::Label& label, std::string_view text, double width,
    const graphics::Font& font, bool isFixedWidth, graphics::LineBreakMode lineBreakMode)
{
    label.setNumberOfLines(0);
    label.setText(std::string(text));
    label.setFont(font);
    label.setLineBreakMode(lineBreakMode);
    const kit::Size measured = measuredSize(text, width, font);
    UIViewFrame::setSize(label, {isFixedWidth ? width : measured.width, measured.height});
}

void UILabelResize::setText(kit::Label& label, std::string_view text, const graphics::Font& font,
    graphics::Color textColor, graphics::TextAlignment textAlignment)
{
    label.setText(std::string(text));
    label.setFont(font);
    label.setTextColor(textColor);
    label.setTextAlignment(textAlignment);
    label.setBackgroundColor(graphics::Color::clear());
}

std::shared_ptr<kit::Label> UILabelResize::initResizeLabelWithLines(int lines, double width, const graphics::Font& font)
{
    const int breaks = lines - 1;
    // The count of breaks is checked before the cast, as a negative one would become a huge
    // length. Three lines give two breaks; zero or fewer lines give an empty text.
    const std::string text(breaks < 1 ? 0 : static_cast<std::size_t>(breaks), '\n');
    auto label = initResizeLabelWithText(text, width, font, true);
    // Must follow the set-up, which resets the line count to unlimited.
    label->setNumberOfLines(lines);
    UIViewFrame::setHeight(*label, UIViewFrame::height(*label) + 1);
    return label;
}

std::shared_ptr<kit::Label> UILabelResize::initLabelWithMaxLines(
    int maxLines, std::string_view text, double width, const graphics::Font& font)
{
    auto label = initResizeLabelWithText(text, width, font, true);
    const double cap = UIViewFrame::height(*initResizeLabelWithLines(maxLines, width, font));
    // The floor is applied last and so wins over the cap: with a 12-point font, a text 60 high
    // under a cap of 43 gives 43, and a cap of 10 would still give 16.
    const double height = std::max(std::min(UIViewFrame::height(*label), cap), font.pointSize() + 4);
    UIViewFrame::setHeight(*label, height);
    return label;
}

kit::Size UILabelResize::getStringSizeForWidth(kit::Label& label, double width)
{
    // Held as a separate string because the set-up below replaces the label's text while still
    // reading from this one.
    const std::string text = label.text();
    initResizeLabelWithText(label, text, width, label.font(), false, graphics::LineBreakMode::CharWrap);
    return UIViewFrame::size(label);
}

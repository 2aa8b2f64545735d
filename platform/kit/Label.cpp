/*
 * Measures and draws text through one small cache of layouts. Setters whose value enters a layout
 * drop the cache; those that can change the size go through textChanged, which also renews the
 * intrinsic size, while colour and alignment only ask for a redraw. Measuring and drawing both end
 * in layoutWithin, which returns a kept layout or builds one from styledText. Plain text takes its
 * alignment from the layout options, attributed text from a paragraph style.
 */
#include "platform/kit/Label.h"

#include "platform/graphics/Context.h"
#include "platform/kit/Screen.h"

#include <cmath>
#include <utility>

namespace kit {
double Label::ceilToPixel(double value)
{
    const double scale = Screen::main().scale();
    // The small subtraction keeps rounding noise from costing a pixel. At scale 2, 10.2 becomes
    // 10.5, while 10.5000000001 stays 10.5 instead of growing to 11.
    return std::ceil(value * scale - 1e-9) / scale;
}

graphics::AttributedString Label::withDefaults(
    const graphics::AttributedString& text, const graphics::TextAttributes& defaults)
{
    // The defaults over the whole text, then each run's own attributes over them: runs without
    // attributes of their own cost no edit.
    graphics::TextAttributes base;
    base.font = defaults.font;
    base.foregroundColor = defaults.foregroundColor;
    base.paragraphStyle = defaults.paragraphStyle;
    graphics::AttributedString styled(text.string(), base);
    // The runs are read from the original while the edits go to the copy, so the enumeration never
    // walks a string that is changing.
    text.enumerateAttributes([&](const graphics::TextAttributes& attributes, graphics::Range range) {
        if (!attributes.isEmpty())
            styled.addAttributes(attributes, range);
    });
    return styled;
}

Label::Label() { setUserInteractionEnabled(false); }

Label::Label(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

void Label::textChanged()
{
    cache_.reset();
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
}

void Label::setText(std::string text)
{
    // Equal text still goes on when an attributed text is set, since setting plain text has to
    // drop its attributes.
    if (text == text_ && !attributed_)
        return;
    text_ = std::move(text);
    attributed_.reset();
    textChanged();
}

void Label::setAttributedText(std::optional<graphics::AttributedString> text)
{
    // The string must be copied out before the move below empties the argument. No text at all
    // clears both members.
    text_ = text ? text->string() : std::string();
    attributed_ = std::move(text);
    textChanged();
}

void Label::setFont(const graphics::Font& font)
{
    if (font == font_)
        return;
    font_ = font;
    textChanged();
}

void Label::setTextColor(Color color)
{
    textColor_ = color;
    // The colour is part of the laid-out text, so the layout has to go although its size would be
    // the same.
    cache_.reset();
    setNeedsDisplay();
}

void Label::setHighlightedTextColor(std::optional<Color> color)
{
    highlightedTextColor_ = color;
    cache_.reset();
    setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted)
{
    if (highlighted == highlighted_)
        return;
    highlighted_ = highlighted;
    cache_.reset();
    setNeedsDisplay();
}

void Label::setEnabled(bool enabled)
{
    enabled_ = enabled;
    cache_.reset();
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    cache_.reset();
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines)
{
    if (lines == numberOfLines_)
        return;
    // A negative count becomes 0, which means no limit.
    numberOfLines_ = std::max(lines, 0);
    textChanged();
}

void Label::setLineBreakMode(LineBreakMode mode)
{
    if (mode == lineBreakMode_)
        return;
    lineBreakMode_ = mode;
    textChanged();
}

void Label::setPreferredMaxLayoutWidth(double width)
{
    preferredMaxLayoutWidth_ = width;
    // The cache can stay: the width is among the limits a kept layout is checked against.
    invalidateIntrinsicContentSize();
}

// Highlighting picks the colour first and disabling then halves its alpha, say 0.8 to 0.4. In
// attributed text this reaches only the runs without a colour of their own.
graphics::AttributedString Label::styledText() const
{
    Color color = textColor_;
    if (highlighted_ && highlightedTextColor_)
        color = *highlightedTextColor_;
    if (!enabled_)
        color = color.withAlpha(color.alpha * 0.5);
    graphics::TextAttributes base;
    base.font = font_;
    base.foregroundColor = color;
    if (!attributed_)
        return graphics::AttributedString(text_, base);
    base.paragraphStyle = graphics::ParagraphStyle{.alignment = alignment_};
    return withDefaults(*attributed_, base);
}

namespace {

// A width or height limit as the layout reads it: 0 or less, or infinite, is no limit.
double labelLayoutLimit(double value) { return value > 0 && std::isfinite(value) ? value : 0; }

} // namespace

bool Label::Cached::serves(double requestWidth, double requestHeight, LineBreakMode requestMode) const
{
    if (width != requestWidth || mode != requestMode)
        return false;
    if (height == requestHeight)
        return true;
    // A layout that left nothing out is the same under any height its lines fit in.
    const double bottom = layout.lineCount() > 0 ? layout.lineRect(layout.lineCount() - 1).maxY() : 0;
    // An untruncated layout whose last line ends at 40 serves a height of 60 or no limit, but not
    // 30. A truncated one serves only the very height it was made for.
    return !layout.isTruncated() && (requestHeight == 0 || bottom <= requestHeight);
}

// The reference points into the cache, so use it before the next layout request or setter, which
// may replace what it refers to.
const graphics::TextLayout& Label::layoutWithin(double width, double height, LineBreakMode mode) const
{
    // Brought to one form first, so that negative, zero and infinite limits share an entry.
    width = labelLayoutLimit(width);
    height = labelLayoutLimit(height);
    if (cache_.recent && cache_.recent->serves(width, height, mode))
        return cache_.recent->layout;
    if (cache_.older && cache_.older->serves(width, height, mode)) {
        // Moved to the front, so the next miss evicts the other layout.
        std::swap(cache_.recent, cache_.older);
        return cache_.recent->layout;
    }
    graphics::TextLayoutOptions options;
    options.width = width;
    options.height = height;
    options.maxLines = numberOfLines_;
    options.lineBreakMode = mode;
    if (!attributed_)
        options.alignment = alignment_;
    cache_.older = std::move(cache_.recent);
    cache_.recent = Cached{width, height, mode, graphics::TextLayout(styledText(), options)};
    return cache_.recent->layout;
}

const graphics::TextLayout& Label::layoutFor(Size size) const
{
    return layoutWithin(size.width, size.height, lineBreakMode_);
}

Size Label::sizeThatFits(Size size) const
{
    // Empty text takes no room, not even the height of a line.
    if (text_.empty())
        return {0, 0};
    // The measure is a layout: alignment moves lines but does not change the size, so a draw at
    // the same width can use it.
    const double width = numberOfLines_ == 1 || size.width <= 0 ? 0 : size.width;
    // A single line is measured without a width limit and clipped rather than truncated, so the
    // result is its full width and may exceed the size asked about.
    const Size measured
        = layoutWithin(width, 0, numberOfLines_ == 1 ? LineBreakMode::Clip : lineBreakMode_).size();
    return {ceilToPixel(measured.width), ceilToPixel(measured.height)};
}

Size Label::intrinsicContentSize() const
{
    // Without a preferred width the current bounds decide. While those are still 0 wide there is
    // no limit, and the text is measured unwrapped.
    const double width = numberOfLines_ == 1 ? 0 : preferredMaxLayoutWidth_ > 0 ? preferredMaxLayoutWidth_ : bounds().width();
    return sizeThatFits({width, 0});
}

void Label::drawRect(graphics::Context& context, const Rect& rect)
{
    if (text_.empty())
        return;
    const auto& layout = layoutFor(rect.size);
    // Text of height 20 in a rectangle of 40 starts 10 down. Text taller than the rectangle starts
    // at its top, so the first lines stay in view.
    const double top = rect.y() + std::max(0.0, (rect.height() - layout.size().height) / 2);
    context.drawText(layout, {rect.x(), top});
}

} // namespace kit

#pragma once

// A read-only text: plain or attributed, in a font and colour, aligned, on a number of lines
// (0: as many as it needs), broken and truncated by a line-break mode. It measures and draws
// through graphics with the pinned font, so its sizes are the same on every machine; sizes it
// reports are rounded up to the pixel grid of the screen. The text is drawn centred vertically.
//
// The text is shown exactly as given. Attributes an attributed text leaves unset (font, colour,
// alignment) come from the label.
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/kit/View.h"

#include <optional>
#include <string>

namespace kit {

using TextAlignment = graphics::TextAlignment;
using LineBreakMode = graphics::LineBreakMode;

class Label : public View {
public:
    Label();
    explicit Label(const Rect& frame);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // The attributed text, when one was set.
    const std::optional<graphics::AttributedString>& attributedText() const { return attributed_; }
    void setAttributedText(std::optional<graphics::AttributedString> text);

    const graphics::Font& font() const { return font_; }
    void setFont(const graphics::Font& font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    std::optional<Color> highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<Color> color);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);
    // The width a multi-line label wraps at when it reports its natural size (0: its own width).
    double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(double width);

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    void drawRect(graphics::Context& context, const Rect& rect) override;
    std::string displayedText() const override { return text_; }

    // The text with the label's attributes filled in where it has none.
    graphics::AttributedString styledText() const;
    // The layout of the text within a size (what drawRect draws in the bounds). The label keeps
    // its last layouts, so a measure followed by a draw at the same width (and a height its
    // lines fit in) lays the text out once.
    const graphics::TextLayout& layoutFor(Size size) const;

protected:
    // The text with every attribute of `defaults` (font, colour, paragraph style) filled in
    // where a run has none; the text's own attributes win.
    static graphics::AttributedString withDefaults(
        const graphics::AttributedString& text, const graphics::TextAttributes& defaults);
    // A measured length rounded up to the screen's pixel grid.
    static double ceilToPixel(double value);
    // Forgets the cached layout and asks for a redraw and a new intrinsic size.
    void textChanged();

private:
    // The layout within a width and height (0: no limit) by a line-break mode, the kept one when
    // it is the same layout.
    const graphics::TextLayout& layoutWithin(double width, double height, LineBreakMode mode) const;

    std::string text_;
    std::optional<graphics::AttributedString> attributed_;
    graphics::Font font_ = graphics::Font::system(17);
    Color textColor_ = Color::black();
    std::optional<Color> highlightedTextColor_;
    TextAlignment alignment_ = TextAlignment::Left;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
    int numberOfLines_ = 1;
    double preferredMaxLayoutWidth_ = 0;
    bool highlighted_ = false;
    bool enabled_ = true;

    // A layout and the limits it was made within.
    struct Cached {
        double width = 0;
        double height = 0;
        LineBreakMode mode = LineBreakMode::WordWrap;
        graphics::TextLayout layout;

        // True when a layout within these limits would be this one.
        bool serves(double requestWidth, double requestHeight, LineBreakMode requestMode) const;
    };
    // The last two layouts (a measure and a draw at another width or mode both stay), the most
    // recent first; every change of the text, its attributes or the line settings drops them.
    struct LayoutCache {
        std::optional<Cached> recent;
        std::optional<Cached> older;
        void reset()
        {
            recent.reset();
            older.reset();
        }
    };
    mutable LayoutCache cache_;
};

} // namespace kit

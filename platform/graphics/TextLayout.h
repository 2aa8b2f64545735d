#pragma once

// Lays out an attributed string in lines, the way the phone's labels and text drawing do:
// wrapping at a width by words (falling back to characters for a word longer than the line)
// or by characters, a line limit and a height limit, and truncation of the last permitted
// line at its head, middle or tail with "…".
//
// Coordinates are y-down, relative to the top-left corner of the layout. The result is an
// immutable value without platform objects: it may be made on any thread (layout uses a
// per-thread text context) and drawn or read on another.
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Forward.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/TextLine.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace graphics {

struct TextLayoutOptions {
    // Width to wrap at; 0 or less: no wrapping, lines end only at line breaks.
    double width = 0;
    // Lines that do not fit entirely are left out (the first line always stays); 0 or less:
    // no limit.
    double height = 0;
    // 0: no limit.
    int maxLines = 0;
    // Overrides the line-break mode of the paragraph styles. Truncation modes and Clip wrap by
    // words; the truncation applies to the last line shown when text is left out (or when
    // the text does not fit the width without wrapping).
    std::optional<LineBreakMode> lineBreakMode;
    // Overrides the alignment of the paragraph styles.
    std::optional<TextAlignment> alignment;
};

class TextLayout {
public:
    // An empty layout.
    TextLayout();
    TextLayout(const AttributedString& string, const TextLayoutOptions& options = {});
    // A plain text in one font and colour.
    TextLayout(
        std::string_view text, const Font& font, const TextLayoutOptions& options = {}, Color color = Color::black());

    const AttributedString& attributedString() const;
    // Width of the widest line (trailing white space not counted) and height from the top of
    // the first line to the bottom of the last. An empty text has one empty line.
    Size size() const;
    std::size_t lineCount() const { return lines_.size(); }
    const std::vector<TextLine>& lines() const { return lines_; }
    // Line origin (start of the baseline) of a line, y-down from the layout's top.
    Point lineOrigin(std::size_t line) const;
    // The box of a line: from its origin x over its width, from the top of its ascent to the
    // bottom of its descent.
    Rect lineRect(std::size_t line) const;
    // True when text was left out or a line was truncated.
    bool isTruncated() const;

    // The index of the character under a point, or nothing when no character is there.
    std::optional<std::size_t> characterIndexAt(Point point) const;
    // The caret index nearest to a point.
    std::size_t closestIndexTo(Point point) const;
    // The boxes covering a range, one per line it meets.
    std::vector<Rect> rectsForRange(Range range) const;

private:
    explicit TextLayout(std::shared_ptr<const internal::LayoutData> data);

    std::shared_ptr<const internal::LayoutData> data_;
    std::vector<TextLine> lines_;
};

} // namespace graphics

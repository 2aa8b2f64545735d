#pragma once

// One laid-out line of text, the phone's CTLine: its string range, its glyph runs with their
// attributes and typographic bounds, caret offsets, hit testing, flush offsets and truncation.
//
// Coordinates are relative to the line origin: the pen position at the start of the baseline,
// x growing to the right. Lines are immutable values that share their layout; they hold no
// platform objects, so they may be made on one thread and read or drawn on another.
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Forward.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Range.h"
#include "platform/graphics/TextAttributes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace graphics {

struct TypographicBounds {
    double width = 0;
    double ascent = 0; // above the baseline, positive
    double descent = 0; // below the baseline, positive
    double leading = 0;

    bool operator==(const TypographicBounds&) const = default;
};

// A run of glyphs of one font and one set of attributes (the phone's CTRun).
struct GlyphRun {
    // The characters of the run in the laid-out string.
    Range stringRange;
    // The attributes of those characters.
    TextAttributes attributes;
    TypographicBounds bounds;
    // Offset of the run's left edge from the line origin.
    double x = 0;
    bool rightToLeft = false;
    // True when the run is an inline box of a run delegate.
    bool isInlineBox = false;
};

enum class TruncationType : std::uint8_t { Start, End, Middle };

class TextLine {
public:
    // An empty line.
    TextLine();
    // The whole string as one line, without wrapping (CTLineCreateWithAttributedString).
    static TextLine create(const AttributedString& string);

    // The characters of the line (for a truncated line: those of the string it was made from).
    Range stringRange() const;
    const std::vector<GlyphRun>& runs() const;
    TypographicBounds typographicBounds() const;
    double width() const { return typographicBounds().width; }
    // Width of the white space at the end of the line.
    double trailingWhitespaceWidth() const;
    // True when this line was cut and holds a truncation token.
    bool isTruncated() const;
    // The characters the line shows (its token included; a line break at its end left out).
    std::string text() const;

    // The caret offset before the character at `index` (clamped to the line's range).
    double offsetForStringIndex(std::size_t index) const;
    // The caret index nearest to a position (only x counts): the index before the character
    // when the position lies on its leading half, after it on the trailing half.
    std::size_t stringIndexForPosition(Point position) const;
    // The index of the character whose box holds x, or nothing when x lies outside the line.
    std::optional<std::size_t> characterIndexAtOffset(double x) const;
    // Where a line of this width starts to be flush within `flushWidth`: 0 left, 0.5 centred,
    // 1 right (the trailing white space is not counted).
    double penOffsetForFlush(double flushFactor, double flushWidth) const;

    // The line cut to fit `width` with a token (by default "…" with the attributes of the
    // character where the cut is made). The line itself when it fits; nothing when not even
    // the token fits.
    std::optional<TextLine> truncated(
        double width, TruncationType type, const std::optional<TextLine>& token = std::nullopt) const;

    // Drawn by Context::drawTextLine.
    const internal::LayoutData& data() const { return *data_; }
    std::size_t index() const { return index_; }

private:
    friend class TextLayout;
    friend class TextFrame;
    TextLine(std::shared_ptr<const internal::LayoutData> data, std::size_t index) :
        data_(std::move(data)),
        index_(index)
    {
    }

    std::shared_ptr<const internal::LayoutData> data_;
    std::size_t index_ = 0;
};

} // namespace graphics

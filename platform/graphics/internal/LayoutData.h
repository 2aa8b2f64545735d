#pragma once

// The plain data of a text layout, shared by TextLayout, TextFrame and TextLine: lines with
// their runs, glyphs and caret positions. Holds no platform objects, so it can cross threads.
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/TextLine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace graphics::internal {

struct Glyph {
    std::uint32_t id = 0;
    double x = 0; // from the run's left edge
    double y = 0; // offset from the baseline, y-down
    bool unknown = false; // no glyph in the font: drawn as a box of width `width`
    double width = 0;
};

struct RunData {
    Font font;
    std::vector<Glyph> glyphs;
};

struct Caret {
    std::size_t index = 0; // UTF-16 index of a character start
    std::size_t units = 1; // 2 for a character outside the basic plane
    double x = 0; // from the line origin
    double width = 0; // the character's share of its cluster's advance
    bool clusterStart = true; // a line may be cut before this character
};

struct LineData {
    Range range;
    Point origin; // y-down from the layout's top-left: start of the baseline
    TypographicBounds bounds;
    double trailingWhitespace = 0;
    bool truncated = false;
    // What a truncated line shows (token included); other lines show their range.
    std::shared_ptr<const AttributedString> shown;
    std::vector<GlyphRun> runs;
    std::vector<RunData> runData; // parallel to runs
    std::vector<Caret> carets; // one per character, by index
};

struct LayoutData {
    // The string laid out; `offset` is added to every index the layout reports (a frame of a
    // range of a longer string reports indexes of that string).
    std::shared_ptr<const AttributedString> string;
    std::size_t offset = 0;
    // The font of characters without one.
    Font baseFont;
    std::vector<LineData> lines;
    Size size;
    bool truncated = false;
};

} // namespace graphics::internal

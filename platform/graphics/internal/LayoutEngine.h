#pragma once

// Lays out attributed strings with Pango into plain LayoutData, and truncates lines.
#include "platform/graphics/internal/LayoutData.h"

#include <memory>
#include <optional>

namespace graphics::internal {

struct LayoutRequest {
    double width = 0; // wrap width; 0 or less, or infinite: no wrapping
    double height = 0; // lines must fit entirely; 0 or less, or infinite: no limit
    int maxLines = 0; // 0: no limit
    std::optional<LineBreakMode> lineBreakMode;
    std::optional<TextAlignment> alignment;
    // Label rules (false): truncation modes and Clip wrap by words and truncate the last line
    // shown; the first line is kept even when it does not fit the height.
    // Paragraph rules (true, the layout engine's frames): with Clip and the truncation modes each
    // paragraph is one line, truncated to the width; only lines that fit the height are kept.
    bool paragraphRules = false;
    // The whole string as one line (line breaks do not start new lines).
    bool singleLine = false;
    std::size_t indexOffset = 0;
    // The font of characters without one, and of the empty line of an empty text.
    Font baseFont;
};

std::shared_ptr<LayoutData> layoutText(std::shared_ptr<const AttributedString> string, const LayoutRequest& request);

// The line cut to fit `width` with a token ("…" in the attributes at the cut when none is
// given). When `force` is set a token is placed even if the line fits (at the end for End and
// Middle, at the start for Start). Nothing when the token alone does not fit.
std::optional<LineData> truncateLine(const LayoutData& data, std::size_t line, double width, TruncationType type,
    const AttributedString* token, bool force);

} // namespace graphics::internal

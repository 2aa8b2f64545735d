#pragma once

// Makes text frames from an attributed string, the phone's CTFramesetter. Paragraphs wrap as
// their paragraph style says: word wrapping (by words, characters for over-long words) or
// character wrapping; with Clip or a truncation mode each paragraph is one line, cut at the
// frame's width (truncated with "…" at the head, middle or tail).
//
// A range of length 0 means from its location to the end of the string.
// Safe to use from any thread; one framesetter must not be used by two threads at once. The
// last layout of unlimited height is kept, so a frame made at the suggested size (the usual
// pair of calls) costs no second layout.
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/TextFrame.h"

namespace graphics {

class Framesetter {
public:
    explicit Framesetter(AttributedString string) : string_(std::move(string)) { }

    const AttributedString& attributedString() const { return string_; }

    // The size the characters of `range` need within `constraints` (a width of 0 or less, or
    // an infinite one, does not wrap; lines that do not fit the height are not counted):
    // the widest line and the height of the lines that fit. `fitRange` receives the
    // characters of those lines. Not rounded.
    Size suggestFrameSize(Range range, Size constraints, Range* fitRange = nullptr) const;
    // The frame of the characters of `range` laid out in `rect` from its top, keeping the
    // lines that fit its height entirely.
    TextFrame createFrame(Range range, Rect rect) const;

private:
    std::shared_ptr<const internal::LayoutData> layout(Range range, Size size) const;

    AttributedString string_;
    // The last layout of unlimited height: its range and width.
    mutable std::shared_ptr<const internal::LayoutData> kept_;
    mutable Range keptRange_;
    mutable double keptWidth_ = 0;
};

} // namespace graphics

#pragma once

// Text laid out in a rectangle by a Framesetter, the phone's CTFrame.
//
// Line origins are in the phone's layout coordinates: y grows upwards from the bottom-left
// corner of the frame's rectangle, so the first line's origin is near the top (rect height
// minus its ascent). Drawing a frame into a y-down view therefore first flips the context:
// translate (0, view height) and scale (1, -1), as on the phone.
#include "platform/graphics/Forward.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Range.h"
#include "platform/graphics/TextLine.h"

#include <memory>
#include <vector>

namespace graphics {

class TextFrame {
public:
    TextFrame();

    // The rectangle the text was laid out in.
    Rect rect() const { return rect_; }
    // The characters the frame was made for.
    Range stringRange() const { return range_; }
    // The characters of the lines that fit.
    Range visibleStringRange() const;
    const std::vector<TextLine>& lines() const { return lines_; }
    // Origins of all lines, relative to the rectangle's bottom-left corner, y-up.
    std::vector<Point> lineOrigins() const;
    Point lineOrigin(std::size_t line) const;

private:
    friend class Framesetter;
    TextFrame(std::shared_ptr<const internal::LayoutData> data, Range range, Rect rect);

    std::shared_ptr<const internal::LayoutData> data_;
    Range range_;
    Rect rect_;
    std::vector<TextLine> lines_;
};

} // namespace graphics

/*
 * Turns text and options into a fixed set of lines and answers geometry questions about them. The
 * public constructors pack their input into a request, the layout engine returns shared data, and
 * the private constructor makes one TextLine per line over that same data. Hit tests and range
 * boxes choose lines by their vertical extent and leave the horizontal part to TextLine.
 */
#include "platform/graphics/TextLayout.h"

#include "platform/graphics/internal/LayoutEngine.h"

#include <algorithm>
#include <cmath>

namespace graphics {

namespace {

internal::LayoutRequest requestOf(const TextLayoutOptions& options, Font baseFont = Font())
{
    internal::LayoutRequest request;
    request.baseFont = baseFont;
    request.width = options.width;
    request.height = options.height;
    request.maxLines = options.maxLines;
    request.lineBreakMode = options.lineBreakMode;
    request.alignment = options.alignment;
    return request;
}

} // namespace

// Lays out an empty string instead of leaving data_ null, because the accessors below dereference
// it without a check.
TextLayout::TextLayout() : TextLayout(AttributedString()) { }

TextLayout::TextLayout(const AttributedString& string, const TextLayoutOptions& options) :
    TextLayout(internal::layoutText(std::make_shared<AttributedString>(string), requestOf(options)))
{
}

TextLayout::TextLayout(std::string_view text, const Font& font, const TextLayoutOptions& options, Color color) :
    TextLayout(internal::layoutText(
        std::make_shared<AttributedString>(text, TextAttributes{.font = font, .foregroundColor = color}),
        requestOf(options, font)))
{
}

TextLayout::TextLayout(std::shared_ptr<const internal::LayoutData> data) : data_(std::move(data))
{
    // lines_ runs parallel to data_->lines, so one index serves both.
    for (std::size_t i = 0; i < data_->lines.size(); ++i)
        lines_.push_back(TextLine(data_, i));
}

const AttributedString& TextLayout::attributedString() const { return *data_->string; }

Size TextLayout::size() const { return data_->size; }

Point TextLayout::lineOrigin(std::size_t line) const
{
    return line < data_->lines.size() ? data_->lines[line].origin : Point{};
}

Rect TextLayout::lineRect(std::size_t line) const
{
    if (line >= data_->lines.size())
        return {};
    const internal::LineData& l = data_->lines[line];
    // The origin lies on the baseline and y grows downwards, so the top is y minus ascent: origin
    // y 12, ascent 12 and descent 3 give a box from 0 to 15.
    return {l.origin.x, l.origin.y - l.bounds.ascent, l.bounds.width, l.bounds.ascent + l.bounds.descent};
}

bool TextLayout::isTruncated() const { return data_->truncated; }

std::optional<std::size_t> TextLayout::characterIndexAt(Point point) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Rect box = lineRect(i);
        // The bottom edge is excluded, so a point on the border of two touching lines belongs to
        // the lower one.
        if (point.y >= box.minY() && point.y < box.maxY())
            return lines_[i].characterIndexAtOffset(point.x - box.x());
    }
    return std::nullopt;
}

std::size_t TextLayout::closestIndexTo(Point point) const
{
    std::size_t best = 0;
    double distance = INFINITY;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Rect box = lineRect(i);
        // Zero inside the line, otherwise the vertical gap: y 20 against a box from 0 to 15 gives
        // 5. The strict comparison below keeps the earlier line on a tie.
        double d = point.y < box.minY() ? box.minY() - point.y : (point.y >= box.maxY() ? point.y - box.maxY() : 0);
        if (d < distance) {
            distance = d;
            best = i;
        }
    }
    if (lines_.empty())
        return 0;
    // Carets are measured from the line's own start, so the origin is taken off first.
    return lines_[best].stringIndexForPosition({point.x - lineOrigin(best).x, 0});
}

std::vector<Rect> TextLayout::rectsForRange(Range range) const
{
    std::vector<Rect> rects;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Range common = lines_[i].stringRange().intersection(range);
        if (common.length == 0)
            continue;
        Rect box = lineRect(i);
        double x0 = lines_[i].offsetForStringIndex(common.location);
        double x1 = lines_[i].offsetForStringIndex(common.end());
        // The end caret can lie left of the start caret in right-to-left text: x0 30 and x1 10
        // give a box at 10 with width 20.
        rects.push_back({box.x() + std::min(x0, x1), box.y(), std::abs(x1 - x0), box.height()});
    }
    return rects;
}

} // namespace graphics

/*
 * Turns a range of an attributed string into laid-out lines, either to measure them or to wrap
 * them in a frame. Both requests first resolve the range and then go through the same layout step,
 * which reuses the last unlimited-height result when it can. Frames and their lines share that
 * layout data, which is const once handed out, so a kept layout can serve several frames.
 */
#include "platform/graphics/Framesetter.h"

#include "platform/graphics/internal/LayoutEngine.h"

#include <algorithm>
#include <cmath>

namespace graphics {

namespace {

Range resolved(Range range, std::size_t length)
{
    // Comparing with length - location avoids overflow in location + length, and this check keeps
    // that subtraction from wrapping. For 10 characters, {4, 20} becomes {4, 6} and {12, 3}
    // becomes {10, 0}.
    if (range.location > length)
        return {length, 0};
    if (range.length == 0 || range.length > length - range.location)
        return {range.location, length - range.location};
    return range;
}

// Written as !(height > 0) so that NaN counts as unlimited too, along with zero and negative
// heights.
bool isUnlimited(double height) { return !(height > 0) || !std::isfinite(height) || height >= 1e30; }

std::shared_ptr<internal::LayoutData> frameLayout(const AttributedString& string, Range range, Size size)
{
    if (range.length == 0) {
        auto data = std::make_shared<internal::LayoutData>();
        data->string = std::make_shared<AttributedString>();
        // The offset lets linesRange report an empty range at the requested location instead of at
        // 0.
        data->offset = range.location;
        return data;
    }
    internal::LayoutRequest request;
    request.width = size.width;
    request.height = size.height;
    request.paragraphRules = true;
    // The engine sees a substring starting at 0; the offset carries its place in the full string.
    request.indexOffset = range.location;
    return internal::layoutText(std::make_shared<AttributedString>(string.substring(range)), request);
}

Range linesRange(const internal::LayoutData& data)
{
    if (data.lines.empty())
        return {data.offset, 0};
    return {data.lines.front().range.location, data.lines.back().range.end() - data.lines.front().range.location};
}

} // namespace

std::shared_ptr<const internal::LayoutData> Framesetter::layout(Range range, Size size) const
{
    // A kept layout holds all its lines, so it also answers a limited height that it fits: one 40
    // high serves 40 or 60, but 30 needs a new layout.
    if (kept_ && keptRange_ == range && keptWidth_ == size.width
        && (isUnlimited(size.height) || kept_->size.height <= size.height))
        return kept_;
    std::shared_ptr<const internal::LayoutData> data = frameLayout(string_, range, size);
    // A layout of limited height may have dropped lines, so it is not kept.
    if (isUnlimited(size.height)) {
        kept_ = data;
        keptRange_ = range;
        keptWidth_ = size.width;
    }
    return data;
}

Size Framesetter::suggestFrameSize(Range range, Size constraints, Range* fitRange) const
{
    auto data = layout(resolved(range, string_.length()), constraints);
    if (fitRange)
        *fitRange = linesRange(*data);
    return data->lines.empty() ? Size{} : data->size;
}

TextFrame Framesetter::createFrame(Range range, Rect rect) const
{
    Range r = resolved(range, string_.length());
    return TextFrame(layout(r, rect.size), r, rect);
}

TextFrame::TextFrame() : data_(std::make_shared<internal::LayoutData>()) { }

TextFrame::TextFrame(std::shared_ptr<const internal::LayoutData> data, Range range, Rect rect) :
    data_(std::move(data)),
    range_(range),
    rect_(rect)
{
    // Reads the member, since the parameter has been moved from.
    for (std::size_t i = 0; i < data_->lines.size(); ++i)
        lines_.push_back(TextLine(data_, i));
}

Range TextFrame::visibleStringRange() const { return linesRange(*data_); }

Point TextFrame::lineOrigin(std::size_t line) const
{
    if (line >= data_->lines.size())
        return {};
    const internal::LineData& l = data_->lines[line];
    // Flips the y-down layout origin to y-up: in a frame 100 high, a baseline 12 from the top gets
    // y 88.
    return {l.origin.x, rect_.height() - l.origin.y};
}

std::vector<Point> TextFrame::lineOrigins() const
{
    std::vector<Point> origins;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        origins.push_back(lineOrigin(i));
    return origins;
}

} // namespace graphics

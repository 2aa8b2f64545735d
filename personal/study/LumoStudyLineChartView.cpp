/*
 * Draws a series of values as a line with dots on the axes of LumoStudyChartView. The constructor
 * gives the base class the titles and the largest value, and points() maps entries to coordinates
 * through the base class's slot and height methods. Since it works from the current bounds, the
 * line follows a resize.
 */
#include "personal/study/LumoStudyLineChartView.h"

#include "platform/graphics/Context.h"

#include <algorithm>

namespace {

std::vector<std::string> lineTitles(const std::vector<LumoStudyLineChartView::Entry>& entries)
{
    std::vector<std::string> titles;
    titles.reserve(entries.size());
    for (const auto& entry : entries)
        titles.push_back(entry.title);
    return titles;
}

// Negative values do not lower the result below 0, where the scale starts.
long long lineLargest(const std::vector<LumoStudyLineChartView::Entry>& entries)
{
    long long largest = 0;
    for (const auto& entry : entries)
        largest = std::max(largest, entry.value);
    return largest;
}

} // namespace

// The base class comes first, so the helpers see the entries before the move empties them.
LumoStudyLineChartView::LumoStudyLineChartView(const kit::Rect& frame, std::vector<Entry> entries)
    : LumoStudyChartView(frame, lineTitles(entries), lineLargest(entries)), entries_(std::move(entries))
{
}

std::vector<kit::Point> LumoStudyLineChartView::points() const
{
    std::vector<kit::Point> points;
    points.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i)
        points.push_back({slotCentreX(i), yForValue(entries_[i].value)});
    return points;
}

void LumoStudyLineChartView::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    LumoStudyChartView::drawRect(context, rect);
    const std::vector<kit::Point> dots = points();
    // An empty chart keeps its axes, already drawn above, and dots.front() below is not reached.
    if (dots.empty())
        return;
    graphics::Context::StateGuard guard(context);
    context.setStrokeColor(kLineColor);
    context.setFillColor(kLineColor);
    context.setLineWidth(kLineWidth);
    context.setLineJoin(graphics::LineJoin::Round);
    // A single entry has nothing to join and shows as a dot alone.
    if (dots.size() > 1) {
        context.beginPath();
        context.moveTo(dots.front());
        for (std::size_t i = 1; i < dots.size(); ++i)
            context.addLineTo(dots[i]);
        context.strokePath();
    }
    // Filled after the stroke so that the dots lie on top of the line.
    for (const kit::Point& dot : dots)
        context.fillEllipse({dot.x - kDotRadius, dot.y - kDotRadius, 2 * kDotRadius, 2 * kDotRadius});
}

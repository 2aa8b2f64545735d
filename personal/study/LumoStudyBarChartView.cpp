/*
 * Draws two bars per entry on the axes and scale of LumoStudyChartView. The constructor derives
 * the titles and the largest value for the base class, which fixes the scale once. drawRect then
 * asks barsAt for the rectangles, computed from the current bounds on each call.
 */
#include "personal/study/LumoStudyBarChartView.h"

#include "platform/graphics/Context.h"

#include <algorithm>

namespace {

std::vector<std::string> barTitles(const std::vector<LumoStudyBarChartView::Pair>& pairs)
{
    std::vector<std::string> titles;
    titles.reserve(pairs.size());
    for (const auto& pair : pairs)
        titles.push_back(pair.title);
    return titles;
}

// Starting from 0 means that an empty list, or one of negative values, reports 0.
long long barLargest(const std::vector<LumoStudyBarChartView::Pair>& pairs)
{
    long long largest = 0;
    for (const auto& pair : pairs)
        largest = std::max({largest, pair.total, pair.part});
    return largest;
}

} // namespace

// The base class is initialized before pairs_, so both helpers read the list before it is moved
// from.
LumoStudyBarChartView::LumoStudyBarChartView(const kit::Rect& frame, std::vector<Pair> pairs)
    : LumoStudyChartView(frame, barTitles(pairs), barLargest(pairs)), pairs_(std::move(pairs))
{
}

std::pair<kit::Rect, kit::Rect> LumoStudyBarChartView::barsAt(std::size_t index) const
{
    if (index >= pairs_.size())
        return {};
    const double base = plotRect().maxY();
    // A slot 30 wide gives bars of 9, one of 100 gives the cap of 12. The two bars together take
    // at most 60% of the slot.
    const double width = std::min(kMaxBarWidth, slotWidth() * 0.3);
    const double centre = slotCentreX(index);
    const auto bar = [&](double left, long long value) {
        const double top = yForValue(value);
        return kit::Rect{left, top, width, base - top};
    };
    return {bar(centre - width, pairs_[index].total), bar(centre, pairs_[index].part)};
}

void LumoStudyBarChartView::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    // The frame goes first so that the bars cover the grid lines.
    LumoStudyChartView::drawRect(context, rect);
    graphics::Context::StateGuard guard(context);
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        const auto [total, part] = barsAt(i);
        context.setFillColor(kTotalColor);
        context.fillRect(total);
        context.setFillColor(kPartColor);
        context.fillRect(part);
    }
}

/*
 * Paints the track over the whole rectangle, then the progress part on top from the left edge; the
 * setters store a value and ask for a redraw.
 */
#include "platform/kit/controls/ProgressView.h"

#include "platform/graphics/Context.h"

#include <algorithm>
#include <cmath>

namespace kit {

ProgressView::ProgressView() : ProgressView(Rect{0, 0, 0, 2}) {}

ProgressView::ProgressView(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

void ProgressView::setProgress(float progress, bool)
{
    // NaN has to be replaced first, since it compares false with both limits and would pass
    // through the clamp.
    progress_ = std::clamp(std::isnan(progress) ? 0.0f : progress, 0.0f, 1.0f);
    setNeedsDisplay();
}

void ProgressView::setProgressTintColor(std::optional<Color> color)
{
    progressTint_ = color;
    setNeedsDisplay();
}

void ProgressView::setTrackTintColor(std::optional<Color> color)
{
    trackTint_ = color;
    setNeedsDisplay();
}

void ProgressView::drawRect(graphics::Context& context, const Rect& rect)
{
    context.setFillColor(trackTint_.value_or(Color::white(0.71, 0.5)));
    context.fillRect(rect);
    context.setFillColor(progressTint_.value_or(tintColor()));
    context.fillRect({rect.x(), rect.y(), rect.width() * progress_, rect.height()});
}

std::string ProgressView::stateDescription() const
{
    // Rounded to the nearest whole percent: 0.125 gives 12.5, shown as 13%.
    return "progress " + std::to_string(int(std::lround(progress_ * 100))) + "%";
}

} // namespace kit

/*
 * Keeps progress within 0 to 1 in the setter, so drawing has just three cases: nothing, a full
 * disc or a pie slice. A change of progress or colour asks for a redraw.
 */
#include "platform/kit/controls/CircularProgressView.h"

#include "platform/graphics/Context.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

CircularProgressView::CircularProgressView() : CircularProgressView(Rect{}) {}

CircularProgressView::CircularProgressView(const Rect& frame) : View(frame)
{
    setBackgroundColor(Color::clear());
    setUserInteractionEnabled(false);
}

void CircularProgressView::setProgress(double progress)
{
    // std::clamp hands not-a-number back unchanged, since its comparisons are false, so that case
    // is taken out first.
    progress_ = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
    setNeedsDisplay();
}

void CircularProgressView::setFillColor(Color color)
{
    fillColor_ = color;
    setNeedsDisplay();
}

void CircularProgressView::drawRect(graphics::Context& context, const Rect&)
{
    if (progress_ <= 0)
        return;
    const Rect b = bounds();
    const double radius = std::min(b.width(), b.height()) / 2;
    const Point centre{b.midX(), b.midY()};
    context.setFillColor(fillColor_);
    if (progress_ >= 1) {
        context.fillEllipse({centre.x - radius, centre.y - radius, radius * 2, radius * 2});
        return;
    }
    const double start = -std::numbers::pi / 2;
    context.beginPath();
    context.moveTo(centre);
    // Progress 0.25 runs from -pi/2 to 0, twelve to three o'clock; starting the path at the centre
    // makes it a slice.
    context.addArc(centre, radius, start, start + progress_ * 2 * std::numbers::pi, true);
    context.closePath();
    context.fillPath();
}

std::string CircularProgressView::stateDescription() const
{
    return "progress " + std::to_string(int(std::lround(progress_ * 100))) + "%";
}

} // namespace kit

/*
 * Draws a countdown ring and takes it off the screen when its progress is complete. The setters
 * store a value and ask for a redraw; drawRect then paints track, arc and text from the stored
 * values. Progress takes a detour through the main queue, where the view is either redrawn or
 * removed, so the view must be owned by a shared_ptr before setProgress or dismmiss is called.
 */
#include "activity/LumoLoopProgressView.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/TextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kCornerRadius = 5;
constexpr double kDefaultBorderWidth = 5;
constexpr double kRadiusInset = 10;
constexpr double kArcOverlap = 0.05;
constexpr double kTextPointsPer100 = 20;

} // namespace

LumoLoopProgressView::LumoLoopProgressView(const kit::Rect& frame) : kit::View(frame)
{
    setBackgroundColor(kInitialBackground);
    layer().setCornerRadius(kCornerRadius);
    layer().setMasksToBounds(true);
}

std::shared_ptr<LumoLoopProgressView> LumoLoopProgressView::progressView()
{
    return std::make_shared<LumoLoopProgressView>();
}

void LumoLoopProgressView::setProgress(double progress)
{
    progress_ = progress;
    // Weak, so a queued update doesn't prolong the ring's life; if the ring is gone by then, the
    // block does nothing.
    std::weak_ptr<kit::View> weak = shared_from_this();
    foundation::DispatchQueue::main().async([weak, progress] {
        auto ring = weak.lock();
        if (!ring)
            return;
        // Decided by the value captured at the call, not by progress_: once a value of 1 or more
        // is queued, a later lower one doesn't cancel the removal.
        if (progress >= 1)
            ring->removeFromSuperview();
        else
            ring->setNeedsDisplay();
    });
}

void LumoLoopProgressView::setLoopProgressColor(std::optional<graphics::Color> color)
{
    loopProgressColor_ = color.value_or(graphics::Color::white());
    setNeedsDisplay();
}

void LumoLoopProgressView::setLoopBorderWidth(double width)
{
    loopBorderWidth_ = width <= 0 ? kDefaultBorderWidth : width;
    setNeedsDisplay();
}

void LumoLoopProgressView::setLoopBackgroundColor(std::optional<graphics::Color> color)
{
    loopBackgroundColor_ = color.value_or(kDefaultTrackColor);
    setNeedsDisplay();
}

void LumoLoopProgressView::dismmiss() { setProgress(1); }

void LumoLoopProgressView::setCenterProgressText(
    graphics::Context& context, const std::string& text, const graphics::Font& font, graphics::Color color)
{
    const kit::Size size = frame().size;
    const graphics::Size measured = graphics::TextMeasurer::boundingSize(text, font, {size.width, size.height});
    const kit::Rect rect{size.width / 2 - measured.width / 2, size.height / 2 - measured.height / 2, measured.width,
        measured.height};
    // The box is rounded up and made one point wider than measured, so fractions can't cut or wrap
    // the text: a measured width of 19.3 gives 21. The origin still uses the unrounded size.
    context.drawText(text, font, color, {rect.x(), rect.y(), std::ceil(measured.width) + 1, std::ceil(measured.height)});
}

void LumoLoopProgressView::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    const double w = rect.width();
    const double h = rect.height();
    const double side = std::min(frame().width(), frame().height());
    // A side of 50 gives radius 15. At 20 or less the radius is no longer positive, so both
    // circles are skipped and only the text is drawn.
    const double radius = std::min(w, h) / 2 - kRadiusInset;
    const kit::Point centre{w / 2, h / 2};
    context.setLineWidth(loopBorderWidth_ * side / 100);
    context.setLineCap(graphics::LineCap::Round);
    if (loopBackgroundColor_ && radius > 0) {
        context.setStrokeColor(*loopBackgroundColor_);
        context.beginPath();
        context.addArc(centre, radius, 0, 2 * std::numbers::pi, true);
        context.strokePath();
    }
    if (loopProgressColor_ && radius > 0) {
        context.setStrokeColor(*loopProgressColor_);
        context.beginPath();
        const double start = -std::numbers::pi / 2;
        // Angles are in radians from three o'clock, hence the start at minus a quarter turn.
        // Progress 0.25 ends at 0.05, just past three o'clock; the overlap also leaves a small
        // mark visible at progress 0.
        context.addArc(centre, radius, start, progress_ * 2 * std::numbers::pi + start + kArcOverlap, true);
        context.strokePath();
    }
    setCenterProgressText(context, LumoLocalizedString::localized(kSkipText),
        graphics::Font::boldSystem(side / 100 * kTextPointsPer100), graphics::Color::lightGray());
}

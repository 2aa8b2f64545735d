/*
 * Keeps a two-state control at one fixed size and draws it as a rounded track with a round thumb.
 * The setters store a value and ask for a redraw, while a finished touch flips the state and also
 * sends ValueChanged.
 */
#include "platform/kit/controls/Switch.h"

#include "platform/graphics/Context.h"
#include "platform/graphics/Path.h"

namespace kit {

Switch::Switch() : Switch(Rect{}) {}

Switch::Switch(const Rect& frame) : Control(Rect{frame.origin, kSize}) {}

void Switch::setFrame(const Rect& frame) { Control::setFrame({frame.origin, kSize}); }

void Switch::setOn(bool on, bool)
{
    on_ = on;
    setNeedsDisplay();
}

void Switch::setOnTintColor(std::optional<Color> color)
{
    onTint_ = color;
    setNeedsDisplay();
}

void Switch::setThumbTintColor(std::optional<Color> color)
{
    thumbTint_ = color;
    setNeedsDisplay();
}

void Switch::endTracking(const Touch& touch)
{
    // The negative inset widens the bounds by 70 on each side, so a finger that lifts a little off
    // the switch still flips it.
    if (!bounds().insetBy(-70, -70).contains(touch.locationIn(this)))
        return;
    on_ = !on_;
    setNeedsDisplay();
    sendActions(ControlEvent::ValueChanged);
}

void Switch::drawRect(graphics::Context& context, const Rect& rect)
{
    const double radius = rect.height() / 2;
    context.setFillColor(on_ ? onTint_.value_or(Color::rgb(76, 217, 100)) : Color::white(0.9));
    context.fill(graphics::Path::roundedRect(rect, radius));
    // For a 51 x 31 rect the thumb is 27 across, at x 22 when on and 2 when off.
    const double side = rect.height() - 4;
    const Rect thumb{on_ ? rect.maxX() - side - 2 : rect.minX() + 2, rect.minY() + 2, side, side};
    context.setFillColor(thumbTint_.value_or(Color::white()));
    context.fillEllipse(thumb);
}

std::string Switch::stateDescription() const
{
    const std::string base = Control::stateDescription();
    return std::string(on_ ? "on" : "off") + (base.empty() ? "" : " " + base);
}

} // namespace kit

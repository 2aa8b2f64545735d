/*
 * Draws twelve fading spokes and leaves the turning to an endlessly repeating layer animation,
 * added on start and removed on stop. The animating flag guards both calls, so repeating either
 * changes nothing, and it decides whether a change of the hiding rule shows at once or waits for
 * the next stop.
 */
#include "platform/kit/controls/ActivityIndicator.h"

#include "platform/graphics/Context.h"

#include <cmath>
#include <numbers>

namespace kit {

ActivityIndicator::ActivityIndicator(Style style) : style_(style)
{
    setUserInteractionEnabled(false);
    const Size size = sizeThatFits({});
    setFrame({0, 0, size.width, size.height});
    setHidden(true);
}

void ActivityIndicator::setStyle(Style style)
{
    style_ = style;
    setNeedsDisplay();
}

Color ActivityIndicator::color() const
{
    if (color_)
        return *color_;
    return style_ == Style::Gray ? Color::gray() : Color::white();
}

void ActivityIndicator::setColor(std::optional<Color> color)
{
    color_ = color;
    setNeedsDisplay();
}

void ActivityIndicator::setHidesWhenStopped(bool hides)
{
    hidesWhenStopped_ = hides;
    // While spinning, the view stays visible and stopAnimating reads the new rule later; while
    // stopped, passing false brings the still spinner into view.
    if (!animating_)
        setHidden(hides);
}

void ActivityIndicator::startAnimating()
{
    if (animating_)
        return;
    animating_ = true;
    setHidden(false);
    LayerAnimation spin;
    spin.keyPath = "transform.rotation.z";
    spin.fromValue = 0;
    spin.toValue = 2 * std::numbers::pi;
    spin.duration = 1;
    spin.repeatCount = std::numeric_limits<float>::infinity();
    layer().addAnimation(spin, "spin");
}

void ActivityIndicator::stopAnimating()
{
    if (!animating_)
        return;
    animating_ = false;
    layer().removeAnimation("spin");
    if (hidesWhenStopped_)
        setHidden(true);
}

Size ActivityIndicator::sizeThatFits(Size) const
{
    return style_ == Style::WhiteLarge ? Size{37, 37} : Size{20, 20};
}

void ActivityIndicator::drawRect(graphics::Context& context, const Rect& rect)
{
    // Twelve spokes fading round the circle.
    const Point c = rect.center();
    const double outer = std::min(rect.width(), rect.height()) / 2;
    const double inner = outer * 0.45;
    context.setLineWidth(outer * 0.18);
    context.setLineCap(graphics::LineCap::Round);
    for (int i = 0; i < 12; ++i) {
        const double angle = i * std::numbers::pi / 6;
        // Spoke 0 has a quarter of the colour's own alpha and spoke 11 all of it: spoke 5 gets
        // 0.25 + 0.75 * 5 / 11, about 0.59.
        context.setStrokeColor(color().withAlpha(color().alpha * (0.25 + 0.75 * i / 11.0)));
        context.strokeLine({c.x + inner * std::cos(angle), c.y + inner * std::sin(angle)},
            {c.x + outer * 0.9 * std::cos(angle), c.y + outer * 0.9 * std::sin(angle)});
    }
}

} // namespace kit

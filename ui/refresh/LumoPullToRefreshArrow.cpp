/*
 * Paints the arrow by clipping to its outline and drawing a gradient through it; a new colour
 * requests a redraw.
 */
#include "ui/refresh/LumoPullToRefreshArrow.h"

#include "platform/graphics/Context.h"
#include "platform/graphics/Path.h"

void LumoPullToRefreshArrow::setArrowColor(std::optional<graphics::Color> color)
{
    arrowColor_ = color;
    setNeedsDisplay();
}

void LumoPullToRefreshArrow::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::View::drawRect(context, rect);
    graphics::Path shape;
    // Bars start at 0, 6, ... 30 and are 4 high; the last ends at 34, where the triangle begins.
    for (double y = 0; y <= 30; y += 6)
        shape.addRect({5, y, 12, 4});
    shape.moveTo({0, 34});
    shape.lineTo({11, 48});
    shape.lineTo({22, 34});
    shape.close();

    const graphics::Color color = arrowColor();
    context.saveGState();
    context.clip(shape);
    context.drawLinearGradient({{color.withAlpha(0), color.withAlpha(1)}, {0, 0.8}}, {0, 0}, {0, bounds().height()});
    context.restoreGState();
}

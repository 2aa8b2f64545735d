/*
 * A white view that draws one horizontal line near the bottom of the rectangle being drawn.
 */
#include "login/LumoKestrumLineView.h"

#include "platform/graphics/Context.h"

LumoKestrumLineView::LumoKestrumLineView() : LumoKestrumLineView(kit::Rect{}) {}

LumoKestrumLineView::LumoKestrumLineView(const kit::Rect& frame) : kit::View(frame)
{
    setBackgroundColor(graphics::Color::white());
}

void LumoKestrumLineView::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::View::drawRect(context, rect);
    // Strokes are centred on their path, so at maxY half the line would fall outside.
    const double y = rect.maxY() - kLineWidth;
    context.setStrokeColor(kLineColor);
    context.setLineWidth(kLineWidth);
    context.strokeLine({rect.minX(), y}, {rect.maxX(), y});
}

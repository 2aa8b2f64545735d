/*
 * Rescales a view's height in place, from the screen width or the view's own width, and strokes
 * single lines.
 */
#include "ui/views/UIViewAutoResize.h"

#include "ui/views/UIViewFrame.h"

#include "platform/kit/Screen.h"

// Works from the current height, so repeated calls compound: on a 375-wide screen 44 becomes
// 51.5625, then about 60.4.
void UIViewAutoResize::autoResizeHeight(kit::View& view)
{
    UIViewFrame::setHeight(view, UIViewFrame::height(view) * (kit::Screen::main().bounds().width() / kDesignWidth));
}

void UIViewAutoResize::autoResizeHeightWithAspectRatio(kit::View& view, double ratio)
{
    UIViewFrame::setHeight(view, UIViewFrame::width(view) * ratio);
}

void UIViewAutoResize::drawLineWithLineWidth(graphics::Context& context, double lineWidth, graphics::Color lineColor,
    kit::Point moveToPoint, kit::Point addLineToPoint)
{
    context.setStrokeColor(lineColor);
    context.setLineWidth(lineWidth);
    context.beginPath();
    context.moveTo(moveToPoint);
    context.addLineTo(addLineToPoint);
    context.strokePath();
}

#pragma once

// Height scaling of views designed for the 320-point-wide screen, and the one-line stroke of
// custom drawing. Stateless; views belong to the main thread.
#include "platform/graphics/Color.h"
#include "platform/graphics/Context.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/View.h"

class UIViewAutoResize {
public:
    // The design width that heights are scaled from.
    static constexpr double kDesignWidth = 320;

    // height <- height x (main screen width / 320).
    static void autoResizeHeight(kit::View& view);
    // height <- width x ratio.
    static void autoResizeHeightWithAspectRatio(kit::View& view, double ratio);
    // Strokes one line from `from` to `to` in the colour and line width, in the context a view
    // draws into (its drawRect's).
    static void drawLineWithLineWidth(graphics::Context& context, double lineWidth, graphics::Color lineColor,
        kit::Point moveToPoint, kit::Point addLineToPoint);
};

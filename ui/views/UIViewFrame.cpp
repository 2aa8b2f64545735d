/*
 * Rewrites one part of a view's frame at a time: the parts that stay are read back from the view,
 * and a complete frame goes through setFrame.
 */
#include "ui/views/UIViewFrame.h"

void UIViewFrame::setOrigin(kit::View& view, kit::Point origin) { view.setFrame({origin, size(view)}); }

void UIViewFrame::setX(kit::View& view, double x) { setOrigin(view, {x, y(view)}); }

void UIViewFrame::setY(kit::View& view, double y) { setOrigin(view, {x(view), y}); }

void UIViewFrame::setSize(kit::View& view, kit::Size size) { view.setFrame({origin(view), size}); }

void UIViewFrame::setWidth(kit::View& view, double width) { setSize(view, {width, height(view)}); }

void UIViewFrame::setHeight(kit::View& view, double height) { setSize(view, {width(view), height}); }

void UIViewFrame::setPosition(kit::View& view, kit::Point position, kit::Point anchorPoint)
{
    const kit::Size current = size(view);
    setOrigin(view, {position.x - anchorPoint.x * current.width, position.y - anchorPoint.y * current.height});
}

void UIViewFrame::setAnchorPoint(kit::View& view, kit::Point anchorPoint)
{
    // With origin (10, 20), size 100 by 40 and anchor (0.5, 0.5) the origin becomes (-40, 0); a
    // second call moves the view again.
    setPosition(view, origin(view), anchorPoint);
}

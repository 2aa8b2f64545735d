/*
 * Makes a one-colour strip at the origin with touches switched off.
 */
#include "ui/views/LumoLineView.h"

LumoLineView::LumoLineView(kit::Size size, graphics::Color color)
    : kit::View(kit::Rect{kit::Point{0, 0}, size})
{
    setBackgroundColor(color);
    setUserInteractionEnabled(false);
}

/*
 * Makes a fixed-size bar at the origin, coloured once on construction.
 */
#include "ui/views/LumoVerticalLineView.h"

#include "ui/views/LumoKitStyle.h"

LumoVerticalLineView::LumoVerticalLineView()
    : kit::View(kit::Rect{kit::Point{0, 0}, kSize})
{
    setBackgroundColor(LumoKitStyle::themeColor());
}

/*
 * A fixed-size view filled with the theme colour read at construction.
 */
#include "ui/LumoVerticalLineView.h"

#include "ui/LumoKitStyle.h"

LumoVerticalLineView::LumoVerticalLineView()
    : kit::View(kit::Rect{kit::Point{0, 0}, kSize})
{
    setBackgroundColor(LumoKitStyle::themeColor());
}

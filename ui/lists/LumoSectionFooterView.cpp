/*
 * Builds a section gap whose width is read from the screen once, at construction; the line keeps
 * LumoLineView's default colour and position.
 */
#include "ui/lists/LumoSectionFooterView.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"

#include "platform/kit/Screen.h"

LumoSectionFooterView::LumoSectionFooterView()
    : kit::View(kit::Rect{0, 0, kit::Screen::main().size().width, defaultSectionFooterViewHeight()})
{
    setBackgroundColor(LumoKitStyle::kBackgroundColor);
    addSubview(LumoLineView::initWithSize({frame().width(), LumoKitStyle::kLineThickness}));
}

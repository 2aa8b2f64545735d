/*
 * Reads the main screen anew on each call and derives the image scale from its truncated height.
 */
#include "app/helpers/LumoScreenMetrics.h"

#include "platform/kit/Screen.h"

int LumoScreenMetrics::height() { return static_cast<int>(kit::Screen::main().size().height); }

int LumoScreenMetrics::imageScale() { return height() == 736 ? 3 : 2; }

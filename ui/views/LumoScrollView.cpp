/*
 * Allows a drag to take over touches that began on content.
 */
#include "ui/views/LumoScrollView.h"

bool LumoScrollView::touchesShouldCancelInContentView(kit::View*) const { return true; }

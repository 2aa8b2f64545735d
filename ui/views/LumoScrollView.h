#pragma once

// A scroll view whose content controls never hold up scrolling: a drag that begins on a button
// or another control inside the content scrolls the view, and the control's touch is cancelled.
// Menus of buttons and keyboards of keys that scroll are built on it.
#include "platform/kit/ScrollView.h"

class LumoScrollView : public kit::ScrollView {
public:
    using kit::ScrollView::ScrollView;

    // Always true: every content view gives up its touch to a drag.
    bool touchesShouldCancelInContentView(kit::View* view) const override;
};

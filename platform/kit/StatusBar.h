#pragma once

// The phone's status bar as the screen shows it over every window: the time of the process
// clock ("HH:mm" in the device's zone) in the middle, a full signal indicator at the left and a
// full battery at the right, all in the marks of the style (black for Default, white for
// LightContent) on no background of its own, so the screen below shows through.
//
// It is a picture only, never a view: it sits in no window tree, takes no touches and is not
// dumped. The screen capture draws it over the composed windows.
#include "platform/foundation/time/Date.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Forward.h"
#include "platform/kit/Application.h"
#include "platform/kit/Geometry.h"

namespace kit {

class StatusBar {
public:
    // The colour of the marks in a style.
    static graphics::Color markColor(StatusBarStyle style);
    // The style whose marks stand out on a background of this colour: white marks on a dark
    // one, black on a light one.
    static StatusBarStyle styleOver(graphics::Color background);

    // Draws the bar into `frame` (in the context's space) showing `time`; nothing when the frame
    // is empty.
    static void draw(graphics::Context& context, const Rect& frame, StatusBarStyle style, foundation::Date time);
    // Draws the application's bar as it stands: its frame (empty while hidden or in landscape),
    // its style and the clock's time.
    static void drawApplicationBar(graphics::Context& context);
};

} // namespace kit

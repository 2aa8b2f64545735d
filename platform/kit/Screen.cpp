/*
 * Holds the one main screen's settings, created on first use with the defaults of reset(); a
 * brightness change is posted to the default notification center.
 */
#include "platform/kit/Screen.h"

#include "platform/foundation/loop/NotificationCenter.h"

#include <algorithm>

namespace kit {

Screen& Screen::main()
{
    static Screen screen;
    return screen;
}

void Screen::setBrightness(double brightness)
{
    brightness = std::clamp(brightness, 0.0, 1.0);
    // Compared after clamping: setting 1.5 at brightness 1 posts nothing.
    if (brightness == brightness_)
        return;
    brightness_ = brightness;
    foundation::NotificationCenter::defaultCenter().post(BrightnessDidChangeNotification, {}, {{"brightness", brightness}});
}

void Screen::reset()
{
    size_ = {375, 667};
    scale_ = 2;
    statusBarHeight_ = 20;
    brightness_ = 0.5;
}

} // namespace kit

#pragma once

// The main screen: its size in points and scale are settings (tests pick 320x480, 320x568,
// 375x667, 414x736 or 375x812), read by every layout when it runs. Brightness is a value from
// 0 to 1 whose changes are posted as BrightnessDidChangeNotification.
#include "platform/kit/Geometry.h"

namespace kit {

class Screen {
public:
    static constexpr const char* BrightnessDidChangeNotification = "ScreenBrightnessDidChangeNotification";

    static Screen& main();

    Rect bounds() const { return {0, 0, size_.width, size_.height}; }
    Size size() const { return size_; }
    void setSize(Size size) { size_ = size; }
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }
    // Height of the status bar area at the top of the screen.
    double statusBarHeight() const { return statusBarHeight_; }
    void setStatusBarHeight(double height) { statusBarHeight_ = height; }

    double brightness() const { return brightness_; }
    void setBrightness(double brightness);

    // Back to 375 x 667 at scale 2, status bar 20, brightness 0.5.
    void reset();

private:
    Screen() { reset(); }

    Size size_;
    double scale_ = 2;
    double statusBarHeight_ = 20;
    double brightness_ = 0.5;
};

} // namespace kit

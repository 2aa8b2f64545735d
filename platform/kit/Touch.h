#pragma once

// One finger on the screen, from touch-down to lift-off or cancellation.
//
// The window hit-tests the first location and keeps the touch on that view, and the view alive,
// until the touch ends, as a phone does: a list that reloads meanwhile and lets the view go does
// not take the touch away from it. Locations are kept in window coordinates and converted on
// request. Times are the clock's monotonic seconds, so
// gesture timing follows virtual time in tests.
#include "platform/kit/Geometry.h"

#include <memory>
#include <vector>

namespace kit {

class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch {
public:
    Touch(Window& window, View* view, Point location, double timestamp, int tapCount);

    TouchPhase phase() const { return phase_; }
    double timestamp() const { return timestamp_; }
    int tapCount() const { return tapCount_; }
    // The view the touch began on; after the touch ended, null once that view has gone.
    View* view() const;
    Window* window() const;

    // Location in the given view's coordinates; in window coordinates for null.
    Point locationIn(const View* view) const;
    Point previousLocationIn(const View* view) const;

    void update(TouchPhase phase, Point location, double timestamp);
    // The touch has ended or was cancelled: it no longer keeps its view alive.
    void release() { held_.reset(); }

private:
    std::weak_ptr<View> view_;
    std::shared_ptr<View> held_;
    std::weak_ptr<View> window_;
    Point location_;
    Point previous_;
    double timestamp_ = 0;
    int tapCount_ = 1;
    TouchPhase phase_ = TouchPhase::Began;
};

using Touches = std::vector<std::shared_ptr<Touch>>;

} // namespace kit

#pragma once

// Recognises a drag: it begins once the finger has moved 10 points, reports changes while it
// moves and ends when it lifts. Translation is measured from where the finger came down (so a
// drag of d points translates by exactly d); velocity in points per second from the moves of the
// last 0.1 s on the clock, zero when the finger rested longer than that.
#include "platform/kit/GestureRecognizer.h"

#include <deque>

namespace kit {

class PanGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    int minimumNumberOfTouches() const { return minimumTouches_; }
    void setMinimumNumberOfTouches(int touches) { minimumTouches_ = touches; }
    int maximumNumberOfTouches() const { return maximumTouches_; }
    void setMaximumNumberOfTouches(int touches) { maximumTouches_ = touches; }

    // In the coordinates of a view's superview-free frame of reference: only the view's scale
    // and rotation matter, so null (window coordinates) is the usual choice.
    Point translationIn(const View* view) const;
    void setTranslation(Point translation, const View* view);
    Point velocityIn(const View* view) const;

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void reset() override;

protected:
    // Whether a drag that has moved this far may begin (the edge pan and scroll views refine it).
    virtual bool shouldBeginWithTranslation(Point) { return true; }
    Point startLocation() const { return start_; }

private:
    struct Sample {
        double time;
        Point location;
    };
    void addSample();
    Point convertDelta(Point delta, const View* view) const;

    int minimumTouches_ = 1;
    int maximumTouches_ = 1000;
    Point start_; // window coordinates
    std::deque<Sample> samples_;
};

// A pan that begins only from within 20 points of the window's left edge: the swipe back of a
// navigation stack.
class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
public:
    using PanGestureRecognizer::PanGestureRecognizer;

protected:
    bool shouldBeginWithTranslation(Point translation) override;
};

} // namespace kit

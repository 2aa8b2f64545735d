#pragma once

// An icon-over-title button of a fixed size (48 x 65 here) whose image and title rectangles are
// set when it is made and stay whatever its frame becomes: the image square on top, a 12-point
// grey title line at the bottom. The action-bar buttons of detail screens (favourite, download,
// share, praise) derive from it and play animationForHit after a successful action.
#include "platform/kit/Button.h"

class LumoFantasyButton : public kit::Button {
public:
    static constexpr double kTitleFontSize = 12;

    // The size of a button of this class.
    static double width() { return 48; }
    static double height();

    LumoFantasyButton();

    kit::Rect imageRect() const { return imageRect_; }
    void setImageRect(const kit::Rect& rect);
    kit::Rect titleLabelRect() const { return titleLabelRect_; }
    void setTitleLabelRect(const kit::Rect& rect);

    // Both answer their rectangle whatever the content rectangle.
    kit::Rect imageRectForContentRect(const kit::Rect& contentRect) const override;
    kit::Rect titleRectForContentRect(const kit::Rect& contentRect) const override;

    // A brief scaling of the image; a new hit restarts it.
    virtual void animationForHit();

protected:
    // A button of another size, for subclasses whose class answers other values: the image is
    // the square of the width at the top, the title the last 12 points.
    explicit LumoFantasyButton(kit::Size size);

private:
    kit::Rect imageRect_;
    kit::Rect titleLabelRect_;
};

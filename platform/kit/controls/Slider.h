#pragma once

// A slider: a value between a minimum and a maximum, set by dragging the thumb. Setting a value
// clamps it to the range as it is at that moment, so the order of setting minimum, maximum and
// value matters, as on the phone. A drag that begins on the thumb moves it; while dragging it
// sends value-changed continuously (or once at the end when not continuous).
//
// Subclasses can replace the track and thumb rectangles.
#include "platform/graphics/Image.h"
#include "platform/kit/Control.h"

#include <map>
#include <optional>

namespace kit {

class Slider : public Control {
public:
    Slider();
    explicit Slider(const Rect& frame);

    float value() const { return value_; }
    // Clamps to the range. Virtual so that a slider which drives a setting (the volume) follows
    // every change, the finger's and the program's alike.
    virtual void setValue(float value, bool animated = false);
    float minimumValue() const { return minimum_; }
    void setMinimumValue(float minimum);
    float maximumValue() const { return maximum_; }
    void setMaximumValue(float maximum);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool continuous) { continuous_ = continuous; }

    std::optional<Color> minimumTrackTintColor() const { return minimumTint_; }
    void setMinimumTrackTintColor(std::optional<Color> color);
    std::optional<Color> maximumTrackTintColor() const { return maximumTint_; }
    void setMaximumTrackTintColor(std::optional<Color> color);
    std::optional<Color> thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(std::optional<Color> color);
    void setThumbImage(graphics::Image image, ControlState state = ControlStates::Normal);
    graphics::Image thumbImageForState(ControlState state) const;
    graphics::Image currentThumbImage() const { return thumbImageForState(state()); }

    virtual Rect trackRectForBounds(const Rect& bounds) const;
    virtual Rect thumbRectForBounds(const Rect& bounds, const Rect& trackRect, float value) const;

    Size sizeThatFits(Size size) const override;
    void drawRect(graphics::Context& context, const Rect& rect) override;
    std::string stateDescription() const override;

protected:
    bool beginTracking(const Touch& touch) override;
    bool continueTracking(const Touch& touch) override;
    void endTracking(const Touch& touch) override;

private:
    Size thumbSize() const;
    float valueAt(Point point) const;

    float value_ = 0;
    float minimum_ = 0;
    float maximum_ = 1;
    bool continuous_ = true;
    bool dragging_ = false;
    double grabOffset_ = 0;
    std::optional<Color> minimumTint_;
    std::optional<Color> maximumTint_;
    std::optional<Color> thumbTint_;
    std::map<ControlState, graphics::Image> thumbImages_;
};

} // namespace kit

/*
 * Sets up a platform slider with a track of fixed height and forwards its value changes to one
 * replaceable block. The constructor sets the starting value before it adds the action, and the
 * block is given later through setDidSliderChange.
 */
#include "foundations/form/LumoCustomSlider.h"

LumoCustomSlider::LumoCustomSlider(const kit::Rect& frame, float minimumValue, float maximumValue, float value,
    graphics::Color minimumTrackTintColor, graphics::Color maximumTrackTintColor, const graphics::Image& thumbImage)
    : kit::Slider(frame)
{
    setContinuous(true);
    setMinimumValue(minimumValue);
    setMaximumValue(maximumValue);
    setValue(value);
    setThumbImage(thumbImage, kit::ControlStates::Normal);
    setThumbImage(thumbImage, kit::ControlStates::Highlighted);
    setMinimumTrackTintColor(minimumTrackTintColor);
    setMaximumTrackTintColor(maximumTrackTintColor);
    // The slider's own action: it lives exactly as long as the slider.
    addAction(kit::ControlEvent::ValueChanged, [this](kit::Control& sender) { sliderValueChanged(sender); }, this);
}

void LumoCustomSlider::sliderValueChanged(kit::Control&)
{
    // The block is optional, and calling an empty std::function would throw.
    if (didSliderChange_)
        didSliderChange_(*this);
}

kit::Rect LumoCustomSlider::trackRectForBounds(const kit::Rect& bounds) const
{
    return {bounds.x(), bounds.y(), bounds.width(), kTrackHeight};
}

kit::Rect LumoCustomSlider::thumbRect() const
{
    // Track and thumb are worked out from the same bounds, so the result follows the overridden
    // track.
    const kit::Rect box = bounds();
    return thumbRectForBounds(box, trackRectForBounds(box), value());
}

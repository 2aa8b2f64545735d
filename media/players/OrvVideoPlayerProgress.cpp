/*
 * Turns the slider's control events into plain value callbacks. An event reaches one of the
 * progressSlider methods, which calls the matching SliderBlock member, and the relay stored there
 * passes the slider's current value to the owner's block. Positions from the owner come in through
 * setVideoValue and setVideoMaxValue.
 */
#include "media/players/OrvVideoPlayerProgress.h"

std::shared_ptr<OrvVideoPlayerProgress> OrvVideoPlayerProgress::showProgressForFrame(const kit::Rect& frame,
    const OrvProgressProperty& propertyDictionary, ValueBlock didChangedValueBlock, ValueBlock touchsEndedBlock,
    ValueBlock touchsBeganBlock)
{
    const auto& p = propertyDictionary;
    auto slider = std::make_shared<OrvVideoPlayerProgress>(frame, float(p.minimumValue), float(p.maximumValue),
        float(p.value), p.minimumTrackTintColor, p.maximumTrackTintColor, p.thumbImage);
    slider->addTarget(slider, &OrvVideoPlayerProgress::progressSliderValueChanged, kit::ControlEvent::ValueChanged);
    slider->addTarget(slider, &OrvVideoPlayerProgress::progressSliderTouchBegan, kit::ControlEvent::TouchDown);
    // All three ways a touch can end share one handler; without the outside and cancel events, an
    // owner that paused on touch down would miss the end of some drags.
    slider->addTarget(slider, &OrvVideoPlayerProgress::progressSliderTouchEnded,
        kit::ControlEvent::TouchUpInside | kit::ControlEvent::TouchUpOutside | kit::ControlEvent::TouchCancel);
    auto relay = [](ValueBlock block) -> SliderBlock {
        // The wrapper itself is never empty, so the check for an empty block has to sit inside it.
        return [block = std::move(block)](OrvVideoPlayerProgress& sender) {
            if (block)
                block(sender.value());
        };
    };
    slider->didChangeValue = relay(std::move(didChangedValueBlock));
    slider->changeEnded = relay(std::move(touchsEndedBlock));
    slider->changeBegan = relay(std::move(touchsBeganBlock));
    return slider;
}

OrvVideoPlayerProgress::OrvVideoPlayerProgress(const kit::Rect& frame, float minimumValue, float maximumValue,
    float andValue, std::optional<graphics::Color> minimumTrackTintColor,
    std::optional<graphics::Color> maximumTrackTintColor, const graphics::Image& withThumbImage)
    : Slider(frame)
{
    setContinuous(true);
    // The range is set before the value, so the value meets its final limits.
    setMinimumValue(minimumValue);
    setMaximumValue(maximumValue);
    setValue(andValue);
    setThumbImage(withThumbImage, kit::ControlStates::Normal);
    setThumbImage(withThumbImage, kit::ControlStates::Highlighted);
    setMinimumTrackTintColor(minimumTrackTintColor);
    setMaximumTrackTintColor(maximumTrackTintColor);
}

void OrvVideoPlayerProgress::progressSliderValueChanged(kit::Control&)
{
    if (didChangeValue)
        didChangeValue(*this);
}

void OrvVideoPlayerProgress::progressSliderTouchBegan(kit::Control&)
{
    if (changeBegan)
        changeBegan(*this);
}

void OrvVideoPlayerProgress::progressSliderTouchEnded(kit::Control&)
{
    if (changeEnded)
        changeEnded(*this);
}

void OrvVideoPlayerProgress::setVideoValue(double value)
{
    // Dragging does not write this field: after a drag it still holds the owner's last position,
    // while value() follows the thumb.
    videoValue_ = value;
    setValue(float(value));
}

void OrvVideoPlayerProgress::setVideoMaxValue(double value)
{
    videoMaxValue_ = value;
    setMaximumValue(float(value));
}

kit::Rect OrvVideoPlayerProgress::trackRectForBounds(const kit::Rect& bounds) const
{
    // For bounds of 200 by 45 the track is 200 wide and starts at y = 22.5 - 1.25 = 21.25.
    return {bounds.x(), bounds.midY() - kTrackHeight / 2, bounds.width(), kTrackHeight};
}

kit::Rect OrvVideoPlayerProgress::thumbRect() const
{
    return thumbRectForBounds(bounds(), trackRectForBounds(bounds()), value());
}

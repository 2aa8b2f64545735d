#pragma once

// The slider of the completion rate: a continuous platform slider whose track is always 10
// points high along its top edge, whatever the slider's own height, with one thumb picture for
// the normal and the highlighted state. Every change of the value (the finger's, reported while
// the thumb moves) reaches the didSliderChange block with the slider. A slider made 0 high still
// draws its track and thumb but takes no touch, since touches are tested against its bounds.
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/kit/controls/Slider.h"

#include <functional>
#include <memory>

class LumoCustomSlider : public kit::Slider {
public:
    using DidSliderChange = std::function<void(LumoCustomSlider& slider)>;

    static constexpr double kTrackHeight = 10;

    // Sets the range before the value, so the value is kept within it.
    LumoCustomSlider(const kit::Rect& frame, float minimumValue, float maximumValue, float value,
        graphics::Color minimumTrackTintColor, graphics::Color maximumTrackTintColor, const graphics::Image& thumbImage);
    static std::shared_ptr<LumoCustomSlider> initWithFrame(const kit::Rect& frame, float minimumValue,
        float maximumValue, float value, graphics::Color minimumTrackTintColor, graphics::Color maximumTrackTintColor,
        const graphics::Image& thumbImage)
    {
        return std::make_shared<LumoCustomSlider>(
            frame, minimumValue, maximumValue, value, minimumTrackTintColor, maximumTrackTintColor, thumbImage);
    }

    // The value-changed action: hands the slider to didSliderChange when it is set.
    void sliderValueChanged(kit::Control& sender);

    // At the bounds' origin, as wide as the bounds and kTrackHeight high.
    kit::Rect trackRectForBounds(const kit::Rect& bounds) const override;
    // The thumb as the slider places it for its bounds, its track and its value, in its own
    // coordinates.
    kit::Rect thumbRect() const;

    const DidSliderChange& didSliderChange() const { return didSliderChange_; }
    void setDidSliderChange(DidSliderChange block) { didSliderChange_ = std::move(block); }

private:
    DidSliderChange didSliderChange_;
};

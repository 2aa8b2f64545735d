#pragma once

// The seek slider of the course video player's control bar: a continuous slider whose track is a
// 2.5-point line across its middle. Touch down, value changes and the end of a touch (up inside,
// up outside or cancelled alike) each call one callback with the slider, so its owner can pause,
// follow and seek. Values and maxima arrive as seconds (doubles) and are kept as given.
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/kit/controls/Slider.h"

#include <functional>
#include <memory>
#include <optional>

// The progress property dictionary that the player hands to its overlay, by key:
// 0 slider minimum, 1 slider maximum, 2 slider value, 3 colour of the played part of the track,
// 4 colour of the rest of the track, 5 thumb image.
struct OrvProgressProperty {
    double minimumValue = 0;                              // 0
    double maximumValue = 0;                              // 1
    double value = 0;                                     // 2
    std::optional<graphics::Color> minimumTrackTintColor; // 3
    std::optional<graphics::Color> maximumTrackTintColor; // 4
    graphics::Image thumbImage;                           // 5
};

class OrvVideoPlayerProgress : public kit::Slider {
public:
    using SliderBlock = std::function<void(OrvVideoPlayerProgress&)>;
    using ValueBlock = std::function<void(double)>;

    static constexpr double kTrackHeight = 2.5;

    // A slider from keys 0 to 5 whose value changes, touch-downs and touch ends call the given
    // callbacks (each may be empty) with its value.
    static std::shared_ptr<OrvVideoPlayerProgress> showProgressForFrame(const kit::Rect& frame,
        const OrvProgressProperty& propertyDictionary, ValueBlock didChangedValueBlock, ValueBlock touchsEndedBlock,
        ValueBlock touchsBeganBlock);

    OrvVideoPlayerProgress(const kit::Rect& frame, float minimumValue, float maximumValue, float andValue,
        std::optional<graphics::Color> minimumTrackTintColor, std::optional<graphics::Color> maximumTrackTintColor,
        const graphics::Image& withThumbImage);

    void progressSliderValueChanged(kit::Control&);
    void progressSliderTouchBegan(kit::Control&);
    void progressSliderTouchEnded(kit::Control&);

    double videoValue() const { return videoValue_; }
    void setVideoValue(double value);
    double videoMaxValue() const { return videoMaxValue_; }
    void setVideoMaxValue(double value);

    kit::Rect trackRectForBounds(const kit::Rect& bounds) const override;
    // The thumb's rectangle for the current bounds, track and value.
    kit::Rect thumbRect() const;

    SliderBlock changeBegan;
    SliderBlock didChangeValue;
    SliderBlock changeEnded;

private:
    double videoValue_ = 0;
    double videoMaxValue_ = 0;
};

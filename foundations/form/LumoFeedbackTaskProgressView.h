#pragma once

// The completion rate of a feedback task, 0 to 100 percent: a slider with a green filled track,
// a balloon above the thumb that shows the whole-numbered rate and follows the thumb, and a
// scale picture under the slider. Each change of the slider moves the balloon, rewrites its
// text and is handed to the delegate, which reads the value from the slider.
//
// A view made for 100 percent, or given a slider height of 0, only shows its rate: the slider
// is drawn but takes no touch. A rate outside 0 to 100 is shown as given until the first
// change, while the slider keeps its value within its range. Main thread only.
#include "foundations/form/LumoCustomSlider.h"

#include "platform/graphics/Color.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>

class LumoFeedbackTaskProgressViewDelegate {
public:
    virtual ~LumoFeedbackTaskProgressViewDelegate() = default;
    // The slider's value changed.
    virtual void didSliderChangeForObjcet(LumoCustomSlider& slider) = 0;
};

class LumoFeedbackTaskProgressView : public kit::View {
public:
    static constexpr kit::Size kBalloonSize{42, 19};
    // The label leaves the balloon's tip free.
    static constexpr double kBalloonTip = 3;
    static constexpr double kSliderX = 11.5;
    static constexpr double kSliderGap = 5; // balloon bottom to slider
    static constexpr double kScaleX = 21.5;
    // The scale is as wide as the view less this, the slider 20 points wider than the scale.
    static constexpr double kScaleInset = 43;
    static constexpr double kTrackOverhang = 10;
    // The balloon's centre lies this far left of the thumb rectangle's right edge (in the
    // slider's coordinates, used unchanged in the view's).
    static constexpr double kBalloonThumbOffset = 6.5;
    static constexpr float kMinimumValue = 0;
    static constexpr float kMaximumValue = 100;
    static constexpr graphics::Color kFilledTrackColor = graphics::Color::rgb(46, 199, 27); // "2ec71b"
    static constexpr graphics::Color kEmptyTrackColor = graphics::Color::rgb(239, 239, 239);
    static constexpr const char* kBalloonImageName = "img_float";
    static constexpr const char* kScaleImageName = "bg_progress_image";
    static constexpr const char* kThumbImageName = "img_slider";

    explicit LumoFeedbackTaskProgressView(const kit::Rect& frame);
    // The view with the frame, laid out for the rate.
    static std::shared_ptr<LumoFeedbackTaskProgressView> initWithFrame(const kit::Rect& frame, long percentage);

    // Builds balloon, label, slider and scale for the rate; once, on a new view.
    void setupLayoutForPercentage(long percentage);
    // Moves the balloon so that its centre's x is the thumb rectangle's x + width - 6.5; its y
    // stays.
    void setPercentageImageViewCenterForCustomSlider(const LumoCustomSlider& slider);

    const std::shared_ptr<kit::ImageView>& percentageImageView() const { return percentageImageView_; }
    void setPercentageImageView(std::shared_ptr<kit::ImageView> view) { percentageImageView_ = std::move(view); }
    const std::shared_ptr<kit::Label>& percentageLabel() const { return percentageLabel_; }
    void setPercentageLabel(std::shared_ptr<kit::Label> label) { percentageLabel_ = std::move(label); }
    const std::shared_ptr<LumoCustomSlider>& slider() const { return slider_; }
    void setSlider(std::shared_ptr<LumoCustomSlider> slider) { slider_ = std::move(slider); }
    const std::shared_ptr<kit::ImageView>& scaleImageView() const { return scaleImageView_; }

    double sliderHeight() const { return sliderHeight_; }
    // Stores the height and gives it to the slider, keeping its origin and width: 0 makes the
    // rate shown-only, 10 changeable again.
    void setSliderHeight(double height);

    std::shared_ptr<LumoFeedbackTaskProgressViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoFeedbackTaskProgressViewDelegate>& delegate) { delegate_ = delegate; }

    // The balloon's text for a rate: the whole number followed by "%".
    static std::string percentageText(long percentage);

private:
    void sliderDidChange(LumoCustomSlider& slider);

    std::shared_ptr<kit::ImageView> percentageImageView_;
    std::shared_ptr<kit::Label> percentageLabel_;
    std::shared_ptr<LumoCustomSlider> slider_;
    std::shared_ptr<kit::ImageView> scaleImageView_;
    double sliderHeight_ = 0;
    std::weak_ptr<LumoFeedbackTaskProgressViewDelegate> delegate_;
};

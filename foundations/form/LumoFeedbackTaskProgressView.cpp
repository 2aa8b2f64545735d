/*
 * Lays out a balloon, a slider and a scale picture for a starting rate and keeps the balloon in
 * step with the slider. The slider's block leads to sliderDidChange, which moves the balloon,
 * rewrites its text and then tells the delegate. The view must be owned by a shared pointer before
 * setupLayoutForPercentage runs, because the block takes a weak pointer to it.
 */
#include "foundations/form/LumoFeedbackTaskProgressView.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"

#include <cmath>
#include <string>

LumoFeedbackTaskProgressView::LumoFeedbackTaskProgressView(const kit::Rect& frame) : kit::View(frame) {}

std::shared_ptr<LumoFeedbackTaskProgressView> LumoFeedbackTaskProgressView::initWithFrame(
    const kit::Rect& frame, long percentage)
{
    auto view = std::make_shared<LumoFeedbackTaskProgressView>(frame);
    view->setupLayoutForPercentage(percentage);
    return view;
}

std::string LumoFeedbackTaskProgressView::percentageText(long percentage) { return std::to_string(percentage) + "%"; }

void LumoFeedbackTaskProgressView::setupLayoutForPercentage(long percentage)
{
    const auto balloonImage = LumoBundleImage::named(kBalloonImageName);
    // The x given here is only provisional: the last step of this method centres the balloon by
    // the thumb. The y of 0 is kept.
    percentageImageView_ = std::make_shared<kit::ImageView>(
        kit::Rect{{static_cast<double>(percentage), 0}, kBalloonSize});
    percentageImageView_->setImage(balloonImage);
    percentageImageView_->setHighlightedImage(balloonImage);
    percentageImageView_->setClipsToBounds(true);
    addSubview(percentageImageView_);

    percentageLabel_ = std::make_shared<kit::Label>(
        kit::Rect{0, 0, kBalloonSize.width, kBalloonSize.height - kBalloonTip});
    percentageLabel_->setText(percentageText(percentage));
    percentageLabel_->setTextColor(graphics::Color::white());
    percentageLabel_->setFont(graphics::Font::system(12));
    percentageLabel_->setTextAlignment(graphics::TextAlignment::Center);
    percentageLabel_->setBackgroundColor(graphics::Color::clear());
    percentageImageView_->addSubview(percentageLabel_);

    // The scale keeps its picture's proportions; without a picture it has no height.
    const auto scaleImage = LumoBundleImage::named(kScaleImageName);
    // A view 345 wide gives a scale of 302 and a slider of 322. The slider starts at 11.5 and the
    // scale at 21.5, so the track reaches 10 points past the scale on both sides.
    const double scaleWidth = UIViewFrame::width(*this) - kScaleInset;
    const kit::Size pictureSize = scaleImage.isNull() ? kit::Size{} : scaleImage.size();
    // The height follows from the picture's ratio: a picture of 604 by 40 at width 302 becomes 20
    // high. The test also prevents a division by zero.
    const double scaleHeight = pictureSize.width > 0 ? scaleWidth * pictureSize.height / pictureSize.width : 0;
    scaleImageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, scaleWidth, scaleHeight});
    scaleImageView_->setImage(scaleImage);

    // Only a rate of exactly 100 counts as complete.
    const bool complete = percentage == static_cast<long>(kMaximumValue);
    const double sliderY = UIViewFrame::bottom(*percentageImageView_) + kSliderGap;
    const double height = complete ? 0 : LumoCustomSlider::kTrackHeight;
    slider_ = LumoCustomSlider::initWithFrame({kSliderX, sliderY, scaleWidth + 2 * kTrackOverhang, height},
        kMinimumValue, kMaximumValue, static_cast<float>(percentage), kFilledTrackColor, kEmptyTrackColor,
        LumoBundleImage::named(kThumbImageName));
    sliderHeight_ = height;
    // The view owns the slider and the slider owns this block, so a strong capture would form a
    // cycle and neither would be freed.
    slider_->setDidSliderChange([weak = std::weak_ptr(std::static_pointer_cast<LumoFeedbackTaskProgressView>(
                                     shared_from_this()))](LumoCustomSlider& slider) {
        if (auto view = weak.lock())
            view->sliderDidChange(slider);
    });
    addSubview(slider_);

    // The scale sits at the same place for every rate: a 0-high slider leaves 10 points more.
    const double scaleGap = complete ? kSliderGap + LumoCustomSlider::kTrackHeight : kSliderGap;
    // The slider starts at 19 + 5 = 24. At 10 high it ends at 34 and the gap of 5 puts the scale
    // at 39; at 0 high the gap of 15 gives 39 as well.
    UIViewFrame::setOrigin(*scaleImageView_, {kScaleX, UIViewFrame::bottom(*slider_) + scaleGap});
    addSubview(scaleImageView_);

    // This comes last because it needs both the balloon and the slider's thumb position.
    setPercentageImageViewCenterForCustomSlider(*slider_);
}

void LumoFeedbackTaskProgressView::setPercentageImageViewCenterForCustomSlider(const LumoCustomSlider& slider)
{
    const kit::Rect thumb = slider.thumbRect();
    const kit::Point center = percentageImageView_->center();
    // A thumb at x 100 with a width of 20 puts the balloon's centre at 113.5.
    percentageImageView_->setCenter({thumb.x() + thumb.width() - kBalloonThumbOffset, center.y});
}

void LumoFeedbackTaskProgressView::setSliderHeight(double height)
{
    // The height is stored even when there is no slider yet, but setupLayoutForPercentage
    // overwrites it. The scale does not move with a later change.
    sliderHeight_ = height;
    if (slider_)
        UIViewFrame::setHeight(*slider_, height);
}

void LumoFeedbackTaskProgressView::sliderDidChange(LumoCustomSlider& slider)
{
    const float value = slider.value();
    setPercentageImageViewCenterForCustomSlider(slider);
    // A value of 57.8 shows as "57%". The text is updated before the delegate is called, so the
    // delegate finds the balloon already matching the slider.
    percentageLabel_->setText(percentageText(static_cast<long>(std::trunc(value))));
    if (auto target = delegate_.lock())
        target->didSliderChangeForObjcet(slider);
}

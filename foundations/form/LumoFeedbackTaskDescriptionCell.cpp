/*
 * Stacks a progress view and a hint below the title of the base cell and passes slider changes on
 * as whole numbers. Each part is placed from the bottom of the one above it, so the order of
 * creation matters.
 */
#include "foundations/form/LumoFeedbackTaskDescriptionCell.h"

#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/graphics/Font.h"

#include <cmath>

void LumoFeedbackTaskDescriptionCell::initWithTaskDescriptionType(
    long type, const std::string& content, const foundation::Number& percent, long taskState)
{
    // The base call comes first because titleLabel_ is used right after it.
    LumoBaseTaskDescriptionCell::initWithTaskDescriptionType(type, content);
    titleLabel_->setText(LumoLocalizedString::localized(kFeedbackHeading));

    const double width = screenWidth();
    progressView_ = LumoFeedbackTaskProgressView::initWithFrame(
        {kInset, UIViewFrame::bottom(*titleLabel_) + kInset, width - 2 * kInset, kProgressHeight},
        static_cast<long>(percent.integerValue()));
    progressView_->setDelegate(std::static_pointer_cast<LumoFeedbackTaskDescriptionCell>(shared_from_this()));
    // The progress view already gives a rate of 100 a slider 0 high; this does the same for
    // finished tasks at other rates.
    if (taskState == kStateCompleted || taskState == kStateCompletedLate)
        progressView_->setSliderHeight(0);
    contentView()->addSubview(progressView_);

    hintLabel_ = std::make_shared<kit::Label>(
        kit::Rect{kInset, UIViewFrame::bottom(*progressView_) + kInset, width - 2 * kInset, kHintHeight});
    UILabelResize::setText(*hintLabel_, LumoLocalizedString::localized(kHint), graphics::Font::system(kHintFontSize),
        kHintColor, graphics::TextAlignment::Left);
    contentView()->addSubview(hintLabel_);

    UIViewFrame::setSize(*this, {width, UIViewFrame::bottom(*hintLabel_) + kBottomInset});
}

void LumoFeedbackTaskDescriptionCell::didSliderChangeForObjcet(LumoCustomSlider& slider)
{
    // Truncation turns 99.9 into 99, so 100 is reported only at the very end of the track.
    if (auto target = delegate_.lock())
        target->didSliderChangeForPercentage(static_cast<long>(std::trunc(slider.value())));
}

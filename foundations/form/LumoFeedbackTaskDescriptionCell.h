#pragma once

// The heading row "任务反馈" of a feedback task, with the completion slider and the hint under
// it. Each change of the slider reaches the delegate as a whole percentage (truncated toward
// zero). For a task in state 2 or 3 (completed, completed late) the slider only shows the rate.
// Main thread only.
#include "foundations/form/LumoBaseTaskDescriptionCell.h"
#include "foundations/form/LumoFeedbackTaskProgressView.h"

#include "platform/foundation/values/Number.h"
#include "platform/graphics/Color.h"
#include "platform/kit/Label.h"

#include <memory>
#include <string>

class LumoFeedbackTaskDescriptionCellDelegate {
public:
    virtual ~LumoFeedbackTaskDescriptionCellDelegate() = default;
    // The user moved the slider to this whole percentage.
    virtual void didSliderChangeForPercentage(long percentage) = 0;
};

class LumoFeedbackTaskDescriptionCell : public LumoBaseTaskDescriptionCell,
                                        public LumoFeedbackTaskProgressViewDelegate {
public:
    static constexpr const char* kFeedbackHeading = "任务反馈";
    static constexpr const char* kHint = "给管理员反馈你目前的完成进度吧，可反馈多次";
    static constexpr double kProgressHeight = 70;
    static constexpr double kHintHeight = 15;
    static constexpr double kHintFontSize = 12;
    static constexpr double kBottomInset = 20;
    static constexpr graphics::Color kHintColor = graphics::Color::white(0.6);
    // Task states in which the rate can no longer be changed.
    static constexpr long kStateCompleted = 2;
    static constexpr long kStateCompletedLate = 3;

    LumoFeedbackTaskDescriptionCell() = default;

    // The description row of the kind, the heading "任务反馈", the progress view for the
    // integer value of the percentage (shown-only in states 2 and 3) and the hint. The cell must
    // be held by a shared pointer: it is the progress view's delegate.
    void initWithTaskDescriptionType(long type, const std::string& content, const foundation::Number& percent,
        long taskState);

    // The progress view's report: hands the slider's value, truncated, to the delegate.
    void didSliderChangeForObjcet(LumoCustomSlider& slider) override;

    std::shared_ptr<LumoFeedbackTaskDescriptionCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoFeedbackTaskDescriptionCellDelegate>& delegate) { delegate_ = delegate; }

    const std::shared_ptr<LumoFeedbackTaskProgressView>& progressView() const { return progressView_; }
    const std::shared_ptr<kit::Label>& hintLabel() const { return hintLabel_; }

private:
    std::shared_ptr<LumoFeedbackTaskProgressView> progressView_;
    std::shared_ptr<kit::Label> hintLabel_;
    std::weak_ptr<LumoFeedbackTaskDescriptionCellDelegate> delegate_;
};

#pragma once

// The options of one assessment question: a white view holding one full-width button per
// option, in option order, each with its text, the round mark ("evaluation", "evaluation_pre"
// when selected) and a hairline at its lower edge. A tap selects the tapped option alone and
// tells the delegate. Main thread only.
#include "platform/kit/Button.h"
#include "platform/kit/View.h"

#include <memory>
#include <optional>
#include <vector>

class ExamQuestionInfo;

class LumoAssessmentSelectButtonDelegate {
public:
    virtual ~LumoAssessmentSelectButtonDelegate() = default;
    // An option button was tapped; its tag is the option's index plus 1.
    virtual void detailCellSelectButtonClick(kit::Button& /*button*/) {}
};

class LumoAssessmentSelectButton : public kit::View {
public:
    static constexpr double kTextFontSize = 15;
    // Width taken from the view's width to measure an option's text.
    static constexpr double kTextWidthInset = 39;
    // Height added to an option's text height.
    static constexpr double kOptionPadding = 26;
    static constexpr double kImageInsetLeft = 15;
    static constexpr double kTitleInsetLeft = 30;
    static constexpr const char* kImageName = "evaluation";
    static constexpr const char* kSelectedImageName = "evaluation_pre";

    // The option buttons of the question in a view of the size's width (its height is the class
    // operation's answer for the question).
    static std::shared_ptr<LumoAssessmentSelectButton> initWithSize(
        kit::Size size, const std::shared_ptr<ExamQuestionInfo>& question);
    // The total height of the question's option buttons at width W - 20; 0 without options.
    static double getCellHeightWithQuestionModel(const ExamQuestionInfo& question);
    // Height of one option's button in a view of the width.
    static double optionHeight(const std::string& content, double width);

    explicit LumoAssessmentSelectButton(const kit::Rect& frame);

    const std::vector<std::shared_ptr<kit::Button>>& btnArray() const { return btnArray_; }
    void setDelegate(const std::shared_ptr<LumoAssessmentSelectButtonDelegate>& delegate) { delegate_ = delegate; }

    // Target of every option button: selects the tapped one alone, then tells the delegate.
    void clickButton(kit::Control& sender);
    // Marks the option at the index alone (none: no option marked).
    void markSelectedIndex(std::optional<long> index);

private:
    std::vector<std::shared_ptr<kit::Button>> btnArray_;
    std::weak_ptr<LumoAssessmentSelectButtonDelegate> delegate_;
};

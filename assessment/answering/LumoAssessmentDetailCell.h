#pragma once

// The question row of the assessment answering screen: the question's text above its options,
// on the list's grey. It passes option taps on to its delegate. Main thread only.
#include "assessment/answering/LumoAssessmentSelectButton.h"

#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

class ExamQuestionInfo;
namespace kit {
class Label;
} // namespace kit

class LumoAssessmentDetailCellDelegate {
public:
    virtual ~LumoAssessmentDetailCellDelegate() = default;
    virtual void detailCellSelectButtonClick(kit::Button& /*button*/) {}
};

class LumoAssessmentDetailCell : public kit::TableViewCell, public LumoAssessmentSelectButtonDelegate {
public:
    static constexpr double kTitleFontSize = 17;
    static constexpr double kMargin = 10;
    static constexpr double kGap = 20;

    // The row of the question (the screen's width).
    static std::shared_ptr<LumoAssessmentDetailCell> initWithStyle(
        kit::TableViewCellStyle style, const std::string& reuseIdentifier, const std::shared_ptr<ExamQuestionInfo>& question);
    // The row height of the question: its measured content and options, at least the free height
    // of the screen below the bars, the header and the navigation row.
    static double getCellHeightWithQuestionModel(const ExamQuestionInfo& question);

    LumoAssessmentDetailCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<ExamQuestionInfo>& questionModel() const { return questionModel_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<LumoAssessmentSelectButton>& selectView() const { return selectView_; }
    void setDelegate(const std::shared_ptr<LumoAssessmentDetailCellDelegate>& delegate) { delegate_ = delegate; }

    // From the options view: forwarded to the delegate.
    void detailCellSelectButtonClick(kit::Button& button) override;

private:
    void build(const std::shared_ptr<ExamQuestionInfo>& question);

    std::shared_ptr<ExamQuestionInfo> questionModel_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<LumoAssessmentSelectButton> selectView_;
    std::weak_ptr<LumoAssessmentDetailCellDelegate> delegate_;
};

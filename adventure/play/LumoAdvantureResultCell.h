#pragma once

// The answer-circles card of one question content on the level result page: the paper's name,
// a numbered circle per question, five a row (green right, red wrong, grey for question and
// subjective questions, which are not judged here), and a legend. A tapped circle (its tag the
// question's 0-based position) goes to the delegate. Answers made on the device are read from
// the record's local list at the row's position; records from the service are judged by score.
// Main thread only.
#include "adventure/records/LumoAnswerAnalysisInfo.h"

#include "foundations/exam/records/ExamQuestionInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/graphics/Color.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/IndexPath.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <vector>

class LumoAdvantureResultCellDelegate {
public:
    virtual ~LumoAdvantureResultCellDelegate() = default;
    // Whether the delegate takes taps on circles.
    virtual bool answersDidClickAnswerAnalysisButton() const { return false; }
    virtual void didClickAnswerAnalysisButton(
        kit::Button& /*button*/, const std::shared_ptr<LumoAnswerAnalysisInfo>& /*answerAnalysisInfo*/)
    {
    }
};

class LumoAdvantureResultCell : public kit::TableViewCell {
public:
    static constexpr const char* kLegendText = "“绿圈”为正确，“红圈”为错误，“灰圈”为主观题，点击可看答题情况";
    static constexpr double kCircleSize = 35;
    static constexpr double kCircleRadius = 17;
    static constexpr double kCirclesTop = 55;
    static constexpr double kRowStep = 70;
    static constexpr int kCirclesPerRow = 5;
    static constexpr double kEmptyHeight = 123;
    static constexpr double kOneRowHeight = 141;

    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(250, 250, 250);
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(204, 204, 204);
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(153, 153, 153);
    static constexpr graphics::Color kGreen = graphics::Color::rgb(94, 193, 52);
    static constexpr graphics::Color kRed = graphics::Color::rgb(255, 45, 46);
    static constexpr graphics::Color kGrey = graphics::Color::rgb(204, 204, 204);
    static constexpr graphics::Color kLegendColor = graphics::Color::rgb(102, 102, 102);
    static constexpr graphics::Color kLegendGreen = graphics::Color::rgb(49, 175, 5);
    static constexpr graphics::Color kLegendRed = graphics::Color::rgb(246, 93, 44);

    enum class Mark { Green, Red, Grey };

    // The built card; the index path's row is the record's position in the result page's list.
    static std::shared_ptr<LumoAdvantureResultCell> initWithAnswerAnalysisInfo(
        const std::shared_ptr<LumoAnswerAnalysisInfo>& answerAnalysisInfo, const kit::IndexPath& indexPath);
    static double cellHeightWithAnswerAnalysisInfo(const LumoAnswerAnalysisInfo& answerAnalysisInfo);

    // The mark of a question: by the local answer dictionary when the record holds local
    // answers (`hasLocalAnswers`), else by the question's score.
    static Mark markOfQuestion(const ExamQuestionInfo& question, bool hasLocalAnswers, const foundation::Json& answer);
    static graphics::Color colorOfMark(Mark mark);

    LumoAdvantureResultCell() = default;

    const std::shared_ptr<LumoAnswerAnalysisInfo>& answerAnalysisInfo() const { return answerAnalysisInfo_; }
    const kit::IndexPath& indexPath() const { return indexPath_; }
    std::shared_ptr<LumoAdvantureResultCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoAdvantureResultCellDelegate>& delegate) { delegate_ = delegate; }

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::vector<std::shared_ptr<kit::Button>>& pointButtons() const { return pointButtons_; }
    const std::vector<Mark>& marks() const { return marks_; }
    const std::shared_ptr<kit::Label>& legendLabel() const { return legendLabel_; }

    // A circle's action.
    void pointButtonAction(kit::Control& sender);

private:
    void build();

    std::shared_ptr<LumoAnswerAnalysisInfo> answerAnalysisInfo_;
    kit::IndexPath indexPath_;
    std::weak_ptr<LumoAdvantureResultCellDelegate> delegate_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::vector<std::shared_ptr<kit::Button>> pointButtons_;
    std::vector<Mark> marks_;
    std::shared_ptr<kit::Label> legendLabel_;
};

#pragma once

// One question of a level in a card: the type badge, the question text (or the fill-in body
// with its blanks), its picture or audio bar, and the answer part of its type: the option list
// (single, multiple and judge), a text box (question and subjective) or the blanks (fill-in).
// In analysis mode the answer is fixed and a panel "答案解析：" follows the card with the
// analysis text and the correct answer. Built once, completely, by its initialiser; its height
// is fixed then. The hosts read the answer back from the parts it keeps.
//
// Earlier answers are restored from the user's answer table of the content (made only of the
// user id and the content id's integer text), and only from the records of this question.
// Correct options are lettered as everywhere else ("AA", "AB" after "Z"). Main thread only.
#include "adventure/records/LumoAdvantureContentInfo.h"

#include "foundations/exam/questions/LumoExamQuestionBlankView.h"
#include "foundations/exam/records/ExamQuestionInfo.h"
#include "foundations/exam/records/LumoExamContentAnswerInfo.h"
#include "media/players/LumoCourseControlView.h"
#include "ui/controls/RadioButtonView.h"

#include "platform/foundation/values/Json.h"
#include "platform/graphics/Color.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/text/TextView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LumoAdvantureContentExamCell : public kit::TableViewCell, public kit::TextViewDelegate {
public:
    // Modes (`examCellType`).
    static constexpr unsigned long kAnsweringMode = 0;
    static constexpr unsigned long kAnalysisMode = 2;

    static constexpr const char* kCardImageName = "Task_bg_Topic_";
    static constexpr const char* kPlaceholderText = "请输入你的观点...";
    static constexpr const char* kAnalysisHeading = "答案解析：";
    static constexpr const char* kCorrectAnswerFormat = "正确答案：%@";
    // Joins the parts of a reference answer in the correct-answer line.
    static constexpr const char* kPartSeparator = "、";

    static constexpr double kCardInset = 15;
    static constexpr double kCardTop = 10;
    static constexpr double kBadgeWidth = 43;
    static constexpr double kBadgeHeight = 17;
    static constexpr double kPictureHeight = 135;
    static constexpr double kAudioHeight = 50;
    static constexpr double kTextBoxHeight = 80;

    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(238, 238, 238);
    static constexpr graphics::Color kBorderColor = graphics::Color::rgb(229, 229, 229);
    static constexpr graphics::Color kQuestionColor = graphics::Color::rgb(80, 80, 80);
    static constexpr graphics::Color kTextBoxColor = graphics::Color::rgb(250, 250, 250);
    static constexpr graphics::Color kTextBoxBorderColor = graphics::Color::rgb(204, 204, 204);
    static constexpr graphics::Color kPanelColor = graphics::Color::rgb(255, 250, 240);
    static constexpr graphics::Color kPanelBorderColor = graphics::Color::rgb(244, 230, 192);
    static constexpr graphics::Color kHangerColor = graphics::Color::rgb(231, 209, 148);
    static constexpr graphics::Color kAnalysisColor = graphics::Color::rgb(255, 106, 47);
    static constexpr graphics::Color kCorrectAnswerColor = graphics::Color::rgb(53, 152, 41);

    using QuestionRef = std::shared_ptr<ExamQuestionInfo>;
    using ResultBlock = std::function<void(const std::vector<std::string>& parts, const std::string& whole)>;

    // The built cell. `myAnswer` is an answer dictionary (LumoExamContentAnswerInfo's
    // circlesDictionary form; only `probResult` is read) or null; `content` may be null.
    static std::shared_ptr<LumoAdvantureContentExamCell> initWithQuestionInfo(const QuestionRef& questionInfo,
        const foundation::Json& myAnswer, unsigned long questionViewType,
        const std::shared_ptr<const LumoAdvantureContentInfo>& advContentInfo);

    LumoAdvantureContentExamCell() = default;

    unsigned long examCellType() const { return examCellType_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<LumoCourseControlView>& controlView() const { return controlView_; }
    const std::shared_ptr<RadioButtonView>& radioButtonView() const { return radioButtonView_; }
    const std::shared_ptr<kit::TextView>& TextView() const { return textView_; }
    const std::shared_ptr<kit::Label>& placeholderLabel() const { return placeholderLabel_; }
    const std::shared_ptr<LumoExamQuestionBlankView>& blankView() const { return blankView_; }
    int viewHeight() const { return viewHeight_; }
    // The container of the card (and of the analysis panel).
    const std::shared_ptr<kit::View>& containerView() const { return containerView_; }
    const std::shared_ptr<kit::ImageView>& cardView() const { return cardView_; }
    const std::shared_ptr<kit::ImageView>& badgeView() const { return badgeView_; }
    const std::shared_ptr<kit::View>& analyseView() const { return analyseView_; }
    // The text of the correct-answer line, without its heading ("" in answering mode).
    const std::string& correctAnswerText() const { return correctAnswerText_; }

    // The badge picture of a question type; none for types beyond 1 to 6.
    static std::string badgeImageNameForType(unsigned long type);
    // The correct answer as the analysis shows it: the letters of the correct options, or the
    // non-empty parts of the reference answer joined with kPartSeparator for types 4 and 6.
    static std::string correctAnswerTextOf(const ExamQuestionInfo& questionInfo);

    // Calls the block with the saved text answer of the question (split at the separator, and
    // whole) for each saved record of the question with a non-empty answer, in table order.
    void getresultDataWith(const foundation::Value& contentId, const ExamQuestionInfo& questionInfo,
        const ResultBlock& block) const;
    // Every saved record of the content's table (the suffix of LumoExamContentAnswerInfo's
    // tableSuffix); none without the table.
    static std::vector<LumoExamContentAnswerInfo> resultArray(const std::string& suffix);
    std::shared_ptr<RadioButtonView> createRadioButtonView(const QuestionRef& questionInfo,
        const foundation::Json& myAnswer, const std::shared_ptr<const LumoAdvantureContentInfo>& advInfo) const;
    std::shared_ptr<kit::View> createAnalyseView(const std::string& analysis, const std::string& answer) const;

private:
    void build(const QuestionRef& questionInfo, const foundation::Json& myAnswer,
        const std::shared_ptr<const LumoAdvantureContentInfo>& advContentInfo);
    double buildQuestionPart(const ExamQuestionInfo& questionInfo, double y);
    double buildAnswerPart(const QuestionRef& questionInfo, const foundation::Json& myAnswer,
        const std::shared_ptr<const LumoAdvantureContentInfo>& advContentInfo, double y);
    double buildAnalysis(const ExamQuestionInfo& questionInfo, const foundation::Json& myAnswer, double y);
    // The saved records of the question in the content's table, in table order.
    static std::vector<LumoExamContentAnswerInfo> savedRecordsOfQuestion(
        const foundation::Value& contentId, const ExamQuestionInfo& questionInfo);

    unsigned long examCellType_ = kAnsweringMode;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<LumoCourseControlView> controlView_;
    std::shared_ptr<RadioButtonView> radioButtonView_;
    std::shared_ptr<kit::TextView> textView_;
    std::shared_ptr<kit::Label> placeholderLabel_;
    std::shared_ptr<LumoExamQuestionBlankView> blankView_;
    std::shared_ptr<kit::View> containerView_;
    std::shared_ptr<kit::ImageView> cardView_;
    std::shared_ptr<kit::ImageView> badgeView_;
    std::shared_ptr<kit::View> separatorView_;
    std::shared_ptr<kit::View> analyseView_;
    std::string correctAnswerText_;
    int viewHeight_ = 0;
};

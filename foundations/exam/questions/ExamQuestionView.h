#pragma once

// One question of a paper laid out in a plain container as wide as the screen: the type badge,
// the stem, its picture or audio clip, and the answer area of its type (the option list, a
// written-answer field, or the fill-in body); in the display and analysis modes also the
// reference answer and the explanation. The builder keeps the parts the user answers with, so
// the host reads the answer back from them, and reports the container's height.
//
// Modes (`questionViewType`): 0 answering, with cached answers restored; 1 the options' own
// `isSelected`; 2 analysis, the given answer marked right or wrong. Every mode but 0 adds the
// analysis block.
//
// Guarantees beyond the plain layout:
// - with a paper whose `orderType` is 2 the question's option list is replaced by a shuffled
//   copy (every later reader sees that order); cached choices are matched by option id;
// - a restored answer never selects more options than a limited multiple-choice question allows;
// - pictures and clips are fetched only from http and https addresses (relative ones completed
//   against the service address); any other address keeps the placeholder and plays nothing.
//
// Made with the factory operations (std::make_shared inside); main thread only.
#include "foundations/exam/questions/ExamQuestionViewDelegate.h"
#include "foundations/exam/questions/LumoExamQuestionBlankView.h"
#include "foundations/exam/records/LumoExamContentAnswerInfo.h"

#include "ui/controls/RadioButtonView.h"

#include "platform/foundation/values/Json.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/text/TextView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ExamInfo;
class ExamQuestionInfo;
class LumoCourseControlView;
class LumoExamContentAnswerInfo;

// The user's answer handed to an analysis: the 0-based positions of the chosen options (choice
// questions), or the answer text of a written or fill-in question (blanks joined with
// LumoExamContentAnswerInfo::kSeparator).
struct ExamQuestionAnswer {
    std::vector<long> positions;
    std::optional<std::string> probResult;

    static ExamQuestionAnswer withPositions(std::vector<long> positions);
    static ExamQuestionAnswer withRecord(const LumoExamContentAnswerInfo& record);
    // A dictionary with a `probResult` (a record's submission form); without one, no text.
    static ExamQuestionAnswer withDictionary(const foundation::Json& dictionary);
};

class ExamQuestionView : public kit::TextViewDelegate, public std::enable_shared_from_this<ExamQuestionView> {
public:
    using QuestionRef = std::shared_ptr<ExamQuestionInfo>;
    using Answer = std::optional<ExamQuestionAnswer>;
    using ResultBlock = std::function<void(const std::vector<std::string>& parts, const std::string& whole)>;

    static constexpr int kAnsweringMode = 0;
    static constexpr int kSelectionMode = 1;
    static constexpr int kAnalysisMode = 2;
    static constexpr const char* kEmptyImageName = "No_topic";
    static constexpr const char* kLineImageName = "btn_line_qian_";
    static constexpr const char* kWrittenHint = "请输入你的观点...";

    // For the answering screen: the paper first, then the build (answer nil, or the checked
    // positions of the answer toggle without a paper).
    static std::shared_ptr<ExamQuestionView> initWithQuestionInfo(
        const QuestionRef& questionInfo, const Answer& myAnswer, int questionViewType, std::shared_ptr<ExamInfo> examInfo);
    // For the analysis screen: no paper, `isAnswer` set.
    static std::shared_ptr<ExamQuestionView> initWithAnswerQuestionInfo(
        const QuestionRef& questionInfo, const Answer& myAnswer, int questionViewType);

    ExamQuestionView() = default;
    ExamQuestionView(const ExamQuestionView&) = delete;
    ExamQuestionView& operator=(const ExamQuestionView&) = delete;

    // The common build step; runs once, from the factories.
    void initQuestionInfo(const QuestionRef& questionInfo, const Answer& myAnswer, int questionViewType, bool isAnswer);
    // Lays out the stem, media and answer area from `top`; returns the y below them.
    int createExamTypesettingWithQuestionInfo(const QuestionRef& questionInfo, const Answer& myAnswer, int top);
    std::shared_ptr<RadioButtonView> createRadioButtonView(const QuestionRef& questionInfo, const Answer& myAnswer);
    // The picture of a question without a type.
    std::shared_ptr<kit::ImageView> EmptyView() const;
    // The reference answer and the explanation.
    std::shared_ptr<kit::View> createAnalyseView(const std::string& desc, const std::string& answer) const;
    // Calls the block for the question's cached answer when its text is not empty (the parts
    // split at the separator, and the whole text). Nothing without a paper.
    void getresultDataWithQuestionInfo(const ExamQuestionInfo& questionInfo, const ResultBlock& block) const;

    // Every cached answer of the view's paper; none without a paper.
    std::vector<LumoExamContentAnswerInfo> resultArray() const;

    // Relayed to the delegate.
    void didBeginEditingTextField(kit::View& textField, long tag);
    void didEndEditingTextField(kit::View& textField, long tag);
    bool shouldChangeTextField(kit::View& textField, graphics::Range range, const std::string& string, long tag);

    const std::shared_ptr<kit::View>& view() const { return view_; }
    std::int32_t viewHeight() const { return viewHeight_; }
    std::int32_t questionViewType() const { return questionViewType_; }
    unsigned long questionInfoType() const { return questionInfoType_; }
    bool isAnswer() const { return isAnswer_; }
    const std::shared_ptr<ExamInfo>& examInfo() const { return examInfo_; }
    const std::shared_ptr<RadioButtonView>& radioButtonView() const { return radioButtonView_; }
    const std::shared_ptr<kit::TextView>& TextView() const { return textView_; }
    // The hint inside the empty answer field (the text view's placeholder).
    const std::shared_ptr<kit::Label>& placeholdLabel() const { return placeholdLabel_; }
    const std::shared_ptr<LumoExamQuestionBlankView>& blankView() const { return blankView_; }
    const std::shared_ptr<LumoCourseControlView>& controlView() const { return controlView_; }
    std::shared_ptr<ExamQuestionViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<ExamQuestionViewDelegate>& delegate) { delegate_ = delegate; }

    // The badge colour of a question type.
    static graphics::Color badgeColorForType(unsigned long type);

    // kit::TextViewDelegate (the written answer's field).
    void textViewDidBeginEditing(kit::TextView& textView) override;
    void textViewDidEndEditing(kit::TextView& textView) override;
    bool textViewShouldChangeText(kit::TextView& textView, graphics::Range range, const std::string& text) override;

private:
    std::string referenceAnswerText(const ExamQuestionInfo& questionInfo) const;
    void showAnalysisAnswer(const ExamQuestionInfo& questionInfo, const Answer& myAnswer);
    void restoreCachedOptions(const ExamQuestionInfo& questionInfo, RadioButtonView& radio) const;

    std::shared_ptr<kit::View> view_;
    std::int32_t viewHeight_ = 0;
    std::int32_t questionViewType_ = 0;
    unsigned long questionInfoType_ = 0;
    bool isAnswer_ = false;
    std::shared_ptr<ExamInfo> examInfo_;
    std::shared_ptr<RadioButtonView> radioButtonView_;
    std::shared_ptr<kit::TextView> textView_;
    std::shared_ptr<kit::Label> placeholdLabel_;
    std::shared_ptr<LumoExamQuestionBlankView> blankView_;
    std::shared_ptr<LumoCourseControlView> controlView_;
    std::shared_ptr<kit::Label> badgeLabel_;
    std::weak_ptr<ExamQuestionViewDelegate> delegate_;
};

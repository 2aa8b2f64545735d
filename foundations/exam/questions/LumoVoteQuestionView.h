#pragma once

// One choice question in the look of the survey screens: a grey header with the stem, a small
// type badge under the header's right end (green for odd types, single choice and judgement;
// light blue for even ones, multiple choice) and the option list below. The layout lives in
// `view`, a white container of the screen's width whose height is `viewHeight`; a host puts it
// in a table row. An analysis block (reference answer and explanation) is made on request and
// placed by the host.
//
// Modes: 0 answering (taps allowed); 1 the options whose stored `result` is present shown
// selected; 2 analysis (the chosen positions marked right or wrong, unchosen right options
// marked right); 3 result display (nothing selected, taps ignored). Main thread only.
#include "foundations/exam/records/ExamQuestionInfo.h"

#include "ui/controls/RadioButtonView.h"

#include "platform/kit/View.h"

#include <memory>
#include <string>
#include <vector>

class LumoVoteQuestionView : public kit::View {
public:
    static constexpr int kAnswering = 0;
    static constexpr int kStoredSelection = 1;
    static constexpr int kAnalysis = 2;
    static constexpr int kResultDisplay = 3;

    // The view with its container laid out for the question; `myAnswer` holds the 0-based
    // positions of the options the user chose (read in mode 2).
    static std::shared_ptr<LumoVoteQuestionView> initWithQuestionInfo(
        const std::shared_ptr<ExamQuestionInfo>& questionInfo, const std::vector<long>& myAnswer, int questionViewType);

    // The configured option list with its view built.
    std::shared_ptr<RadioButtonView> createRadioButtonView(
        const std::shared_ptr<ExamQuestionInfo>& questionInfo, const std::vector<long>& myAnswer) const;
    // A clear block W wide with "参考答案：" and the answer, "题目解析：" and the explanation;
    // its height holds the whole explanation plus 15.
    static std::shared_ptr<kit::View> createAnalyseView(const std::string& analyse, const std::string& answer);

    const std::shared_ptr<kit::View>& view() const { return view_; }
    int viewHeight() const { return viewHeight_; }
    int questionViewType() const { return questionViewType_; }
    const std::shared_ptr<RadioButtonView>& radioButtonView() const { return radioButtonView_; }
    const std::shared_ptr<kit::Label>& typeLabel() const { return typeLabel_; }
    const std::shared_ptr<kit::View>& headerView() const { return headerView_; }

private:
    void layout(const std::shared_ptr<ExamQuestionInfo>& questionInfo, const std::vector<long>& myAnswer);

    std::shared_ptr<kit::View> view_;
    std::shared_ptr<kit::View> headerView_;
    std::shared_ptr<kit::Label> typeLabel_;
    std::shared_ptr<RadioButtonView> radioButtonView_;
    int viewHeight_ = 0;
    int questionViewType_ = 0;
};

#pragma once

// The answering screen of an assessment: one question at a time, one option each.
//
// The paper is started once when the screen loads; its entries' questions (a suite's questions
// in suite order) are shown one by one. A choice moves the progress at once and the rows 0.3 s
// later; option taps in that pause are ignored. Answers live in memory only, one per question,
// held by question: choosing again replaces that question's answer, and a submission sends
// exactly one answer per question, in order. Only a reply whose `flag` is true counts as
// submitted; then the exam result screen opens in its assessment form (type 5, origin code 8).
// Leaving after confirmation discards the answers. Main thread only.
#include "assessment/answering/LumoAssessmentDetailCell.h"

#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Value.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class ExamPaperQuestionInfo;
class ExamQuestionInfo;
class LumoProgressView;
class LumoTransfer;
namespace foundation {
class Timer;
} // namespace foundation
namespace kit {
class AlertController;
class Label;
class ProgressHUD;
class View;
} // namespace kit

class LumoAssessmentDetailViewController : public RefreshTableViewController,
                                           public LumoAssessmentDetailCellDelegate,
                                           public LumoBarButtonItemDelegate {
public:
    LUMO_OBJECT_WITH_BASE(LumoAssessmentDetailViewController, "LumoAssessmentDetailViewController",
        RefreshTableViewController)

    static constexpr double kHeaderHeight = 49;
    static constexpr double kBottomRowHeight = 64;
    // The pause between a choice and the next question's rows.
    static constexpr double kStepDelay = 0.3;
    // Tag of the leave alert.
    static constexpr int kLeaveAlertTag = 1;

    // The assessment: travels to the result screen and into the submission's `examResultId`.
    foundation::Value pageId;
    // The assessment's paper, started when the screen loads.
    foundation::Value examId;

    LumoAssessmentDetailViewController() = default;
    ~LumoAssessmentDetailViewController() override;

    // --- State, for readers -------------------------------------------------------------------

    const std::vector<std::shared_ptr<ExamQuestionInfo>>& questionArray() const { return questionArray_; }
    long currentPageIndex() const { return currentPageIndex_; }
    // The number of questions.
    long questionCount() const { return static_cast<long>(questionArray_.size()); }
    // The chosen option's index of a question; none before a choice.
    std::optional<long> chosenOption(long questionIndex) const;
    // An option of the last question has been chosen.
    bool hasSelectedLastPage() const;
    // The held answers' submission dictionaries, in question order (questions without an answer
    // left out).
    foundation::Json examAnswerInfos() const;
    long seconds() const { return seconds_; }
    const std::shared_ptr<foundation::Timer>& examTimer() const { return examTimer_; }
    bool isSubmitting() const { return submitting_; }
    const std::shared_ptr<kit::View>& headerView() const { return headerView_; }
    const std::shared_ptr<kit::Label>& pageLabel() const { return pageLabel_; }
    const std::shared_ptr<LumoProgressView>& testProgress() const { return testProgress_; }

    // A question of the paper with the entry it was taken from.
    struct PaperQuestion {
        std::shared_ptr<ExamQuestionInfo> question;
        std::shared_ptr<ExamPaperQuestionInfo> entry;
    };
    // The paper's questions in order: each entry's suite questions when its suite has any, else
    // its own question.
    static std::vector<PaperQuestion> questionsOfPaper(const std::vector<std::shared_ptr<ExamPaperQuestionInfo>>& entries);
    // The submission dictionary of a question answered with the option at the index (which must
    // exist) after `seconds` of the clock.
    static foundation::Json answerDictionary(const std::shared_ptr<ExamPaperQuestionInfo>& entry,
        const ExamQuestionInfo& question, long optionIndex, long seconds);

    // --- The list base ------------------------------------------------------------------------

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void successResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView&) override { return 1; }
    long numberOfRows(kit::TableView&, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath& indexPath) override;
    bool shouldHighlightRow(kit::TableView&, const kit::IndexPath&) override { return false; }

    // The navigation bar's back item: asks before leaving.
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }

    // --- Actions --------------------------------------------------------------------------------

    // "上一题".
    void backButtonClick(kit::Control& sender);
    // "提交".
    void commitButtonClick(kit::Control& sender);
    // An option of the shown question was chosen.
    void detailCellSelectButtonClick(kit::Button& button) override;
    void alertViewClickedButtonAtIndex(int tag, long buttonIndex);

private:
    std::shared_ptr<LumoAssessmentDetailViewController> self();
    void createHeaderView();
    std::shared_ptr<kit::TableViewCell> createBottomCellWithIdentifier(const std::string& identifier);
    std::shared_ptr<ExamPaperQuestionInfo> entryOfQuestion(long questionIndex) const;
    void saveAnswer(long questionIndex, long optionIndex);
    void submitExamAnswer();
    void submissionSucceeded();
    void submissionFailed(bool showMessage);
    void resetPageLabelText();
    void resetTestProgress();
    void startTimer();
    void stopTimer();
    void calculateExamTime();
    void showStep();
    void hideOverlay();
    void cancelRequests();

    std::vector<std::shared_ptr<ExamQuestionInfo>> questionArray_;
    // The paper entry of each question of questionArray_.
    std::vector<std::shared_ptr<ExamPaperQuestionInfo>> entryOfQuestion_;
    long currentPageIndex_ = 0;
    // Per question: the chosen option and its answer's submission dictionary.
    std::vector<std::optional<long>> chosen_;
    std::vector<std::optional<foundation::Json>> answers_;
    long seconds_ = 0;
    std::shared_ptr<foundation::Timer> examTimer_;
    bool clockStopped_ = false;
    // Between a choice and the next question's rows.
    bool stepping_ = false;
    bool submitting_ = false;

    std::shared_ptr<kit::View> headerView_;
    std::shared_ptr<kit::Label> pageLabel_;
    std::shared_ptr<LumoProgressView> testProgress_;
    std::shared_ptr<kit::ProgressHUD> overlay_;
    std::shared_ptr<kit::AlertController> leaveAlert_;
    // Rows built once per question index.
    std::map<long, std::shared_ptr<LumoAssessmentDetailCell>> questionCells_;
    std::map<long, std::shared_ptr<kit::TableViewCell>> bottomCells_;

    // The requests in flight, cancelled when the screen goes. The start is asked from the list
    // base's queue.
    std::mutex transfersMutex_;
    std::shared_ptr<LumoTransfer> startTransfer_;
    std::shared_ptr<LumoTransfer> submitTransfer_;
};

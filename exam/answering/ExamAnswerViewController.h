#pragma once

// The screen on which a user answers one paper (exam, practice, survey, vote or assessment):
// it starts the paper on the service, shows one question per page with a progress header,
// checks each page before moving on, counts the time used (a countdown for exams), offers the
// question directory and, for practice, the answer switch; then it scores the committed pages
// locally, submits them, reports the finished item to where the paper was opened from and
// opens the result screen.
//
// What it guarantees:
// - Answers are never lost: every committed page is in the answer table of the user and the
//   paper before the screen moves on; the page on show is written there too (by question) when
//   an option is chosen, a text or blank ends editing or rests a second, and when the
//   application resigns active. The table is dropped only after a submission the service
//   accepted (`flag` true).
// - A failed submission withdraws only the commit made for it, so the next one sends every page
//   exactly once; after an accepted submission nothing is withdrawn or sent again, and a failed
//   report is retried alone by "提交".
// - One submission at a time: while it runs, "提交", the alerts and the back item do nothing.
// - Leaving goes through the back item and its alert only: while the screen is on top, the swipe
//   back from the left edge is off (on again for the screens pushed above it and after it goes).
// - The clock is the monotonic time since the paper loaded, paused only while a submission
//   runs; its one-second tick fires in every run-loop mode. Time-up comes once, at or after
//   `totalTime`, replaces any open confirmation or leave alert, and comes back after a failed
//   submission until the paper is submitted (or a practice is given up).
//
// Made with the default constructor; the opener sets the public inputs and pushes it. Main
// thread only.
#include "exam/answering/ExamAnswerRules.h"
#include "foundations/exam/questions/ExamQuestionViewDelegate.h"

#include "ui/controls/LumoBarButtonItem.h"
#include "ui/controls/RadioButtonView.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/values/Json.h"
#include "platform/kit/overlays/AlertController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class Button;
class ImageView;
class Label;
class ProgressHUD;
} // namespace kit

class ExamInfo;
class ExamPaperQuestionInfo;
class ExamQuestionInfo;
class ExamQuestionView;
class ExamResultInfo;
class LumoActivityCompleteInfo;
class LumoActivityManagerItemInfo;
class LumoProgressView;

class ExamAnswerViewController : public RefreshTableViewController,
                                 public ExamQuestionViewDelegate,
                                 public RadioButtonViewDelegate,
                                 public LumoBarButtonItemDelegate {
public:
    LUMO_OBJECT_WITH_BASE(ExamAnswerViewController, "ExamAnswerViewController", RefreshTableViewController)

    // Alert tags.
    static constexpr int kConfirmTag = 1;
    static constexpr int kLeaveTag = 2;
    static constexpr int kPracticeTimeUpTag = 3;
    static constexpr int kExamTimeUpTag = 4;
    // The directory's bar item type.
    static constexpr unsigned long kDirectoryItemType = 10;
    // Seconds between a failed start and the way back.
    static constexpr double kStartFailureDelay = 0.8;
    // Seconds a typed answer rests before the page on show is written to the table.
    static constexpr double kTypingRest = 1.0;
    static constexpr const char* kSubmittingText = "正在加载中...";
    static constexpr const char* kSubmitFailedText = "提交失败";

    ExamAnswerViewController() = default;
    ~ExamAnswerViewController() override;

    // Inputs, set by the opener before the push.
    bool isAnswerVC = true;
    std::shared_ptr<ExamInfo> examInfo;
    unsigned long lumoExamBackTypeTag = 0;
    std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo;
    std::shared_ptr<LumoActivityManagerItemInfo> activityManaInfo;
    // The previous attempt's result (set by the result screen's retry); not read here.
    std::shared_ptr<ExamResultInfo> resultInfo;

    // State, for readers.
    const std::vector<std::shared_ptr<ExamPaperQuestionInfo>>& examPaperQuestionInfos() const
    {
        return examPaperQuestionInfos_;
    }
    const std::vector<std::shared_ptr<ExamQuestionView>>& questionViews() const { return questionViews_; }
    long pageIndex() const { return pageIndex_; }
    std::shared_ptr<ExamPaperQuestionInfo> currentExamPaperQuestionInfo() const;
    std::shared_ptr<ExamQuestionInfo> currentExamQuestionInfo() const;
    // Whole seconds of the paper's clock.
    long usedSeconds() const;
    double totalScore() const { return totalScore_; }
    double currentScore() const { return currentScore_; }
    long localTotalScore() const { return localTotalScore_; }
    // The committed answers, one submission dictionary per committed page, in page order.
    const std::vector<foundation::Json>& examAnswerInfos() const { return examAnswerInfos_; }
    // The start failed (refused, unreadable or impossible); the screen is on its way back.
    bool hasFailedToStart() const { return startFailed_; }
    bool isSubmitting() const { return submitting_; }
    bool isSubmitted() const { return submitted_; }
    bool isTimedOut() const { return timedOut_; }
    const std::shared_ptr<foundation::Timer>& timer() const { return timer_; }
    const std::shared_ptr<kit::Label>& numLabel() const { return numLabel_; }
    const std::shared_ptr<LumoProgressView>& numProgressView() const { return numProgressView_; }
    const std::shared_ptr<kit::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<kit::Button>& preButton() const { return preButton_; }
    const std::shared_ptr<kit::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::Button>& answerButton() const { return answerButton_; }

    void viewDidLoad() override;
    // The swipe back is off while the screen shows.
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void successResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    void failureResultIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    // Actions.
    void clickNextButton(kit::Control& sender);
    void clickPreButton(kit::Control& sender);
    void clickAnswerButton(kit::Control& sender);
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }
    void alertViewClickedButtonAtIndex(int tag, long buttonIndex);

    // The timer's tick.
    void reckonByTime();
    void resetCountdownString();
    void resetNumberLabel();
    // Leaves the answering flow to the screen of the origin code.
    void popByClass();

    // Direction 2 commits the page on show, 1 withdraws the last commit.
    void calculatedScoreIsNext(int direction);
    // Reads the page on show.
    ExamPageAnswer pageAnswer() const;
    // Submits the committed pages.
    void postAnswer();

    // RadioButtonViewDelegate: an option was chosen on the page on show.
    void didClickRadioButton(kit::Button& row) override;
    // ExamQuestionViewDelegate.
    void didEndEditingTextField(kit::View& textField, long tag) override;

    // The table follows the keyboard.
    void keyboardWillShowWithKeyboardHeight(double height, double duration) override;
    void keyboardWillHideWithDuration(double duration) override;

    // The table's one row.
    long numberOfRows(kit::TableView& tableView, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

private:
    std::shared_ptr<ExamAnswerViewController> self();
    void buildHeader();
    void buildBottomBar();
    void formatTaskQuestionViews();
    void startClock();
    void pauseClock();
    void resumeClock();
    void stopClockForGood();
    void timeUp();
    void showTimeUpAlert();
    void showAlert(int tag, const std::string& title, const std::string& message, std::vector<std::string> buttons);
    void dismissOpenAlert();
    void reloadPage();
    void stopAudioOfPage(long index);
    void postAudioStop();
    void storePageOnShow();
    void scheduleTypingRest();
    void observeAnswering();
    foundation::Json answerRecord(const ExamPageAnswer& answer, bool* right) const;
    void submitPaper();
    void submissionFailed(bool showMessage);
    void submissionSucceeded();
    void sendReport();
    void reportFailed(bool showMessage);
    void openResult();
    void showOverlay();
    void hideOverlay();
    void failStart();
    void giveUp();
    std::shared_ptr<ExamQuestionView> makeQuestionView(
        const std::shared_ptr<ExamPaperQuestionInfo>& entry, int mode, const ExamPageAnswer* given);

    std::vector<std::shared_ptr<ExamPaperQuestionInfo>> examPaperQuestionInfos_;
    std::vector<std::shared_ptr<ExamQuestionView>> questionViews_;
    long pageIndex_ = 0;
    double totalScore_ = 0;
    double currentScore_ = 0;
    long localTotalScore_ = 0;
    std::vector<foundation::Json> examAnswerInfos_;
    // The score each commit added, index-aligned with examAnswerInfos_.
    std::vector<double> committedScores_;
    std::vector<long> selectedQuestions_;

    // The clock: monotonic readings.
    std::optional<double> loadedAt_;
    std::optional<double> pausedSince_;
    std::optional<double> stoppedAt_;
    double pausedTotal_ = 0;
    std::shared_ptr<foundation::Timer> timer_;
    std::shared_ptr<foundation::Timer> typingRest_;

    bool startFailed_ = false;
    bool submitting_ = false;
    bool submitted_ = false;
    bool timedOut_ = false;
    bool reportPending_ = false;
    std::shared_ptr<ExamResultInfo> submittedResult_;
    std::shared_ptr<kit::AlertController> openAlert_;
    std::shared_ptr<kit::ProgressHUD> overlay_;

    std::shared_ptr<kit::View> headerView_;
    std::shared_ptr<kit::Label> numLabel_;
    std::shared_ptr<LumoProgressView> numProgressView_;
    std::shared_ptr<kit::View> bottomView_;
    std::shared_ptr<kit::Button> preButton_;
    std::shared_ptr<kit::Button> nextButton_;
    std::shared_ptr<kit::ImageView> bgImage_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Button> answerButton_;
};

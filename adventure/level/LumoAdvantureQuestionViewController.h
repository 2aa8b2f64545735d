#pragma once

// The screen on which the user plays one level ("关卡详情"): it opens an attempt
// (game/startGame), loads the level's contents strictly one after another (one request in flight,
// on an operation queue it holds only while loading) and shows one content per page: a course
// row, question cards made in advance, or a package of both. The bottom bar moves between pages
// ("上一页", "下一页", "提交" on the last) and shows "page / pages".
//
// Moving forward checks the page's answers (a message for the first problem), scores each
// question section on the device, keeps the answers in the user's table of the content (one row
// per question), submits the section to the exam service and then saves the level's running
// result with that section's own score and correct count. Only when every section of the page is
// saved does the page move on; after the last page the level ends on the result page, which the
// summary's opener makes. A failed submission or save keeps the page; the next tap repeats only
// what failed, so nothing is submitted or appended twice. Going back drops the answer lists of the
// page returned to.
//
// Course rows run the study timer (default run-loop mode only): text and page courses are
// reported learned after 10 ticks, audio past half its length; the count starts again with each
// course. Leaving after the pages exist asks "您确定要放弃本次闯关？"; swipe-back is off while the
// screen shows. Leaving cancels the screen's requests and drops the queue. Main thread only, but
// for the first query, which the list base may start on its own queue.
#include "adventure/records/LumoAdvantureContentInfo.h"
#include "adventure/records/LumoAdvantureContentSectionInfo.h"
#include "adventure/records/LumoAdvantureStartInfo.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/course/viewers/UIViewControllerTimeRecord.h"
#include "foundations/details/LumoBaseCourseDetailsCellDelegate.h"
#include "media/players/LumoCourseControlView.h"
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"

#include "platform/foundation/loop/OperationQueue.h"
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Value.h"
#include "platform/graphics/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class AlertController;
class Button;
class Label;
class ProgressHUD;
} // namespace kit

class LumoAdvantureQuestionViewController : public RefreshTableViewController,
                                            public LumoBarButtonItemDelegate,
                                            public LumoCourseControlViewDelegate,
                                            public LumoBaseCourseDetailsCellDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoAdvantureQuestionViewController, "LumoAdvantureQuestionViewController", RefreshTableViewController)
public:
    static constexpr const char* kTitle = "关卡详情";
    static constexpr const char* kNoContentMessage = "暂无任何内容";
    static constexpr const char* kLeaveTitle = "温馨提示";
    static constexpr const char* kLeaveMessage = "您确定要放弃本次闯关？";
    static constexpr const char* kSubmittingText = "正在提交答案...";
    static constexpr const char* kChooseOptionMessage = "请先选择答题选项！";
    static constexpr const char* kTwoOptionsMessage = "多选题至少要选择两选项！";
    static constexpr const char* kEmptyAnswerMessage = "作答内容不能为空";
    static constexpr const char* kTooLongMessage = "作答字数最多500个";
    static constexpr std::size_t kMaxAnswerLength = 500;
    static constexpr const char* kContentQueueLabel = "quest contents";

    static constexpr double kBottomBarHeight = 50;
    static constexpr kit::Size kButtonSize{100, 34};
    static constexpr kit::Size kPageLabelSize{100, 25};
    static constexpr double kButtonInset = 16;
    static constexpr double kBarsHeight = 64;
    static constexpr double kLeaveDelay = 0.5;
    // Ticks after which a text or page course counts as learned.
    static constexpr long kLearnedTicks = 10;
    static constexpr graphics::Color kTableColor = graphics::Color::rgb(239, 239, 239);
    static constexpr graphics::Color kFirstPageColor = graphics::Color::rgb(204, 204, 204);
    static constexpr graphics::Color kSubmitColor = graphics::Color::rgb(128, 194, 56);
    static constexpr graphics::Color kPageLabelColor = graphics::Color::rgb(102, 102, 102);

    // Operation tags of the page movement.
    static constexpr unsigned long kBack = 1;
    static constexpr unsigned long kForward = 2;

    // The game id may be absent.
    LumoAdvantureQuestionViewController(foundation::Value advantureId, foundation::Value stageId);
    ~LumoAdvantureQuestionViewController() override;
    static std::shared_ptr<LumoAdvantureQuestionViewController> initWithAdvantureId(
        foundation::Value advantureId, foundation::Value stageId);

    // Set by the opener before the push.
    unsigned long examCellType = 0;
    std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo;

    const foundation::Value& advantureId() const { return advantureId_; }
    const foundation::Value& stageId() const { return stageId_; }
    const std::shared_ptr<LumoAdvantureStartInfo>& startInfo() const { return startInfo_; }
    // Entry i: the loaded content i, or null until it has loaded.
    const std::vector<std::shared_ptr<LumoAdvantureContentInfo>>& contentInfos() const { return contentInfos_; }
    // The exam total score of each content, by content index (0 until loaded).
    const std::vector<double>& ratioTotalScores() const { return ratioTotalScores_; }
    using Sections = std::vector<std::shared_ptr<LumoAdvantureContentSectionInfo>>;
    const std::vector<Sections>& sectionInfos() const { return sectionInfos_; }
    long currentPageIndex() const { return currentPageIndex_; }
    long pageNumber() const;
    // The sections of the page shown; none past the last page.
    Sections currentSectionInfos() const;
    // The answer lists of the question contents submitted so far, in page order.
    foundation::Json examAnswerInfos() const;
    // The content queue while it loads.
    const std::shared_ptr<foundation::OperationQueue>& contentQueue() const { return contentQueue_; }

    long seconds() const { return seconds_; }
    double videoTime() const { return videoTime_; }
    bool isVideoBeyond() const { return isVideoBeyond_; }
    bool isHideStateBar() const { return isHideStateBar_; }
    UIViewControllerTimeRecord& timeRecord() { return timeRecord_; }

    // Scores of the section scored last.
    double currentScore() const { return currentScore_; }
    double totalScore() const { return totalScore_; }
    long currCorrectNum() const { return currCorrectNum_; }
    long localTotalScore() const { return localTotalScore_; }

    const std::shared_ptr<kit::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<kit::Button>& preButton() const { return preButton_; }
    const std::shared_ptr<kit::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<kit::Label>& pageLabel() const { return pageLabel_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool prefersStatusBarHidden() const override { return isHideStateBar_; }

    // Shows an attempt whose contents are already at hand (entry i for start content i), as the
    // loads would once every content had arrived: the pages are built and page 1 shown.
    void showLoadedContents(std::shared_ptr<LumoAdvantureStartInfo> startInfo,
        std::vector<std::shared_ptr<LumoAdvantureContentInfo>> contents);

    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    // The bottom bar.
    std::shared_ptr<kit::View> createBottomView();
    void resetPageLabelText();
    void resetButtonStyle();
    void clickPreButton();
    void clickNextButton();
    void refreshTableView(unsigned long operationTag);
    void saveStartTimestampForCurrentPage();

    // Leaving.
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }
    void alertViewClickedButtonAtIndex(long buttonIndex);
    void popVC();

    // Course rows and question media.
    void courseTypeForIncTime();
    void updateCourseDetailInfos(const foundation::Notification& notification);
    bool answersWillTransformedSmallScreen() const override { return true; }
    void willTransformedSmallScreenByValue(bool value) override;
    bool answersWillChangeToFullscreenMode() const override { return true; }
    void willChangeToFullscreenModeByValue(bool value) override;
    void updateStateBarHidden(bool hidden);
    bool answersClickWithIndex() const override { return true; }
    void clickWithCourseControlView(LumoCourseControlView& controlView, long index) override;

    // Keyboard.
    void keyboardWillShowWithKeyboardHeight(double height, double duration) override;
    void keyboardWillHideWithDuration(double duration) override;

    // Answers.
    bool isFinishedAllQuestions();
    bool parseExamAnswers();
    bool hasExamQuestions() const;
    void submitAnswerIsSilence(bool silence, bool over, unsigned long operationTag);
    void cleanDataAtLast();
    void jumpToResultPage();

    // Whether a question answer is right, by type (1 and 3: once per right option chosen, so the
    // count may exceed one; 2: the chosen ids are exactly the right ones; 6: the fill-in rule).
    static int correctCountOf(const ExamQuestionInfo& question, const std::vector<foundation::Number>& selectedIds,
        const std::string& textAnswer);
    // currentScore / totalScore x the integer part of the content's total, in single precision,
    // halves to the even neighbour.
    static long localScoreOf(double currentScore, double totalScore, double contentTotalScore);

private:
    // One question section of a page on its way to the service.
    struct SectionSubmission {
        std::size_t section = 0;
        bool submitted = false;
        bool saved = false;
        foundation::Json answers = foundation::Json::array();
        foundation::Value examResultId;
        long long operType = 0;
        long long score = 0;
        long long correctNum = 0;
    };

    std::shared_ptr<LumoAdvantureQuestionViewController> self();
    void keep(LumoNetworkRequest::Transfer transfer);
    void cancelTransfers();
    void startAttempt();
    void attemptStarted(const foundation::Json& answer);
    void loadContent(std::size_t index, foundation::OperationQueue& queue);
    void contentLoaded(std::size_t index, const foundation::Json& answer);
    void contentFailed(const net::Error& error);
    void dropContentQueue();
    void buildPages();
    std::shared_ptr<kit::Button> makeBarButton(const std::string& title, graphics::Color color);
    void setButtonColor(kit::Button& button, graphics::Color color);
    std::shared_ptr<kit::TableViewCell> courseCell(const std::shared_ptr<LumoCourseDetailsInfo>& course);
    std::string openCourse(const std::shared_ptr<LumoCourseDetailsInfo>& course,
        const std::shared_ptr<kit::ViewController>& viewer, bool animated);
    void startStudyTimer(const std::shared_ptr<LumoCourseDetailsInfo>& course);
    void stopAudioOfTheLevel();
    const LumoAdvantureContentSectionInfo* sectionAt(long section) const;
    // Scores the section, stores its answers and makes its submission.
    SectionSubmission scoreSection(const LumoAdvantureContentInfo& content, const LumoAdvantureContentSectionInfo& section,
        std::size_t sectionIndex, std::int64_t now);
    void sendExam(long page, std::size_t index);
    void sendSave(long page, std::size_t index);
    void submissionAnswered();
    void showOverlay();
    void hideOverlay();

    foundation::Value advantureId_;
    foundation::Value stageId_;
    std::shared_ptr<LumoAdvantureStartInfo> startInfo_;
    std::vector<std::shared_ptr<LumoAdvantureContentInfo>> contentInfos_;
    std::vector<double> ratioTotalScores_;
    std::size_t loadedCount_ = 0;
    std::shared_ptr<foundation::OperationQueue> contentQueue_;
    std::vector<Sections> sectionInfos_;
    long currentPageIndex_ = 0;

    // The submitted answer lists with the page each came from.
    struct PageAnswers {
        long page = 0;
        foundation::Json answers;
    };
    std::vector<PageAnswers> examAnswerInfos_;
    // The page being submitted and its sections' state; kept after a failure for the next tap.
    long submittingPage_ = -1;
    bool submittingOver_ = false;
    std::vector<SectionSubmission> submissions_;
    std::size_t outstanding_ = 0;
    bool submitting_ = false;

    double currentScore_ = 0;
    double totalScore_ = 0;
    long currCorrectNum_ = 0;
    long localTotalScore_ = 0;

    UIViewControllerTimeRecord timeRecord_;
    long seconds_ = 0;
    double videoTime_ = 0;
    bool isVideoBeyond_ = false;
    bool isHideStateBar_ = false;
    bool ended_ = false;

    std::shared_ptr<kit::View> bottomView_;
    std::shared_ptr<kit::Button> preButton_;
    std::shared_ptr<kit::Button> nextButton_;
    std::shared_ptr<kit::Label> pageLabel_;
    std::shared_ptr<kit::ProgressHUD> overlay_;
    std::shared_ptr<kit::AlertController> leaveAlert_;
    std::vector<foundation::NotificationCenter::Token> keyboardTokens_;

    LumoTransferKeeper transfers_;
};

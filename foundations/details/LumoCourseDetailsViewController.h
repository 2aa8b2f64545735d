#pragma once

// The screen on which a user takes a course. It asks for the course's comments, its details and,
// after them, its activities; builds the header cell from the details (cover, player or audio
// bar, texts, buttons, activities) with the related courses on top of the comments; opens the
// course in the viewer of its type; counts study time with the study timer and marks the course
// learned once per rule; asks for coins before a paid course can be watched; reports a course
// that was already learned to the task item, class item or activity that led to it; and puts up
// the floating lottery entry once the course is learned.
//
// What it guarantees:
// - The reports made for a course already learned (offline copy, NotificationSendReaded, task
//   item, class history, activity) are sent once per screen, however often the header is
//   rebuilt.
// - Each learned rule (15 ticks for types 2 to 8, more ticks than half the audio, half the
//   video) fires once.
// - The screen's own requests (details, activities, coin payment) are cancelled when it goes;
//   the learned reports are not, so leaving at once after learning still records it.
// - The study timer never outlives the screen and never holds it.
// Main thread only.
#include "foundations/activity/LumoFlowScreen.h"
#include "foundations/course/viewers/UIViewControllerTimeRecord.h"
#include "foundations/details/LumoBaseCourseDetailsCellDelegate.h"
#include "foundations/details/LumoCourseBaseDetailsViewController.h"

#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/activity/LumoActivityManagerInfo.h"
#include "ui/alerts/LumoCirlesDeleteView.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/LumoBarButtonItem.h"

#include "api/LumoTransferKeeper.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/overlays/AlertController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoCourseDetailsCell;

class LumoCourseDetailsViewController : public LumoCourseBaseDetailsViewController,
                                        public LumoBaseCourseDetailsCellDelegate,
                                        public CheckBoxDelegate,
                                        public kit::AlertDelegate,
                                        public LumoBarButtonItemDelegate,
                                        public LumoFlowScreen {
    LUMO_OBJECT_WITH_BASE(
        LumoCourseDetailsViewController, "LumoCourseDetailsViewController", LumoCourseBaseDetailsViewController)
public:
    static constexpr const char* kTitle = "课程详情";
    static constexpr const char* kCommentSectionTitle = "课程评论";
    static constexpr const char* kRelatedSectionTitle = "相关课程";
    static constexpr const char* kPaidShowFlag = "PNCR";
    static constexpr const char* kNoEnoughMoney = "NO_ENOUGH_MONEY";
    static constexpr const char* kSpendObjectType = "GMKC";
    static constexpr kit::Size kCoinDialogSize{250, 180};
    static constexpr const char* kDialogTitle = "提示";
    static constexpr const char* kPayingText = "正在加载中...";
    static constexpr const char* kNoNetworkText = "请检查网络，稍候再试！";
    static constexpr const char* kLeaveMessage = "掐指一算你还没学完，确定退出吗?";
    static constexpr const char* kSilenceTitle = "暂不提醒";
    static constexpr const char* kAudioStopNotification = "NotificationCourseDetailsAudioStopPlaying";
    static constexpr long kLeaveAlertTag = 1;
    static constexpr long kSilenceCheckBoxTag = 100;
    // Ticks after which a course of types 2 to 8 is learned, and the study time after which
    // leaving needs no confirmation.
    static constexpr long long kLearnedTicks = 15;
    static constexpr long long kSilenceMilliseconds = 86400000;
    static constexpr unsigned long kCommentOrderHottest = 2;
    static constexpr unsigned long kRelatedCoursesTag = 3;

    LumoCourseDetailsViewController();
    ~LumoCourseDetailsViewController() override;

    // initWithCourseId:: comment target type 1, the course.
    static std::shared_ptr<LumoCourseDetailsViewController> initWithCourseId(const foundation::Number& courseId);

    // --- State --------------------------------------------------------------------------------
    const std::shared_ptr<LumoActivityManagerInfo>& activityManagerInfo() const { return activityManagerInfo_; }
    double TotalTime() const { return TotalTime_; }
    long long timerIndex() const { return timerIndex_; }
    double videoTime() const { return videoTime_; }
    bool isVideoBeyond() const { return isVideoBeyond_; }
    bool isSelected() const { return isSelected_; }
    // The coin dialog while it shows (kept after, as the last one shown).
    const std::shared_ptr<LumoCirlesDeleteView>& deleteView() const { return deleteView_; }
    // The leave confirmation while it shows.
    const std::shared_ptr<kit::AlertController>& leaveAlert() const { return leaveAlert_; }
    bool isHideStateBar() const { return isHideStateBar_; }
    const std::shared_ptr<LumoCourseDetailsCell>& headerCell() const { return headerCell_; }
    // The study timer and learned step of this screen.
    UIViewControllerTimeRecord& timeRecord() { return timeRecord_; }
    bool isStudyTimerRunning() const { return static_cast<bool>(timeRecord_.timerPureText); }

    // Set by the opener before the screen shows.
    std::function<void()> courseReadedCallBack;
    std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo;
    unsigned long actType = 0;
    unsigned long lumoExamBackTypeTag = 0;
    foundation::Number activityId;
    // Opened by class name: takes the flow context and, when the opener gives one, the read callback.
    void takeFlow(const LumoFlowHandOver& handOver) override
    {
        activityCompleteInfo = handOver.activityCompleteInfo;
        if (handOver.courseRead)
            courseReadedCallBack = handOver.courseRead;
    }

    // --- Life cycle ---------------------------------------------------------------------------
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool prefersStatusBarHidden() const override { return isHideStateBar_; }
    kit::StatusBarAnimation preferredStatusBarUpdateAnimation() const override { return kit::StatusBarAnimation::Fade; }
    void updateStateBarHidden(bool hidden);

    // --- Steps --------------------------------------------------------------------------------
    void requestCourseDetailsInfo();
    void refreshCourseActivityItems();
    void refreshCourseDetails() { refreshCourseActivityItems(); }
    // The related courses on top of the comments (none: the table stays as it is).
    void afterGetRelateCourseListWithJson(const foundation::Json& list);
    // Builds (or rebuilds) the header cell from the record.
    void createCourseDetailsCell();
    // Asks for the lottery entry of the object the opening tag names; then courseReadedCallBack.
    void showLotteryButton();
    void cirlesDeleteViewWithTitle(const std::string& title, const std::string& desc);
    void showAlertView();
    // Stops the timer and the refresh observation, pops the screen.
    void back();
    // The study-timer tick.
    void courseTypeForIncTime();
    // Nothing calls it: reports a click on the course.
    void recordClick();

    // --- Related courses ----------------------------------------------------------------------
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void clickSectionHeaderViewWithType(unsigned long sectionType) override;
    void clickLumoRelateCourseCellMoreButton(kit::View& sender) override;

    // --- Delegates ----------------------------------------------------------------------------
    bool answersWillTransformedSmallScreen() const override { return true; }
    void willTransformedSmallScreenByValue(bool value) override;
    bool answersWillChangeToFullscreenMode() const override { return true; }
    void willChangeToFullscreenModeByValue(bool value) override;
    void handleAccordingIndex(long index, bool selected) override;
    void alertClickedButton(kit::AlertController& alert, long index) override;
    bool answersClickBackBarButtonItem() const override { return true; }
    void clickBackBarButtonItem(kit::Button& item) override;

private:
    std::shared_ptr<LumoCourseDetailsViewController> self();
    void keepTransfer(LumoNetworkRequest::Transfer transfer);
    void detailsArrived(const foundation::Json& result);
    void detailsFailed(bool reachable);
    void startStudyTimer();
    void stopStudyTimer();
    void courseLearned();
    void sendReadCourseReports();
    std::string openCourse(const std::shared_ptr<kit::ViewController>& viewer, bool animated);
    void spendCoins();
    void coinAnswer(const foundation::Json& answer);
    void leaveUnpaid();
    void popScreen();
    void observeRefresh();
    void stopObservingRefresh();
    static std::string coinName();

    std::shared_ptr<LumoActivityManagerInfo> activityManagerInfo_;
    double TotalTime_ = 0;
    long long timerIndex_ = 0;
    double videoTime_ = 0;
    bool isVideoBeyond_ = false;
    bool isSelected_ = false;
    bool isHideStateBar_ = false;
    bool learnedByTicks_ = false;
    bool readReportsSent_ = false;
    std::shared_ptr<LumoCirlesDeleteView> deleteView_;
    std::shared_ptr<kit::AlertController> leaveAlert_;
    std::shared_ptr<LumoCourseDetailsCell> headerCell_;
    UIViewControllerTimeRecord timeRecord_;
    std::optional<foundation::NotificationCenter::Token> refreshToken_;
    LumoTransferKeeper transfers_;
};

#pragma once

// "闯关结果": how a level attempt went. A success or failure picture with up to three stars drawn
// one by one (0.3 s apart, the full-marks decoration one tick after the third), a verdict, the
// attempt's and the best score and correct answers, and one answer-circles card per question
// content, whose circles open the answer analysis from one star up. A title bar names the stage
// and level; the bottom bar offers "重闯本关" and, outside task and class contexts, "下一关".
//
// Opened by the play screen with the attempt's level instance, the contents played and the
// answers given (set `totalContentInfos` and `userSelectAnswers` before the push), or without a
// level instance for the last passed result (the summary's "结果查询", a completed task item).
// When the service reports the level passed, a task item not yet done is finished
// (NotificationRefreshTaskDetailState) or a training-class item not yet learned gets its history
// written (NotificationRefreshManageClassDetail). Retry and next level return to the nearest
// level home and tell it through NotificationReEnterCurrentAdvanture /
// NotificationEnterNextAdvanture; in task and class contexts retry goes back to (or opens) the
// level's summary. Swipe-back does not start on the page. Requests end with the page. Main
// thread only, but for the first query, which the list base may start on its own queue.
#include "adventure/play/LumoAdvantureResultCell.h"
#include "adventure/records/LumoAdvantureContentInfo.h"
#include "adventure/records/LumoAdvantureResultInfo.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/activity/LumoFlowScreen.h"
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"

#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Value.h"
#include "platform/graphics/Color.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/overlays/AlertController.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LumoAdvantureResultViewController : public RefreshTableViewController,
                                          public LumoNavigationDelegate,
                                          public LumoAdvantureResultCellDelegate,
                                          public LumoBarButtonItemDelegate,
                                          public kit::AlertDelegate,
                                          public LumoFlowScreen {
    LUMO_OBJECT_WITH_BASE(
        LumoAdvantureResultViewController, "LumoAdvantureResultViewController", RefreshTableViewController)
public:
    static constexpr const char* kTitle = "闯关结果";
    static constexpr const char* kLockedNextMessage = "当前关卡还没过关，不能进入下一关哦";
    static constexpr const char* kNoMoreLevelsMessage = "已没有更多关卡啦,去其他闯关类型玩玩?";
    static constexpr const char* kAnalysisGateMessage = "需达到一星级才能查看";
    static constexpr const char* kLoadingText = "加载中...";
    static constexpr const char* kRetryTitle = "重闯本关";
    static constexpr const char* kNextTitle = "下一关";
    static constexpr const char* kSummaryClassName = "LumoAdvantureSummaryViewController";
    static constexpr const char* kHomeClassName = "LumoAdvantureViewController";
    static constexpr const char* kTaskListClassName = "TaskDetailListViewController";
    static constexpr const char* kClassDetailClassName = "LumoManageClassDetailViewController";

    static constexpr int kNoMoreLevelsAlertTag = 6489;
    static constexpr unsigned long kCloseItemType = 31;
    enum ButtonTag : int { RetryTag = 0, NextTag = 1 };

    static constexpr double kTitleBarHeight = 40;
    static constexpr double kBottomBarHeight = 55;
    static constexpr double kStarViewHeight = 145;
    static constexpr double kScoreViewHeight = 95;
    static constexpr double kStarRowWidth = 175;
    static constexpr double kStarRowHeight = 60;
    static constexpr double kStarSize = 52;
    static constexpr double kStarInterval = 0.3;
    static constexpr double kButtonWidth = 140;
    static constexpr double kButtonHeight = 40;
    static constexpr double kOverlayMargin = 5;

    static constexpr graphics::Color kTableColor = graphics::Color::rgb(250, 250, 250);
    static constexpr graphics::Color kFailureVerdictColor = graphics::Color::rgb(100, 100, 100);
    static constexpr graphics::Color kVerdictColor = graphics::Color::rgb(236, 113, 57);
    static constexpr graphics::Color kScoreTextColor = graphics::Color::rgb(102, 102, 102);
    static constexpr graphics::Color kScoreGreen = graphics::Color::rgb(99, 168, 44);
    static constexpr graphics::Color kScoreOrange = graphics::Color::rgb(255, 174, 0);
    static constexpr graphics::Color kTitleBarColor = graphics::Color::rgb(238, 238, 238);
    static constexpr graphics::Color kTitleCaptionColor = graphics::Color::rgb(153, 153, 153);
    static constexpr graphics::Color kTitleTextColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kRetryColor = graphics::Color::rgb(244, 127, 50);
    static constexpr graphics::Color kNextColor = graphics::Color::rgb(128, 194, 56);

    // Any id but the level's may be absent.
    LumoAdvantureResultViewController(foundation::Value advantureId, foundation::Value stageId,
        foundation::Value advantureInstanceId, foundation::Value stageInstanceId);
    ~LumoAdvantureResultViewController() override;
    static std::shared_ptr<LumoAdvantureResultViewController> initWithAdvantureId(foundation::Value advantureId,
        foundation::Value stageId, foundation::Value advantureInstanceId, foundation::Value stageInstanceId);

    // Set by the opener before the push. Absent context: opened from the summary.
    std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo;
    // Opened by class name: takes the flow context.
    void takeFlow(const LumoFlowHandOver& handOver) override { activityCompleteInfo = handOver.activityCompleteInfo; }
    // The contents of the attempt in order (play screen only).
    std::vector<std::shared_ptr<LumoAdvantureContentInfo>> totalContentInfos;
    // The play screen's answer lists: one per submitted question section, one answer
    // dictionary per question, the chosen options under `optionIds`.
    foundation::JsonList userSelectAnswers;

    const foundation::Value& advantureId() const { return advantureId_; }
    const foundation::Value& stageId() const { return stageId_; }
    const foundation::Value& advantureInstanceId() const { return advantureInstanceId_; }
    const foundation::Value& stageInstanceId() const { return stageInstanceId_; }
    const std::shared_ptr<LumoAdvantureResultInfo>& resultInfo() const { return resultInfo_; }
    const std::shared_ptr<kit::View>& titleView() const { return titleView_; }
    const std::shared_ptr<kit::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<kit::View>& resultView() const { return resultView_; }
    const std::shared_ptr<kit::View>& starBackView() const { return starBackView_; }
    const std::shared_ptr<kit::View>& starView() const { return starView_; }
    const std::shared_ptr<kit::ImageView>& backgroundImageView() const { return backgroundImageView_; }
    const std::shared_ptr<kit::ImageView>& flowerImageView() const { return flowerImageView_; }
    const std::shared_ptr<kit::Label>& verdictLabel() const { return verdictLabel_; }
    const std::shared_ptr<kit::Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<foundation::Timer>& timer() const { return timer_; }
    long totalStarNumber() const { return totalStarNumber_; }
    // The stack position of the level home kept for the no-more-levels alert.
    const std::vector<std::size_t>& passes() const { return passes_; }

    // The verdict of a star count (counts above 3 read as 3, below 0 as 0).
    static std::string verdictOfStars(long long stars);
    // Kinds 2 to 4.
    static bool isExamType(unsigned long contentType);

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfRows(kit::TableView& tableView, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    void willDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView&, const kit::IndexPath&) override {}

    std::shared_ptr<kit::View> createTitleView();
    std::shared_ptr<kit::View> createBottomView();
    std::shared_ptr<kit::View> createResultView();
    std::shared_ptr<kit::View> createStarView();
    std::shared_ptr<kit::View> createEmptyStarsWithStarNumber(long long starNumber);
    std::shared_ptr<kit::View> createScoreView();
    void starAnimation();
    void clickBottomButton(kit::Control& sender);
    // Whether a screen of the named class (or a subclass) is in the navigation stack.
    bool isHadViewControllerWithName(std::string_view className) const;

    // The close item (type 31) and, in task and class contexts, the back item.
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return isTaskOrClassContext(); }
    // Swipe-back never starts here.
    bool gestureRecognizerShouldBegin() override { return false; }
    bool answersDidClickAnswerAnalysisButton() const override { return true; }
    void didClickAnswerAnalysisButton(
        kit::Button& button, const std::shared_ptr<LumoAnswerAnalysisInfo>& answerAnalysisInfo) override;
    void alertClickedButton(kit::AlertController& alert, long index) override;

private:
    std::shared_ptr<LumoAdvantureResultViewController> self();
    unsigned long long contextType() const;
    bool isTaskOrClassContext() const;
    void keep(LumoNetworkRequest::Transfer transfer);
    // The analysis records: the service's, numbered, or built from the attempt on the device.
    void buildAnswerAnalysisInfos();
    void runCompletionEffects();
    void popWithoutAnimationToIndex(std::size_t index);
    void retry();
    void enterNextLevel();
    void nextLevelAnswered(const foundation::Json& answer);
    // Earlier rows stay above later ones, so no card hides the end of the card above it.
    void stackRowsTopDown(kit::TableView& tableView);

    foundation::Value advantureId_;
    foundation::Value stageId_;
    foundation::Value advantureInstanceId_;
    foundation::Value stageInstanceId_;
    std::shared_ptr<LumoAdvantureResultInfo> resultInfo_;
    std::shared_ptr<kit::View> titleView_;
    std::shared_ptr<kit::View> bottomView_;
    std::shared_ptr<kit::View> resultView_;
    std::shared_ptr<kit::View> starBackView_;
    std::shared_ptr<kit::View> starView_;
    std::shared_ptr<kit::ImageView> backgroundImageView_;
    std::shared_ptr<kit::ImageView> flowerImageView_;
    std::shared_ptr<kit::Label> verdictLabel_;
    std::shared_ptr<kit::Label> scoreLabel_;
    std::shared_ptr<foundation::Timer> timer_;
    long totalStarNumber_ = 0;
    std::vector<std::size_t> passes_;
    std::shared_ptr<kit::AlertController> noMoreLevelsAlert_;
    LumoTransferKeeper transfers_;
};

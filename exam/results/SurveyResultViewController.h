#pragma once

// What everybody answered in a survey or vote: one result card per question, in the service's
// order, under a header with the number of participants. It loads once when first shown: the
// questions of the arrangement `activityId`, then the participant count for the header. At most
// one audio clip of the cards plays at a time. Leaving by the back item posts
// "RefreshExamination" (the paper lists reload) and returns to the screen of the origin code.
//
// Made with the default constructor; the opener sets the public inputs and pushes it. Requests
// are cancelled when the screen goes. Main thread only.
#include "foundations/activity/LumoFlowScreen.h"
#include "media/players/LumoCourseControlView.h"
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"

#include "api/LumoSharedRequest.h"
#include "api/LumoTransferKeeper.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Value.h"
#include "platform/kit/overlays/AlertController.h"

#include <memory>
#include <optional>
#include <vector>

class ExamInfo;
class ExamPaperQuestionInfo;
class LumoActivityManagerItemInfo;
class SurveyResultCell;

class SurveyResultViewController : public RefreshTableViewController,
                                   public LumoCourseControlViewDelegate,
                                   public LumoBarButtonItemDelegate,
                                   public LumoFlowScreen {
public:
    LUMO_OBJECT_WITH_BASE(SurveyResultViewController, "SurveyResultViewController", RefreshTableViewController)

    static constexpr int kEmptyResultAlertTag = 1;
    static constexpr double kHeaderHeight = 80;
    static constexpr const char* kRefreshNotification = "RefreshExamination";

    SurveyResultViewController() = default;

    // Inputs, set by the opener before the push.
    // The paper; its `typeName` is the word of the title and the header.
    std::shared_ptr<ExamInfo> examInfo;
    // The arrangement whose results are shown.
    foundation::Value activityId;
    // The origin code the back item returns by.
    unsigned long lumoExamBackTypeTag = 0;
    // The activity that led here, when there is one (its id offers the lottery entry).
    std::shared_ptr<LumoActivityManagerItemInfo> activityManagerItemInfo;
    // Opened by class name: takes the paper and the activity item.
    void takeFlow(const LumoFlowHandOver& handOver) override;

    // The questions and their cards, index-aligned.
    const std::vector<std::shared_ptr<ExamPaperQuestionInfo>>& paperQustionInfos() const { return paperQustionInfos_; }
    const std::vector<std::shared_ptr<SurveyResultCell>>& sectionInfos() const { return sectionInfos_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    // The table.
    long numberOfRows(kit::TableView& tableView, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    // LumoCourseControlViewDelegate: a card's play button was tapped.
    bool answersClickWithIndex() const override { return true; }
    void clickWithCourseControlView(LumoCourseControlView& controlView, long index) override;
    using LumoCourseControlViewDelegate::clickWithCourseControlView;

    // The back item.
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }
    // The "结果分析中..." alert's button leaves the screen.
    void alertViewClickedButtonAtIndex(int tag, long buttonIndex);

private:
    std::shared_ptr<SurveyResultViewController> self();
    void requestParticipants();
    void showParticipants(const foundation::Json& answer);
    void keep(LumoSharedRequest::Transfer transfer);

    std::vector<std::shared_ptr<ExamPaperQuestionInfo>> paperQustionInfos_;
    std::vector<std::shared_ptr<SurveyResultCell>> sectionInfos_;
    LumoTransferKeeper transfers_;
    std::shared_ptr<kit::AlertController> openAlert_;
};

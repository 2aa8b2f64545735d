#pragma once

// A level's summary page ("闯关"): the cover title and picture as the table header, sections for
// the description ("关卡说明"), the target ("关卡目标") and the courses ("课程列表") when they
// have content, and a bottom bar with "开始闯关" (or "重闯本关" once passed), "关卡讨论" with the
// level's comment count, and for a passed level "结果查询".
//
// The summary comes from game/getQuestFirstedPageInfoNew (the game id only when one is known).
// Opened for a task or training-class item, the page takes its game id from the answer. The
// comment count is asked on every appearance. A locked level is not started from here: the
// start button shows "前面的关卡还没有通过，不能跳过该关卡" and opens nothing. Coming back from the
// play screen or the result page loads the summary again, so the bar shows the level's new
// state. A failed load leaves the page empty. Requests end with the page. Main thread only,
// but for the first query, which the list base may start on its own queue.
#include "adventure/records/LumoAdvantureSummaryInfo.h"
#include "adventure/summary/LumoSimpleButton.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/activity/LumoFlowScreen.h"
#include "ui/lists/RefreshTableViewController.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Value.h"
#include "platform/graphics/Color.h"

#include <memory>
#include <string>
#include <vector>

class LumoAdvantureSummaryViewController : public RefreshTableViewController, public LumoFlowScreen {
    LUMO_OBJECT_WITH_BASE(
        LumoAdvantureSummaryViewController, "LumoAdvantureSummaryViewController", RefreshTableViewController)
public:
    // Section types.
    enum SectionType : long { Intro = 0, Target = 1, Courses = 2 };
    // Button tags.
    enum ButtonTag : int { StartTag = 1, DiscussTag = 2, ResultTag = 3 };

    static constexpr double kBottomBarHeight = 60;
    static constexpr double kButtonHeight = 40;
    static constexpr double kButtonGap = 10;
    static constexpr double kButtonBorderWidth = 0.3;
    static constexpr graphics::Color kButtonBorderColor = graphics::Color::rgb(214, 218, 224);
    static constexpr double kSectionHeaderHeight = 24;
    static constexpr double kSectionNameFontSize = 15;
    static constexpr double kSectionInset = 10;
    // The comment target type of a level.
    static constexpr long long kCommentTargetType = 5;
    static constexpr const char* kLockedMessage = "前面的关卡还没有通过，不能跳过该关卡";

    // The game id may be absent (nothing or null).
    LumoAdvantureSummaryViewController(foundation::Value advantureId, foundation::Value stageId);
    static std::shared_ptr<LumoAdvantureSummaryViewController> initWithAdvantureId(
        foundation::Value advantureId, foundation::Value stageId);

    // Set by the opener before the push.
    foundation::Value advantureInstanceId;
    std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo;
    // Opened by class name: takes the flow context.
    void takeFlow(const LumoFlowHandOver& handOver) override { activityCompleteInfo = handOver.activityCompleteInfo; }

    const foundation::Value& advantureId() const { return advantureId_; }
    const foundation::Value& stageId() const { return stageId_; }
    const std::shared_ptr<LumoAdvantureSummaryInfo>& summaryInfo() const { return summaryInfo_; }
    // The table sections, {"type", "name"} each.
    const foundation::Json& sectionInfos() const { return sectionInfos_; }
    const std::shared_ptr<LumoSimpleButton>& discussButton() const { return discussButton_; }
    const std::shared_ptr<kit::View>& bottomView() const { return bottomView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    // The sections a summary gives, in order: its description, target and courses, each only
    // when it has content.
    static foundation::Json sectionInfosOfSummary(const LumoAdvantureSummaryInfo& summaryInfo);
    // The bar of the loaded summary, as wide as the page and 60 high.
    std::shared_ptr<kit::View> createBottomView();
    std::shared_ptr<LumoSimpleButton> customButtonWithTitle(
        const std::string& title, const std::string& subTitle, graphics::Color backgroundColor, double buttonWidth);
    void clickCustomButton(kit::Control& sender);
    void queryCommentNumber();

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;

private:
    std::shared_ptr<LumoAdvantureSummaryViewController> self();
    std::shared_ptr<kit::TableViewCell> cellForSection(long section) const;
    void pushScreen(const std::shared_ptr<kit::ViewController>& screen, bool reloadsOnReturn);
    void keep(LumoNetworkRequest::Transfer transfer);

    foundation::Value advantureId_;
    foundation::Value stageId_;
    std::shared_ptr<LumoAdvantureSummaryInfo> summaryInfo_;
    foundation::Json sectionInfos_ = foundation::Json::array();
    std::shared_ptr<LumoSimpleButton> discussButton_;
    std::shared_ptr<kit::View> bottomView_;
    // The play screen or the result page was opened: the summary loads again on return.
    bool reloadsOnReturn_ = false;
    LumoTransferKeeper transfers_;
};

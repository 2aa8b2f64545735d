#pragma once

// "班级问答": a training class's questions, page by page in the service's order
// (courseitem/classrecendminds), as cards; a tap opens the question's detail in class-question
// mode, the bottom bar's "发起问答" opens the question editor for the class. Both are circle
// screens made by name.
//
// What it guarantees:
// - page 1 is asked for again each time the screen comes back into view, so new questions and
//   answers show on return;
// - rows are replaced or extended only by an answer with a true `flag`; any other answer shows
//   its `msg` and leaves the rows and the bar as they were, and a further page that comes back
//   so is asked for again by the next pull;
// - the bottom bar shows from the first valid answer on, so no question is asked before the
//   board has loaded;
// - requests end with the screen.
// Main thread only, but for the first request, which the list base starts on its own queue.
#include "foundations/circles/LumoCirclesTopicInfo.h"
#include "ui/lists/RefreshTableViewController.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"

#include "platform/foundation/values/Number.h"
#include "platform/kit/Button.h"
#include "platform/kit/View.h"

#include <memory>
#include <vector>

class LumoManageClassInterlocutionCell;

class LumoManageClassInterlocutionViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(LumoManageClassInterlocutionViewController, "LumoManageClassInterlocutionViewController",
        RefreshTableViewController)
public:
    static constexpr double kFooterHeight = 50;
    static constexpr kit::Size kAskButtonSize{280, 36};
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(238, 238, 238);
    static constexpr const char* kEditorClassName = "LumoCirclesPostSubjectViewController";
    static constexpr const char* kDetailClassName = "LumoCirclesDiscussDetailViewController";
    // The class-question mode of the circle editor and detail.
    static constexpr long kClassQuestionViewType = 1;

    LumoManageClassInterlocutionViewController() = default;
    static std::shared_ptr<LumoManageClassInterlocutionViewController> initWithClassId(const foundation::Number& classId);

    // The class whose questions are listed.
    foundation::Number classId;
    // The questions loaded so far, in the service's order.
    const std::vector<std::shared_ptr<LumoCirclesTopicInfo>>& circlesTopicInfos() const { return circlesTopicInfos_; }
    const std::shared_ptr<kit::View>& footerView() const { return footerView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    // The bottom bar with the ask button.
    std::shared_ptr<kit::View> createFooterView();
    // Opens the question editor for the class.
    void clickProblemButton(kit::Button& button);
    // Prepares a card for the height calculation.
    void configureCell(LumoManageClassInterlocutionCell& cell, const kit::IndexPath& indexPath,
        const std::shared_ptr<LumoCirclesTopicInfo>& modelForData);

    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    foundation::Value classValue() const;
    void keep(LumoNetworkRequest::Transfer transfer);
    std::shared_ptr<LumoCirclesTopicInfo> questionAt(const kit::IndexPath& indexPath) const;

    std::vector<std::shared_ptr<LumoCirclesTopicInfo>> circlesTopicInfos_;
    std::shared_ptr<kit::View> footerView_;
    bool hasAppeared_ = false;
    LumoTransferKeeper transfers_;
};
BOOST_DESCRIBE_STRUCT(LumoManageClassInterlocutionViewController, (), (classId))

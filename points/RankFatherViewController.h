#pragma once

// One study ranking list (total, last month or last week by its type): ten ranked colleagues a
// page with pull-down refresh and load-more, and under the rows a fixed footer with the user's
// own place, points and the number of colleagues passed. A department chosen on the ranking
// screen (NotificationStudyRankingRefreshData, carrying the department's {deptName, deptId})
// narrows the list and the own rank to it. A tap on an avatar opens that colleague's profile.
//
// What it guarantees:
// - A first load (opening, pull-down, a department choice) asks for page 1 and the own rank; a
//   further page asks for the next page, and one that fails leaves the page counter as it was,
//   so the next pull asks for the same page again (the list base keeps it).
// - `deptId` goes with every request once a department is chosen, never before.
// - The footer is built on the first successful own-rank answer and then only updated; the
//   table is made kFooterHeight shorter then, once. A failed own-rank request changes nothing.
// - Requests still running when the list goes are cancelled; answers after that do nothing.
#include "points/LumoDepartmentHierarchyInfo.h"
#include "points/RankCell.h"
#include "points/RankInfo.h"

#include "ui/lists/RefreshTableViewController.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/graphics/Color.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>
#include <mutex>
#include <vector>

class RankFatherViewController : public RefreshTableViewController, public RankCellDelegate {
    LUMO_OBJECT_WITH_BASE(RankFatherViewController, "RankFatherViewController", RefreshTableViewController)
public:
    // Posted by the ranking screen when a department is chosen; the object is the department's
    // dictionary {deptName, deptId}.
    static constexpr const char* kNotificationStudyRankingRefreshData = "NotificationStudyRankingRefreshData";
    static constexpr double kFooterHeight = 64;
    static constexpr double kFooterMargin = 22;
    static constexpr double kFooterBorderWidth = 0.25;
    static constexpr double kValueLabelWidth = 100;
    static constexpr double kSurpassedLabelWidth = 50;
    static constexpr double kSurpassedLabelHeight = 15;
    static constexpr graphics::Color kFooterBorderColor = graphics::Color::rgb(204, 204, 204);
    static constexpr graphics::Color kFooterTextColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kFooterSecondaryColor = graphics::Color::rgb(153, 153, 153);
    // The rank label's text for a user without a place.
    static constexpr const char* kNoRankText = "暂无";

    // Type 0 last week, 1 last month, 2 total.
    explicit RankFatherViewController(unsigned long type = 0);
    ~RankFatherViewController() override;
    // initWithStudyRankingType:
    static std::shared_ptr<RankFatherViewController> initWithStudyRankingType(unsigned long type);

    unsigned long type() const { return type_; }
    // The chosen department; null for the whole organisation.
    std::shared_ptr<LumoDepartmentHierarchyInfo> departmentHierarchyInfo() const;
    const std::vector<std::shared_ptr<RankInfo>>& rankInfos() const { return rankInfos_; }
    const std::shared_ptr<RankInfo>& myRankingInfo() const { return myRankingInfo_; }
    const std::shared_ptr<kit::View>& footerView() const { return footerView_; }
    const std::shared_ptr<kit::Label>& myRankingLabel() const { return myRankingLabel_; }
    const std::shared_ptr<kit::Label>& myTranscendLabel() const { return myTranscendLabel_; }
    const std::shared_ptr<kit::Label>& myScoreLabel() const { return myScoreLabel_; }

    void viewDidLoad() override;

    // queryDataSourceIsLoadMore: page 1 with the own rank, or the next page.
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    // The own rank with the list's type and department, into the footer.
    void queryMyRankingData();
    // Builds the footer once and shows the own record in it.
    void showMyRankingInfo(std::shared_ptr<RankInfo> info);
    void createFooterView();
    // didReceiveDepartmentRefreshDataNotifacation: a notification with a department starts over
    // for that department; one without an object changes nothing.
    void didReceiveDepartmentRefreshDataNotifacation(const foundation::Notification& notification);

    void didClickRankCellWithRankInfo(const std::shared_ptr<RankInfo>& info) override;

    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    std::shared_ptr<RankFatherViewController> selfAsRank();
    foundation::Value departmentId() const;
    void keep(LumoNetworkRequest::Transfer transfer);

    unsigned long type_ = 0;
    // Read by the first load off the main thread.
    mutable std::mutex departmentMutex_;
    std::shared_ptr<LumoDepartmentHierarchyInfo> departmentHierarchyInfo_;
    std::vector<std::shared_ptr<RankInfo>> rankInfos_;
    std::shared_ptr<RankInfo> myRankingInfo_;
    std::shared_ptr<kit::View> footerView_;
    std::shared_ptr<kit::Label> myRankingLabel_;
    std::shared_ptr<kit::Label> myTranscendLabel_;
    std::shared_ptr<kit::Label> myScoreLabel_;
    foundation::NotificationCenter::Token departmentObserver_ = 0;
    LumoTransferKeeper transfers_;
};

#pragma once

// The older assessment report: the summary, a "详细分析" section with one card per dimension and
// a "重新测试" row. Loaded once, by exam result (viewType 1, `examResultId`) or as the signed-in
// user's latest report of a paper (any other viewType, the same id sent as `paperId`); without
// an id nothing is sent and the screen stays empty. Cards are measured by the table's template
// cell, once per index path. Back goes to the first assessment home on the stack, else pops.
// Main thread only, except the list base's first query.
#include "assessment/older/LumoAssessmentResultDetailCell.h"
#include "assessment/records/LumoAssessmentResultInfo.h"

#include "api/LumoTransfer.h"
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Value.h"

#include <memory>
#include <mutex>

class LumoAssessmentResultReportViewController : public RefreshTableViewController,
                                                 public LumoAssessmentResultDetailCellDelegate,
                                                 public LumoBarButtonItemDelegate {
public:
    LUMO_OBJECT_WITH_BASE(
        LumoAssessmentResultReportViewController, "LumoAssessmentResultReportViewController", RefreshTableViewController)

    static constexpr const char* kDetailCellIdentifier = LumoAssessmentResultDetailCell::kReuseIdentifier;
    static constexpr const char* kTitleCellIdentifier = "titleCell";
    static constexpr const char* kRetestCellIdentifier = "normalCell";
    static constexpr double kSectionGap = 10;
    static constexpr double kRetestRowHeight = 60;
    static constexpr int kRetestButtonTag = 1001;
    // The recommended courses of a level, made by name with {"capabilityDefineId": id}.
    static constexpr const char* kRecommendCourseClassName = "LumoAssessmentRecommendCourseViewController";
    static constexpr const char* kRecommendCourseIdKey = "capabilityDefineId";

    // Exam result id (viewType 1) or paper id (otherwise).
    foundation::Value examResultId;
    // 1: the report of one exam result; anything else: the latest report of a paper.
    long viewType = 0;
    // Handed to the answering screen by the retest.
    foundation::Value pageId;

    LumoAssessmentResultReportViewController() = default;
    ~LumoAssessmentResultReportViewController() override;

    // The loaded report; null before it came or when the answer had none.
    std::shared_ptr<LumoAssessmentResultInfo> resultInfo() const;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::optional<double> heightForFooter(kit::TableView& table, long section) override;
    bool shouldHighlightRow(kit::TableView&, const kit::IndexPath&) override { return false; }
    void didSelectRow(kit::TableView&, const kit::IndexPath&) override {}

    // The template cell's configuration for a card's height: the same dimension as the card.
    void configureCell(kit::TableViewCell& cell, const kit::IndexPath& indexPath,
        const std::shared_ptr<LumoAssessmentSuitResultInfo>& modelForData);

    void pushToRecommendCourseWithResultDefineInfo(
        const std::shared_ptr<LumoAssessmentResultDefineInfo>& resultDefineInfo) override;
    // "重新测试": the answering screen with only pageId set.
    void restareTheExam(kit::Control& sender);
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }

private:
    std::shared_ptr<LumoAssessmentSuitResultInfo> dimensionAt(long row) const;
    std::shared_ptr<kit::TableViewCell> makeTitleCell(kit::TableView& table);
    std::shared_ptr<kit::TableViewCell> makeRetestCell(kit::TableView& table);

    std::mutex transferMutex_;
    std::shared_ptr<LumoTransfer> transfer_;
};

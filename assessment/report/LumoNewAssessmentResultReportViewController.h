#pragma once

// The report of one assessment for the signed-in user: the summary, the diagram (radar for
// kind 1 with three models or more, histogram for kind 2) and the detail cards with the retest
// button. Loaded once from cpCpq/queryCpCpqUserReport; a report still being analysed shows a
// toast and goes back to the exam result screen (or the root). Back goes to the assessment
// home (or the root).
#include "assessment/records/LumoNewAssessmentResultInfo.h"
#include "assessment/report/LumoNewAssessmentResultDetailCell.h"

#include "api/LumoTransfer.h"
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Value.h"

#include <memory>
#include <mutex>
#include <string_view>

class LumoNewAssessmentResultReportViewController : public RefreshTableViewController,
                                                    public LumoNewAssessmentResultDetailCellDelegate,
                                                    public LumoBarButtonItemDelegate {
public:
    LUMO_OBJECT_WITH_BASE(LumoNewAssessmentResultReportViewController, "LumoNewAssessmentResultReportViewController",
        RefreshTableViewController)
    static constexpr double kSectionGap = 10;
    static constexpr const char* kAnalysingMessage = "测评结果正在分析中，请稍后查看！";
    static constexpr const char* kExamResultClassName = "ExamResultViewController";
    static constexpr const char* kAssessmentHomeClassName = "LumoAssessmentHomeListViewController";

    // The assessment, sent as `cpqId` and started again by the retest.
    foundation::Value assessmentId;
    // Its exam paper, handed to the retest.
    foundation::Value examId;

    LumoNewAssessmentResultReportViewController() = default;
    ~LumoNewAssessmentResultReportViewController() override;

    // The loaded report; null before it came or when the service sent none.
    std::shared_ptr<LumoNewAssessmentResultInfo> resultInfo() const;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForFooter(kit::TableView& table, long section) override;
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }

    // Pops to the last screen of the class on the stack, or to the root.
    void backViewControllerWithName(std::string_view className);

    void didClickResetEvaluation() override;
    void didClickRecommendCourseWtihLevelItemId(const foundation::Value& levelItemId) override;

private:
    enum class Row { Summary, Diagram, Detail };
    Row rowOfSection(long section) const;
    std::shared_ptr<kit::TableViewCell> makeRow(long section);

    std::mutex transferMutex_;
    std::shared_ptr<LumoTransfer> transfer_;
};

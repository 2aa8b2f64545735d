#pragma once

// What the two pages of the assessment home share: a refreshable list of assessment cards, asked
// of cpCpq/queryCpCpqList a page of 10 at a time with the page's list type. The records live in
// the list base's data sources, one per row, in the order of the pages. Subclasses give the list
// type and what a tapped card opens.
#include "assessment/records/LumoAssessmentHomeListInfo.h"

#include "ui/lists/RefreshTableViewController.h"

#include <memory>
#include <string>
#include <vector>

class LumoAssessmentListPageViewController : public RefreshTableViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoAssessmentListPageViewController, "LumoAssessmentListPageViewController",
        RefreshTableViewController)

    static constexpr graphics::Color kListBackground = graphics::Color::rgb(238, 238, 238);
    static constexpr double kBottomInset = 64;
    // The reuse identifier of a row's card: the same form on both pages.
    static std::string cellIdentifierForRow(long row);

    LumoAssessmentListPageViewController() = default;

    // The list type the page asks for (2 all assessments, 1 the joined ones).
    virtual unsigned long long assessmentListType() const { return 0; }
    // What a tap on the record's card opens.
    virtual void openAssessment(const std::shared_ptr<LumoAssessmentHomeListInfo>& record);

    // The records loaded so far, in row order.
    std::vector<std::shared_ptr<LumoAssessmentHomeListInfo>> assessmentInfos() const;
    std::shared_ptr<LumoAssessmentHomeListInfo> assessmentInfoAt(long row) const;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
};

#pragma once

// The screening of one competency class: each competency of the class as a title row over a
// row of its child competencies. The title row opens the competency's course list on "全部",
// a child opens it on that child. One request, no paging and no pull-down.
#include "foundations/course/records/LumoSearchCompetencyInfo.h"
#include "foundations/course/search/LumoNewSearchCompetencyCell.h"

#include "api/LumoNetworkRequest.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Number.h"

#include <memory>
#include <string>

class LumoOpenClassScreeningViewController : public RefreshTableViewController,
                                             public LumoNewSearchCompetencyCellDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoOpenClassScreeningViewController, "LumoOpenClassScreeningViewController", RefreshTableViewController)

public:
    static constexpr double kTitleRowHeight = 39;

    LumoOpenClassScreeningViewController() = default;
    ~LumoOpenClassScreeningViewController() override;
    static std::shared_ptr<LumoOpenClassScreeningViewController> initWithCompyClassId(
        const foundation::Number& compyClassId, const std::string& title);

    foundation::Number compyClassId;
    LumoSearchCompetencyInfo::List datas;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    // The body row's height for the children: 0 without any.
    static double checkRowHeightWithInfos(const LumoSearchCompetencyInfo::List& infos);

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    bool answersIndexPathIndex() const override { return true; }
    void delegateWithIndexPath(const kit::IndexPath& indexPath, long index) override;

private:
    std::shared_ptr<LumoSearchCompetencyInfo> competencyAt(long section) const;
    // Pushes the competency's course list with the menu item chosen (0 for "全部").
    void openCompetency(long section, long index);

    LumoNetworkRequest::Transfer transfer_;
};

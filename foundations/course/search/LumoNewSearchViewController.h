#pragma once

// The competency search page: a menu of competency categories across the top and, for the
// chosen category, one section per competency (its title row, then its children as icon
// buttons). A competency or a child opens that competency's course list, on "全部" or on the
// child, handing on the picking context. The search field searches courses by title.
//
// The categories and each category's competencies are kept offline for the signed-in user and
// read back only when a request fails without network. The competencies shown always belong to
// the category chosen last: a late answer for another category is dropped.
#include "foundations/course/records/LumoSearchCompetencyCategoryInfo.h"
#include "foundations/course/records/LumoSearchCompetencyInfo.h"
#include "foundations/course/search/LumoNewSearchCompetencyCell.h"
#include "foundations/course/search/LumoSearchViewController.h"

#include "api/LumoSharedRequest.h"
#include "api/LumoTransferKeeper.h"
#include "ui/lists/LumoScrollMenuView.h"

#include "platform/foundation/values/Number.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LumoNewSearchViewController : public LumoSearchViewController,
                                    public LumoMenuScrollViewDelegate,
                                    public LumoNewSearchCompetencyCellDelegate {
public:
    LUMO_OBJECT_WITH_BASE(LumoNewSearchViewController, "LumoNewSearchViewController", LumoSearchViewController)

    static constexpr const char* kTitleCellIdentifier = "NewSearchBodyCellTitleIdentifier";
    static constexpr const char* kBodyCellIdentifier = "NewSearchBodyCellBodyIdentifier";
    static constexpr double kSectionHeaderHeight = 10;
    static constexpr double kSectionFooterHeight = 0.01;
    static constexpr long kMenuType = 1;
    // The offline copies' codes and scene types: the category list, and each category's
    // competencies under the prefix and the class id in decimal.
    static constexpr const char* kOfflineCodePrefix = "FUN_STUDY_COURSE_PAGE_SHOTCUT_TAG";
    static constexpr unsigned kCategorySceneType = 3;
    static constexpr unsigned kCompetencySceneType = 0;
    static std::string categoryListCode() { return std::string(kOfflineCodePrefix) + "Title"; }
    static std::string competencyListCode(const foundation::Number& classId)
    {
        return std::string(kOfflineCodePrefix) + std::to_string(classId.integerValue());
    }

    LumoNewSearchViewController();

    std::shared_ptr<LumoScrollMenuView> menuView;
    long clickIndex = 0;
    std::vector<std::shared_ptr<LumoSearchCompetencyCategoryInfo>> competencyClassLs;
    // The competencies of the chosen category: one section each.
    LumoSearchCompetencyInfo::List competencyInfos;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void updateTableViewForJson(const foundation::Json& json);
    void createSegmentedViewWithCompetencyCategoryInfos(
        const std::vector<std::shared_ptr<LumoSearchCompetencyCategoryInfo>>& categories);
    void clickMenuButton(kit::Button& button, unsigned long type, const std::shared_ptr<LumoScrollMenuInfo>& menuInfo) override;
    void getCompetencyDatasForIndex(long index);
    using CompetencyResult = std::function<void(const foundation::Json& result)>;
    void getCompetencyLsByCompyClassId(const foundation::Number& classId, CompetencyResult result);
    double checkRowHeightWithInfos(const LumoSearchCompetencyInfo::List* infos) const;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::optional<double> heightForFooter(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForFooter(kit::TableView& table, long section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    bool answersCompetencyInfoIndexObject() const override { return true; }
    void delegateWithCompetencyInfo(
        const std::shared_ptr<LumoSearchCompetencyInfo>& info, long index, LumoNewSearchCompetencyCell& cell) override;

private:
    void openCompetency(const std::shared_ptr<LumoSearchCompetencyInfo>& competency, long index);
    void keepTransfer(LumoSharedRequest::Transfer transfer);
    void startIndicator();
    void stopIndicator();

    LumoTransferKeeper transfers_;
};

#pragma once

// The paged course list of one competency, under a column menu: "全部" (every course of the
// competency) first, then one item per child competency. It opens on the item at `index`; an
// index past the last item opens "全部".
//
// Each menu item keeps its own rows and page number while the screen lives: leaving an item
// stores them (replacing what was stored before), coming back shows them without a request, and
// loading more continues that item's pages. Menu taps are off while a page request runs.
//
// In picking mode "确定" hands the shared chosen-course lists to the screen that started the
// picking run. Back restores the shared lists to what they held when this list opened, so only
// the choices made here are dropped.
#include "foundations/course/lists/LumoBaseCourseViewController.h"
#include "foundations/course/records/LumoSearchCompetencyInfo.h"
#include "foundations/course/search/LumoCompetencyHeaderView.h"

#include "ui/lists/LumoScrollMenuView.h"

#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Text.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class LumoCompetencyCourseViewController : public LumoBaseCourseViewController, public LumoMenuScrollViewDelegate {
public:
    LUMO_OBJECT_WITH_BASE(
        LumoCompetencyCourseViewController, "LumoCompetencyCourseViewController", LumoBaseCourseViewController)

    static constexpr const char* kAllTitle = "全部";
    static constexpr double kSpacingHeight = 10;
    static constexpr long kMenuType = 1;

    // The id argument is not kept: the ids come from the competency, of which a copy is kept.
    static std::shared_ptr<LumoCompetencyCourseViewController> initWithCompetencyId(const foundation::Number& competencyId,
        const foundation::Text& competencyName, const std::shared_ptr<LumoSearchCompetencyInfo>& competencyInfo,
        long index);

    foundation::Text competencyName;
    std::shared_ptr<LumoSearchCompetencyInfo> competencyInfo;
    long index = 0;
    // The menu's competencies, "全部" first; absent until the menu is built.
    std::optional<LumoSearchCompetencyInfo::List> columnInfos;
    foundation::Number columnId;
    std::shared_ptr<LumoScrollMenuView> columnMenuView;
    // Never made by this screen; a summary bar a caller may set, which stops paging.
    std::shared_ptr<LumoCompetencyHeaderView> competencyHeaderView;
    std::shared_ptr<LumoSearchCompetencyInfo> allComInfo;

    // What one menu item showed when it was left.
    struct StoredRows {
        CourseList rows;
        std::int64_t pageNumber = 0;
    };
    // Stored rows by competency id.
    std::map<long long, StoredRows> courseInfoCache;

    void viewDidLoad() override;
    void queryColumnInfos();
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void clickMenuButton(kit::Button& button, unsigned long type, const std::shared_ptr<LumoScrollMenuInfo>& menuInfo) override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }
    // Back without a button: restores the shared lists, then pops.
    void goBack();

private:
    void setMenuTouch(bool on);

    // The shared lists as they were when the screen loaded.
    CourseList infosAtOpen_;
    CourseList infosRemoveAtOpen_;
};

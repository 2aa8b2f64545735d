#pragma once

// The base of the competency search page: a list screen titled "搜索" with the search field in
// the navigation bar. The search key opens the course results for the text as typed, handing on
// the picking context: whether rows are picked (cellCourseType 1), whom the picked courses go
// back to (coursesType: 1 the topic post editor, 2 the topic detail, other values the first
// screen of the stack) and the shared lists of chosen and removed courses, so that the choices
// made on any screen of one search land in the opener's lists.
//
// On its own (when a page configuration names this class) it lists the competency categories
// as sections, the first one unfolded: a header per category when there are two or more (a tap
// folds or unfolds it), one row per competency with its children as buttons. A competency or a
// child opens the competency's course list on "全部" or on that child, outside picking mode.
// The competency search page replaces all of this layout.
#include "foundations/course/lists/LumoBaseCourseViewController.h"
#include "foundations/course/records/LumoSearchCompetencyCategoryInfo.h"
#include "foundations/course/search/LumoSearchCompetencyCell.h"

#include "api/LumoSharedRequest.h"
#include "ui/lists/RefreshTableViewController.h"
#include "ui/screens/UIViewControllerSearchBar.h"

#include "platform/foundation/values/Text.h"

#include <memory>
#include <string>
#include <vector>

class LumoSearchViewController : public RefreshTableViewController,
                                 public UIViewControllerSearchBar,
                                 public LumoSearchCompetencyCellDelegate {
public:
    LUMO_OBJECT_WITH_BASE(LumoSearchViewController, "LumoSearchViewController", RefreshTableViewController)

    using CourseList = LumoBaseCourseViewController::CourseList;

    static constexpr const char* kRefreshCollectionViewNotification = "NotificationRefreshCollectionView";
    static constexpr const char* kPostSubjectClassName = "LumoCirclesPostSubjectViewController";
    static constexpr const char* kDiscussDetailClassName = "LumoCirclesDiscussDetailViewController";
    // Below the last competency of a category.
    static constexpr double kLastRowExtraHeight = 22;

    LumoSearchViewController() = default;
    ~LumoSearchViewController() override;

    // The extra `reqParam` of the competency requests; absent unless a course-page shortcut
    // opened the page.
    foundation::Text requestParam;
    // The categories of this layout, in answer order.
    std::vector<std::shared_ptr<LumoSearchCompetencyCategoryInfo>> competencyCategoryInfos;
    // The picking context (see the class comment); set before the screen is shown.
    unsigned long cellCourseType = 0;
    unsigned long coursesType = 0;
    std::shared_ptr<CourseList> infos = std::make_shared<CourseList>();
    std::shared_ptr<CourseList> infosRemove = std::make_shared<CourseList>();
    // The number of chosen courses: always the size of the shared chosen list.
    long intSelectCount() const { return static_cast<long>(infos ? infos->size() : 0); }

    void viewDidLoad() override;
    // Pushes the course results for the text, with the picking context.
    void startSearchWithText(const std::string& text) override;

    // The categories with their competencies.
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    // Folds or unfolds a category's section.
    void clickSectionOfCategory(const std::shared_ptr<LumoSearchCompetencyCategoryInfo>& category);

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    // A competency's title (tag -1) or child (tag = its index) opens its course list.
    void didClickSearchCompetencyCellButton(
        kit::Button& button, const std::shared_ptr<LumoSearchCompetencyInfo>& info) override;

    // The confirm of every course list of a picking run: hands the chosen and removed courses to
    // the screen that started the run (`coursesType` 1 the last topic post editor in the stack,
    // 2 the last topic detail, else, or when it is not in the stack, the first screen), as its
    // `courseInfos` and `courseInfosRemove` where its class declares them and as the object of
    // NotificationRefreshCollectionView (course dictionaries), then pops back to it.
    static void confirmChoice(kit::ViewController& from, unsigned long coursesType, const CourseList& chosen,
        const CourseList& removed);

private:
    // The competency of a row; null past the lists.
    std::shared_ptr<LumoSearchCompetencyInfo> competencyAt(const kit::IndexPath& indexPath) const;
    std::shared_ptr<LumoSearchCompetencyCategoryInfo> categoryAt(long section) const;

    LumoSharedRequest::Transfer categoryTransfer_;
};
// requestParam can be set by name, as the course page does for its shortcuts.
BOOST_DESCRIBE_STRUCT(LumoSearchViewController, (), (requestParam))

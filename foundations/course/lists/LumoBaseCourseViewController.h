#pragma once

// The plain paged course list (rows of LumoCourseCell), which also serves as a course picker.
// Subclasses supply only the request (queryDataSourceIsLoadMore); the base parses each page of
// `result` into courses, keeps the marks of chosen courses across pages, and reloads when a
// course is newly read (NotificationSendReaded) so its title turns grey.
//
// Picking (courseCellType 1): the chosen courses live in `infos`, a list that the screens of one
// picking run share (an opener hands the same list to the next screen). The count of chosen
// courses is always that list's size, so together the screens never pass kMaxSelectCount.
// Courses taken out of the choice go to `infosRemove`, shared the same way.
#include "foundations/course/lists/LumoCourseCell.h"
#include "foundations/course/records/LumoCourseInfo.h"
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"

#include <memory>
#include <vector>

class LumoBaseCourseViewController : public RefreshTableViewController,
                                     public LumoCourseCellDelegate,
                                     public LumoBarButtonItemDelegate {
public:
    LUMO_OBJECT_WITH_BASE(LumoBaseCourseViewController, "LumoBaseCourseViewController", RefreshTableViewController)

    using CourseList = std::vector<std::shared_ptr<LumoCourseInfo>>;
    static constexpr long kMaxSelectCount = 3;
    static constexpr unsigned long kConfirmBarButtonType = 6;
    static constexpr double kLastRowHeight = 149.5;

    LumoBaseCourseViewController();
    ~LumoBaseCourseViewController() override;

    // Rows of all pages loaded so far.
    CourseList courseInfos;
    // 0 plain rows (a tap opens the course), 1 picking rows; set before the screen loads.
    unsigned long courseCellType = 0;
    // The chosen courses and those taken out of the choice (see the class comment).
    std::shared_ptr<CourseList> infos = std::make_shared<CourseList>();
    std::shared_ptr<CourseList> infosRemove = std::make_shared<CourseList>();
    bool isCanSetReaded = false;
    unsigned long coursesType = 0;

    long intSelectCount() const { return static_cast<long>(infos ? infos->size() : 0); }

    void viewDidLoad() override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    void updateForReaded();
    // Toggles the choice of a course (picking rows only).
    void courseCellWithInfo(const std::shared_ptr<LumoCourseInfo>& info) override;

    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    bool isChosen(const LumoCourseInfo& course) const;
    foundation::NotificationCenter::Token readObserver_ = 0;
};

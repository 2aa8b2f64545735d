/*
 * Shows courses page by page and, when picking, lets rows be toggled into a shared choice. Parsed
 * pages land in `courseInfos`, and rows are built from it by index. A tap on a picking row and a
 * tap on its select button both end in courseCellWithInfo, which edits `infos` and `infosRemove`
 * and reloads the table. Courses are matched by id, since parsing a page again creates new objects
 * for the same courses.
 */
#include "foundations/course/lists/LumoBaseCourseViewController.h"

#include "foundations/course/lists/LumoCourseDetailsOpener.h"
#include "foundations/course/records/LumoCourseNotifications.h"

#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/lists/TableView.h"

#include <algorithm>
#include <string>

namespace {

const bool lumoBaseCourseViewControllerRegistered = (foundation::registerClasses<LumoBaseCourseViewController>(), true);

bool sameCourse(const LumoCourseInfo& a, const LumoCourseInfo& b)
{
    return a.courseId.integerValue() == b.courseId.integerValue();
}

} // namespace

LumoBaseCourseViewController::LumoBaseCourseViewController() = default;

LumoBaseCourseViewController::~LumoBaseCourseViewController()
{
    // The token is still 0 when viewDidLoad never ran, so there is nothing to remove.
    if (readObserver_)
        foundation::NotificationCenter::defaultCenter().removeObserver(readObserver_);
}

void LumoBaseCourseViewController::viewDidLoad()
{
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    (void)lumoBaseCourseViewControllerRegistered;
    isCanSetReaded = true;
    selectStyleNone(true);
    // shared_from_this needs a controller already owned by a shared_ptr, so this cannot move into
    // the constructor.
    auto self = std::dynamic_pointer_cast<LumoBaseCourseViewController>(shared_from_this());
    if (courseCellType == 1) {
        navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes(
            {static_cast<long>(kConfirmBarButtonType)}, LumoBarButtonItem::DelegateRef(self)));
    }
    // A weak capture keeps the stored callback from extending the screen's life.
    std::weak_ptr<LumoBaseCourseViewController> weak = self;
    readObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
        NotificationSendReaded, [weak](const foundation::Notification&) {
            if (auto screen = weak.lock())
                screen->updateForReaded();
        });
}

void LumoBaseCourseViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // Without the mark, a reloaded course that is already chosen would look unselected to
    // courseCellWithInfo, and the next tap would add it a second time.
    takePage(json, isLoadMore, courseInfos, [this](const foundation::Json& element) {
        auto course = LumoCourseInfo::initWithDictionary(element);
        if (isChosen(*course))
            course->isSelected = true;
        return course;
    });
}

bool LumoBaseCourseViewController::isChosen(const LumoCourseInfo& course) const
{
    return infos && std::any_of(infos->begin(), infos->end(), [&](const auto& c) { return c && sameCourse(*c, course); });
}

void LumoBaseCourseViewController::updateForReaded()
{
    if (tableView())
        tableView()->reloadData();
}

void LumoBaseCourseViewController::courseCellWithInfo(const std::shared_ptr<LumoCourseInfo>& info)
{
    if (!info)
        return;
    if (!infos)
        infos = std::make_shared<CourseList>();
    if (!infosRemove)
        infosRemove = std::make_shared<CourseList>();
    if (info->isSelected) {
        info->isSelected = false;
        // The stored entry may be another object for the same course, so it is found by id; when
        // none is found, only the flag changes.
        auto found = std::find_if(infos->begin(), infos->end(), [&](const auto& c) { return c && sameCourse(*c, *info); });
        if (found != infos->end()) {
            // Copied before the erase, which invalidates `found`.
            infosRemove->push_back(*found);
            infos->erase(found);
        }
    } else if (intSelectCount() >= kMaxSelectCount) {
        // With three courses chosen a fourth is refused and its flag stays false; deselecting
        // still works because that branch is tested first.
        LumoCommonMethod::alertDisappearMessage(
            "最多只能选" + std::to_string(kMaxSelectCount) + "门课程");
        return;
    } else {
        info->isSelected = true;
        infos->push_back(info);
    }
    if (tableView())
        tableView()->reloadData();
}

long LumoBaseCourseViewController::numberOfRows(kit::TableView&, long) { return static_cast<long>(courseInfos.size()); }

std::shared_ptr<kit::TableViewCell> LumoBaseCourseViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    // A negative row becomes a huge unsigned value, so the one comparison below rejects it as
    // well.
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= courseInfos.size())
        return std::make_shared<kit::TableViewCell>();
    const auto& course = courseInfos[row];
    auto cell = LumoCourseCell::initWithCourseInfo(course, courseCellType, isCanSetReaded);
    // Taken from the shared list, so it replaces the state the cell read from isSelected.
    if (cell->selectedButton())
        cell->selectedButton()->setSelected(isChosen(*course));
    cell->delegate = std::dynamic_pointer_cast<LumoBaseCourseViewController>(shared_from_this());
    return cell;
}

std::optional<double> LumoBaseCourseViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    // Adding 1 to the row avoids subtracting from an unsigned size, which would wrap for an empty
    // list.
    return static_cast<std::size_t>(indexPath.row) + 1 == courseInfos.size() ? kLastRowHeight : LumoCourseCell::kHeight;
}

void LumoBaseCourseViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= courseInfos.size())
        return;
    const auto& course = courseInfos[row];
    if (courseCellType == 1) {
        courseCellWithInfo(course);
        return;
    }
    if (courseCellType != 0)
        return;
    LumoCourseDetailsOpener::pushDetailsOfCourse(*this, course->courseId);
}

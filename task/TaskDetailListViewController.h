#pragma once

// "任务详情": the items of one task (task/getTaskItems, pages of 10), one row each with the
// required mark, the name and the type tag. A row opens its object through the task item
// launcher, with the item's context and the exam back-type tag 1; after a feedback or form task
// was submitted the list reloads its first page. When a course, exam or level deeper in the
// stack finishes an item it posts NotificationRefreshTaskDetailState with {taskItemId}, and every
// row of that item is marked done at once, without a request.
//
// Pushed by the task lists, and made by name (the maker takes {"taskId"}) for a push of kind
// "task"; then isCompletion stays false.
#include "foundations/activity/UIViewControllerTaskBusiness.h"

#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Number.h"

#include <memory>
#include <vector>

class TaskDetailInfo;

class TaskDetailListViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(TaskDetailListViewController, "TaskDetailListViewController", RefreshTableViewController)
public:
    static constexpr const char* kTitle = "任务详情";
    // The back-type tag of exams opened from here.
    static constexpr unsigned long kExamBackTypeTag = 1;

    TaskDetailListViewController() = default;
    explicit TaskDetailListViewController(foundation::Number taskId) : taskId(std::move(taskId)) {}
    ~TaskDetailListViewController() override;
    static std::shared_ptr<TaskDetailListViewController> initWithTaskId(const foundation::Number& taskId)
    {
        return std::make_shared<TaskDetailListViewController>(taskId);
    }

    foundation::Number taskId;
    // The whole task is complete (set by the task list before the push).
    bool isCompletion = false;
    std::vector<std::shared_ptr<TaskDetailInfo>> taskDetailInfos;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    // Observer of NotificationRefreshTaskDetailState: the rows of the item in userInfo's
    // taskItemId become done.
    void NotificationRefreshTaskDetailState(const foundation::Notification& notification);

    long numberOfRows(kit::TableView& tableView, long section) override;
    std::optional<double> heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

private:
    LumoTransferKeeper transfers_;
    std::shared_ptr<UIViewControllerTaskBusiness::Opening> opening_;
};
BOOST_DESCRIBE_STRUCT(TaskDetailListViewController, (), (taskId, isCompletion))

/*
 * Shows the items of one task and keeps taskDetailInfos as the single source for its rows. Pages
 * are requested through queryDataSourceIsLoadMore and their answers reach the list in
 * parseResultWithJson. Selecting a row starts an opening, whose callback reloads the first page,
 * while a notification changes records in place and redraws the table.
 */
#include "task/TaskDetailListViewController.h"

#include "task/LumoTaskStartup.h"
#include "task/TaskDetailCell.h"
#include "task/TaskDetailInfo.h"

#include "api/LumoSharedRequest.h"
#include "app/helpers/LumoLocalizedString.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/activity/LumoFlowNotifications.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonReader.h"

using foundation::Json;

// The observer was added with this screen as its owner, which is the key used to remove it here.
// An opening still under way is cancelled with the screen.
TaskDetailListViewController::~TaskDetailListViewController()
{
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
    if (opening_)
        opening_->cancel();
}

void TaskDetailListViewController::viewDidLoad()
{
    (void)LumoTaskStartup::registered();
    // Both refresh switches are set before the base's viewDidLoad, so they are in place when it
    // runs.
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized(kTitle));

    // The leading colons pick the global notification name over the member function of the same
    // name. The weak pointer keeps the observer from holding the screen alive; taking it needs a
    // screen owned by a shared_ptr, as initWithTaskId makes it.
    foundation::NotificationCenter::defaultCenter().addObserver(
        ::NotificationRefreshTaskDetailState,
        [weak = std::weak_ptr(std::static_pointer_cast<TaskDetailListViewController>(shared_from_this()))](
            const foundation::Notification& notification) {
            if (auto screen = weak.lock())
                screen->NotificationRefreshTaskDetailState(notification);
        },
        {}, this);
}

void TaskDetailListViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The task id is copied into the closure when the page is asked for, so a later change of the
    // member does not alter that request.
    queryPage(isLoadMore, [this, taskId = foundation::Value(taskId)](std::int64_t page, PageSuccess success, PageFailure failure) {
        transfers_.keep(LumoSharedRequest::GetTaskDetailListWithPage(page, taskId, std::move(success), std::move(failure)));
    });
}

void TaskDetailListViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    takePage(json, isLoadMore, taskDetailInfos, TaskDetailInfo::initWithDictionary,
        {.checksFlag = true, .clearsBeforeFlag = true});
}

void TaskDetailListViewController::NotificationRefreshTaskDetailState(const foundation::Notification& notification)
{
    const foundation::Number itemId = foundation::JsonReader(notification.userInfo)["taskItemId"].number();
    if (itemId.isNothing())
        return;
    // The loop goes on after a match because an item may stand in more than one row. Null entries
    // are passed over.
    for (const auto& info : taskDetailInfos) {
        if (!info || !(info->taskItemId == itemId))
            continue;
        info->taskDetailStateType = TaskDetailInfo::kStateFinished;
        if (const auto& table = tableView())
            table->reloadData();
    }
}

long TaskDetailListViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(taskDetailInfos.size());
}

std::optional<double> TaskDetailListViewController::heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath)
{
    // Builds a whole cell just to read its height, so cellForRow must not depend on the height. A
    // row with a record comes out at TaskDetailCell::kHeight.
    return cellForRow(tableView, indexPath)->frame().height();
}

std::shared_ptr<kit::TableViewCell> TaskDetailListViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    // Null records still count as rows, which keeps row numbers equal to vector positions. Such a
    // row, or one out of range, gets an empty plain cell.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= taskDetailInfos.size()
        || !taskDetailInfos[static_cast<std::size_t>(indexPath.row)])
        return std::make_shared<kit::TableViewCell>();
    return TaskDetailCell::initWithEnterpriseNewTaskDetail(
        *taskDetailInfos[static_cast<std::size_t>(indexPath.row)], isCompletion);
}

void TaskDetailListViewController::didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath)
{
    tableView.deselectRow(indexPath, true);
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= taskDetailInfos.size())
        return;
    // Copies the shared pointer, so the record stays alive here even if the list is refilled
    // meanwhile.
    const auto info = taskDetailInfos[static_cast<std::size_t>(indexPath.row)];
    if (!info)
        return;
    auto context = LumoActivityCompleteInfo::forTaskItem(info->objcetId, info->taskItemId, info->taskDetailStateType);
    auto weak = std::weak_ptr(std::static_pointer_cast<TaskDetailListViewController>(shared_from_this()));
    // One opening at a time: a second tap cancels the first before its own begins.
    if (opening_)
        opening_->cancel();
    opening_ = UIViewControllerTaskBusiness::clickInplementExaminationWithType(*this,
        static_cast<long>(info->examinationType), info->isFinished(), info->objcetId, std::move(context),
        info->objcetId, info->taskItemId, kExamBackTypeTag, taskId,
        [weak](long, const std::shared_ptr<kit::ViewController>&) {
            if (auto screen = weak.lock())
                screen->queryDataSourceIsLoadMore(false);
        });
}

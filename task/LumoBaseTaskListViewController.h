#pragma once

// One paged list of the user's tasks (task/getTasks, pages of 10), as cards on a vertical time
// line: the to-do list (interface type 1, asking for state 1) or the done list (type 2, state
// 2). The first page's answer is kept as the signed-in user's offline copy under the list's
// function code and shown again when a first page fails without network; a further page that fails shows no copy. A row
// of a started task opens its items (TaskDetailListViewController); a task not yet started is
// refused with "任务未开始,请耐心等待哦".

#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include <memory>
#include <string>
#include <vector>

class LumoLineView;
class TaskInfo;

class LumoBaseTaskListViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(LumoBaseTaskListViewController, "LumoBaseTaskListViewController", RefreshTableViewController)
public:
    static constexpr unsigned long kToDo = 1;
    static constexpr unsigned long kDone = 2;
    static constexpr const char* kToDoFunctionCode = "FUN_CONFIG_COMPANY_WAIT_COMPLETETASK";
    static constexpr const char* kDoneFunctionCode = "FUN_CONFIG_COMPANY_COMPLETETASK";
    static constexpr const char* kNotStartedMessage = "任务未开始,请耐心等待哦";
    // The segmented header of the task page above the list.
    static constexpr double kSegmentHeaderHeight = 56;

    LumoBaseTaskListViewController() = default;
    explicit LumoBaseTaskListViewController(unsigned long taskInterfaceType) : taskInterfaceType(taskInterfaceType) {}
    ~LumoBaseTaskListViewController() override;
    static std::shared_ptr<LumoBaseTaskListViewController> initWithTaskInterfaceType(unsigned long taskInterfaceType)
    {
        return std::make_shared<LumoBaseTaskListViewController>(taskInterfaceType);
    }

    // 1 the to-do list, 2 the done list; also the state asked for.
    unsigned long taskInterfaceType = 0;
    // The tasks shown, one row each, in the service's order.
    std::vector<std::shared_ptr<TaskInfo>> taskInfos;
    const std::shared_ptr<LumoLineView>& lineView() const { return lineView_; }

    // The cache code of the list's first page: empty for an interface type other than 1 and 2.
    std::string functionCode() const;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfRows(kit::TableView& tableView, long section) override;
    std::optional<double> heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

private:
    std::shared_ptr<LumoLineView> lineView_;
    LumoTransferKeeper transfers_;
};

/*
 * Shows a list of tasks page by page and opens a task's detail when its row is tapped. The
 * interface type chooses both the state sent with the request and the function code under which a
 * copy of the list is kept. Answers reach parseResultWithJson, which updates taskInfos; the row
 * methods read from that list, and the time line behind the table is shown only while it has
 * entries.
 */
#include "task/LumoBaseTaskListViewController.h"

#include "task/LumoTaskStartup.h"
#include "task/TaskCell.h"
#include "task/TaskDetailListViewController.h"
#include "task/TaskInfo.h"

#include "api/LumoSharedRequest.h"
#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

using foundation::Json;

namespace {

constexpr double kTaskListLineWidth = 2;
constexpr graphics::Color kTaskListBackgroundColor = graphics::Color::rgb(250, 250, 250);

} // namespace

LumoBaseTaskListViewController::~LumoBaseTaskListViewController() = default;

// Types other than to-do and done give an empty code, which makes queryDataSourceIsLoadMore take
// the path without a kept copy.
std::string LumoBaseTaskListViewController::functionCode() const
{
    if (taskInterfaceType == kToDo)
        return kToDoFunctionCode;
    if (taskInterfaceType == kDone)
        return kDoneFunctionCode;
    return {};
}

void LumoBaseTaskListViewController::viewDidLoad()
{
    (void)LumoTaskStartup::registered();
    // Both refresh settings are made before the base class loads its view; the table and its
    // footer are used only afterwards.
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();

    const kit::Size screen = kit::Screen::main().size();
    view()->setBackgroundColor(kTaskListBackgroundColor);
    selectStyleNone(true);
    const auto& table = tableView();
    table->setBackgroundColor(graphics::Color::clear());
    if (auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(*table); footer && footer->footerViewLine())
        footer->footerViewLine()->setHidden(true);

    // A tab root shows the tab bar below the list.
    double height = screen.height - kBarsHeight - kSegmentHeaderHeight;
    // A list with no navigation controller, or alone on its stack, counts as a tab root and gives
    // up the tab bar's height. A pushed list has at least two controllers on the stack and keeps
    // it.
    const auto* navigation = navigationController();
    if (!navigation || navigation->viewControllers().size() < 2)
        height -= kTabBarHeight;
    UIViewFrame::setHeight(*table, height);

    // The time line shows through the clear table below the last card.
    lineView_ = LumoLineView::initWithSize({kTaskListLineWidth, height}, TaskCell::kTimeLineColor);
    // The horizontal position scales with the screen: at a width of 400 it is 30.
    UIViewFrame::setPosition(*lineView_, {0.075 * screen.width, 0}, {0.5, 0});
    // The line stays hidden until a parsed page leaves tasks in the list.
    lineView_->setHidden(true);
    view()->insertSubviewBelow(lineView_, table.get());
}

void LumoBaseTaskListViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    const foundation::Value state(static_cast<long long>(taskInterfaceType));
    // One sender serves both query paths, which supply the page number and the callbacks. The
    // request's result is handed to transfers_, and state is captured by value, so the lambda does
    // not depend on this method's local variable.
    auto send = [this, state](std::int64_t page, PageSuccess success, PageFailure failure) {
        transfers_.keep(LumoSharedRequest::GetTasksListWithPage(page, state, std::move(success), std::move(failure)));
    };
    // A list without a function code keeps no copy.
    if (const std::string code = functionCode(); !code.empty())
        queryPageKeepingCopy(isLoadMore, code, send);
    else
        queryPage(isLoadMore, send);
}

void LumoBaseTaskListViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    // The list is updated first, because the line's visibility depends on whether it is empty
    // afterwards. The line does not exist before viewDidLoad has made it, hence the null test.
    takePage(json, isLoadMore, taskInfos, TaskInfo::initWithDictionary);
    if (lineView_)
        lineView_->setHidden(taskInfos.empty());
}

long LumoBaseTaskListViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(taskInfos.size());
}

std::optional<double> LumoBaseTaskListViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return TaskCell::Height();
}

std::shared_ptr<kit::TableViewCell> LumoBaseTaskListViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    // A row outside the list or an entry without a task gets a blank cell, so the table still
    // receives a cell and no null pointer is followed. The negative test comes before the cast,
    // which would turn -1 into a huge index.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= taskInfos.size()
        || !taskInfos[static_cast<std::size_t>(indexPath.row)])
        return std::make_shared<kit::TableViewCell>();
    return TaskCell::initWithEnterpriseTask(*taskInfos[static_cast<std::size_t>(indexPath.row)]);
}

void LumoBaseTaskListViewController::didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath)
{
    // Deselecting comes first so that the row does not stay selected when one of the checks below
    // returns early.
    tableView.deselectRow(indexPath, true);
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= taskInfos.size())
        return;
    const auto& info = taskInfos[static_cast<std::size_t>(indexPath.row)];
    if (!info)
        return;
    if (!info->isNotStart) {
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized(kNotStartedMessage));
        return;
    }
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto detail = TaskDetailListViewController::initWithTaskId(info->taskId);
    // The completion flag and the hidden bottom bar are set before the push, so the detail screen
    // has them when it is shown.
    detail->isCompletion = info->isComplete;
    detail->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(detail, true);
}

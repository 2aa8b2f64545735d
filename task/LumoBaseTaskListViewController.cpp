#include "task/LumoBaseTaskListViewController.h"

#include "task/LumoTaskStartup.h"
#include "task/TaskCell.h"
#include "task/TaskDetailListViewController.h"
#include "task/TaskInfo.h"

#include "api/LumoSharedRequest.h"
#include "app/helpers/LumoLocalizedString.h"
#include "shell/AppDelegateManager.h"
#include "storage/LumoCacheDatabase.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

using foundation::Json;

namespace {

constexpr double kTaskListLineWidth = 2;
constexpr graphics::Color kTaskListBackgroundColor = graphics::Color::rgb(250, 250, 250);

} // namespace

LumoBaseTaskListViewController::~LumoBaseTaskListViewController() = default;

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
    const auto* navigation = navigationController();
    if (!navigation || navigation->viewControllers().size() < 2)
        height -= kTabBarHeight;
    UIViewFrame::setHeight(*table, height);

    // The time line shows through the clear table below the last card.
    lineView_ = LumoLineView::initWithSize({kTaskListLineWidth, height}, TaskCell::kTimeLineColor);
    UIViewFrame::setPosition(*lineView_, {0.075 * screen.width, 0}, {0.5, 0});
    lineView_->setHidden(true);
    view()->insertSubviewBelow(lineView_, table.get());
}

void LumoBaseTaskListViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    auto weak = std::weak_ptr(std::static_pointer_cast<LumoBaseTaskListViewController>(shared_from_this()));
    const std::string code = functionCode();
    const foundation::Value state(static_cast<long long>(taskInterfaceType));
    queryPage(isLoadMore, [this, weak, code, state, isLoadMore](std::int64_t page, PageSuccess success, PageFailure failure) {
        transfers_.keep(LumoSharedRequest::GetTasksListWithPage(
            page, state,
            [weak, code, page, success = std::move(success)](const Json& answer) {
                success(answer);
                // Only a first page's answer is the offline copy, also when it comes late.
                if (auto screen = weak.lock(); screen && page == 1 && !code.empty())
                    AppDelegateManager::shareInstance().insertJSONDataWithJson(answer, 0, code);
            },
            [weak, isLoadMore, failure = std::move(failure)](const net::Error& error, bool reachable) {
                failure(error, reachable);
                // The copy stands in for a first page only: appended to a further page it would
                // repeat the first page's tasks below the rows shown.
                if (reachable || isLoadMore)
                    return;
                if (auto screen = weak.lock())
                    screen->showOfflineCopy();
            }));
    });
}

void LumoBaseTaskListViewController::showOfflineCopy()
{
    const std::string code = functionCode();
    if (code.empty())
        return;
    if (auto copy = LumoCacheDatabase::shareInstance().queryJSONDataWithFunctionCode(code))
        successResultWithJson(*copy, false);
}

void LumoBaseTaskListViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    if (!isLoadMore)
        taskInfos.clear();
    const Json& result = foundation::JsonReader(json)["result"].arrayValue();
    for (const Json& task : result)
        taskInfos.push_back(TaskInfo::initWithDictionary(task));
    if (lineView_)
        lineView_->setHidden(taskInfos.empty());
    dealWithDataSource(result, isLoadMore);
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
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= taskInfos.size()
        || !taskInfos[static_cast<std::size_t>(indexPath.row)])
        return std::make_shared<kit::TableViewCell>();
    return TaskCell::initWithEnterpriseTask(*taskInfos[static_cast<std::size_t>(indexPath.row)]);
}

void LumoBaseTaskListViewController::didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath)
{
    tableView.deselectRow(indexPath, true);
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= taskInfos.size())
        return;
    const auto& info = taskInfos[static_cast<std::size_t>(indexPath.row)];
    if (!info)
        return;
    if (!info->isNotStart) {
        UIViewControllerAlertMessage::alertDisappearMessage(LumoLocalizedString::localized(kNotStartedMessage));
        return;
    }
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto detail = TaskDetailListViewController::initWithTaskId(info->taskId);
    detail->isCompletion = info->isComplete;
    detail->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(detail, true);
}

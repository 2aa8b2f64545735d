/*
 * Common behaviour of the download list pages, whose rows come from local file records.
 * reloadFileInfos runs on each appearance and whenever a result is parsed; the result's content is
 * ignored.
 */
#include "course/download/LumoDownloadListViewController.h"

#include "course/download/LumoDownloadGeneralFunctions.h"
#include "course/download/LumoDownloadingFileManager.h"

#include <algorithm>

LumoDownloadListViewController::LumoDownloadListViewController()
    : downloadingedFileManager(LumoDownloadingFileManager::sharedManager())
{
}

void LumoDownloadListViewController::viewDidLoad()
{
    setShowsPullToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    footView();
    selectStyleNone(true);
}

void LumoDownloadListViewController::viewWillAppear(bool animated)
{
    RefreshTableViewController::viewWillAppear(animated);
    reloadFileInfos();
    // The cast gives null when the concrete page does not implement the delegate interface. The
    // manager is shared, so each page that appears sets the delegate anew.
    downloadingedFileManager.setDelegate(std::dynamic_pointer_cast<LumoDownloadingFileDelegate>(shared_from_this()));
}

void LumoDownloadListViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    successResultWithJson(foundation::Json::object(), isLoadMore);
    // Set after the success call, so the page number ends at 1 whatever that call did to it.
    setPageNumber(1);
}

void LumoDownloadListViewController::parseResultWithJson(const foundation::Json&, bool) { reloadFileInfos(); }

// Subtracts from the current height, so a second call shortens the table again; call it once per
// layout. The height stops at 0.
void LumoDownloadListViewController::shortenTableAboveFooter(double footerHeight)
{
    const kit::Rect table = tableView()->frame();
    tableView()->setFrame({table.x(), table.y(), table.width(),
        std::max(0.0, table.height() - footerHeight - LumoDownloadGeneralFunctions::kPageTop)});
}

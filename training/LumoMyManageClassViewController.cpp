#include "training/LumoMyManageClassViewController.h"

#include "api/LumoSharedRequestForManageClass.h"
#include "shell/AppDelegateManager.h"
#include "storage/LumoCacheDatabase.h"

void LumoMyManageClassViewController::viewDidLoad()
{
    LumoBaseManageClassViewController::viewDidLoad();
    observeRefresh(NotificationRefreshMyManageClassInfo);
}

void LumoMyManageClassViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    auto weak = std::weak_ptr(std::static_pointer_cast<LumoMyManageClassViewController>(shared_from_this()));
    queryPage(isLoadMore, [this, weak, isLoadMore](std::int64_t page, PageSuccess success, PageFailure failure) {
        keep(LumoSharedRequestForManageClass::GetMyManagerClassesListWithPageNumber(
            page,
            [weak, page, success = std::move(success)](const foundation::Json& answer) {
                success(answer);
                if (auto screen = weak.lock(); screen && page == 1)
                    AppDelegateManager::shareInstance().insertJSONDataWithJson(answer, 0, kFunctionCode);
            },
            [weak, isLoadMore, failure = std::move(failure)](const net::Error& error, bool reachable) {
                failure(error, reachable);
                // The copy stands in for a first page only: appended to a further page it would
                // repeat the first page's classes.
                if (reachable || isLoadMore)
                    return;
                if (auto screen = weak.lock())
                    screen->showOfflineCopy();
            }));
    });
}

void LumoMyManageClassViewController::showOfflineCopy()
{
    if (auto copy = LumoCacheDatabase::shareInstance().queryJSONDataWithFunctionCode(kFunctionCode))
        successResultWithJson(*copy, false);
}

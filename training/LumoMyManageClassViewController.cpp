/*
 * Supplies only what is particular to this list, its refresh notification and its page request;
 * the paging, the kept copy and the handling of answers run through the inherited
 * queryPageKeepingCopy.
 */
#include "training/LumoMyManageClassViewController.h"

#include "api/LumoSharedRequestForManageClass.h"

void LumoMyManageClassViewController::viewDidLoad()
{
    LumoBaseManageClassViewController::viewDidLoad();
    observeRefresh(NotificationRefreshMyManageClassInfo);
}

void LumoMyManageClassViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    queryPageKeepingCopy(isLoadMore, kFunctionCode, [this](std::int64_t page, PageSuccess success, PageFailure failure) {
        keep(LumoSharedRequestForManageClass::GetMyManagerClassesListWithPageNumber(
            page, std::move(success), std::move(failure)));
    });
}

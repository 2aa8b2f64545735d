/*
 * Supplies the requests for the list of all classes: queryPage provides the page number and
 * callbacks, the lambda sends the request, and keep ties the transfer to the screen's life.
 */
#include "training/LumoAllManageClassViewController.h"

#include "api/LumoSharedRequestForManageClass.h"

void LumoAllManageClassViewController::viewDidLoad()
{
    LumoBaseManageClassViewController::viewDidLoad();
    observeRefresh(NotificationRefreshAllManageClassInfo);
}

void LumoAllManageClassViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    queryPage(isLoadMore, [this](std::int64_t page, PageSuccess success, PageFailure failure) {
        keep(LumoSharedRequestForManageClass::GetAllManagerClassesListWithPageNumber(
            page, std::move(success), std::move(failure)));
    });
}

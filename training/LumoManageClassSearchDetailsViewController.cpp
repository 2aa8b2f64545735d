/*
 * Runs a paged class search for searchText and leaves the rest of the list's work to the base
 * class.
 */
#include "training/LumoManageClassSearchDetailsViewController.h"

#include "api/LumoSharedRequestForManageClass.h"

void LumoManageClassSearchDetailsViewController::viewDidLoad()
{
    LumoBaseManageClassViewController::viewDidLoad();
    setTitle(searchText);
}

void LumoManageClassSearchDetailsViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The text is copied into the closure, so the request uses it as it stood when the load began.
    queryPage(isLoadMore, [this, text = searchText](std::int64_t page, PageSuccess success, PageFailure failure) {
        keep(LumoSharedRequestForManageClass::SearchManagerClassesWithSearchText(
            foundation::Text(text), page, std::move(success), std::move(failure)));
    });
}

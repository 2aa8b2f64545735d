/*
 * Lists the famous teachers through the base list's paging and opens the teacher search from a bar
 * item. Both the item's creation and the tap handler use kSearchItemType, which ties the two
 * together.
 */
#include "foundations/themes/LumoFamousTeacherViewController.h"

#include "foundations/themes/LumoFamousTeacherSearchViewController.h"

#include "api/LumoSharedRequestForFamousTeacher.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"

namespace {
const bool lumoFamousTeacherViewControllerRegistered = (foundation::registerClasses<LumoFamousTeacherViewController>(), true);
}

void LumoFamousTeacherViewController::viewDidLoad()
{
    setUpList();
    // shared_from_this needs the page to be owned by a shared_ptr already, so this cannot move
    // into the constructor.
    navigationItem().setRightBarButtonItems(
        LumoBarButtonItem::barButtonItemsWithTypes({long(kSearchItemType)}, shared_from_this()));
}

void LumoFamousTeacherViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type != kSearchItemType)
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<LumoFamousTeacherSearchViewController>(), true);
}

void LumoFamousTeacherViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The closure captures nothing; the page number and both callbacks come from queryPage.
    queryPage(isLoadMore, [](long long page, LumoNetworkRequest::Success success, LumoNetworkRequest::Failure failure) {
        LumoSharedRequestForFamousTeacher::GetFamousTeacherListWithPageNumber(page, std::move(success), std::move(failure));
    });
}

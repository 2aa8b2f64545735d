/*
 * Supplies the two news lists with their requests and tap handling, and sets up the pager that
 * shows them as two segments. The pager names its lists by class-name string in page configs and
 * builds neither here, so those strings must match classes registered in this file. Each list's
 * send starts the request for one page; the records themselves live in the shared list base.
 */
#include "personal/news/ActivityAnnouceViewController.h"
#include "personal/news/LumoSystemNewsViewController.h"
#include "personal/news/SystemNotificationViewController.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/screens/LumoWebViewController.h"

#include "platform/kit/NavigationController.h"

namespace {

// The comma expression drops the call's result and leaves true, so registration can run as the
// initialiser of a constant.
const bool systemNewsScreensRegistered = (foundation::registerClasses<SystemNewsListViewController,
                                              SystemNotificationViewController, ActivityAnnouceViewController,
                                              LumoSystemNewsViewController>(),
    true);

} // namespace

// Defined here and not in the header, so code that constructs the screen has to link this file and
// its registration along with it.
SystemNotificationViewController::SystemNotificationViewController() { (void)systemNewsScreensRegistered; }

LumoSharedRequest::Transfer SystemNotificationViewController::send(
    long long page, LumoSharedRequest::Success success, LumoSharedRequest::Failure failure)
{
    return LumoSharedRequestForPersonal::GetSystemNotificationWithPage(page, std::move(success), std::move(failure));
}

void SystemNotificationViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
}

ActivityAnnouceViewController::ActivityAnnouceViewController() { (void)systemNewsScreensRegistered; }

LumoSharedRequest::Transfer ActivityAnnouceViewController::send(
    long long page, LumoSharedRequest::Success success, LumoSharedRequest::Failure failure)
{
    return LumoSharedRequestForPersonal::GetActivityAnnoucementWithPage(page, std::move(success), std::move(failure));
}

// A row without a record, or a page outside a navigation controller, opens nothing, yet the row is
// still deselected.
void ActivityAnnouceViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    if (const auto record = recordAt(indexPath.row)) {
        if (auto* navigation = navigationController())
            navigation->pushViewController(LumoWebViewController::initWithUrlString(record->newsContentUrl.str()), true);
    }
    table.deselectRow(indexPath, true);
}

LumoSystemNewsViewController::LumoSystemNewsViewController() { (void)systemNewsScreensRegistered; }

// The configs and the segment width are set before the base viewDidLoad runs, so they are in place
// when it does.
void LumoSystemNewsViewController::viewDidLoad()
{
    foundation::Json configs = foundation::Json::array();
    configs.push_back(LumoPageFactory::pageConfig(
        "ActivityAnnouceViewController", LumoLocalizedString::localized("活动公告"), "FUN_CONFIG_ACTIVITYANNOUCE"));
    configs.push_back(LumoPageFactory::pageConfig(
        "SystemNotificationViewController", LumoLocalizedString::localized("系统消息"), "FUN_CONFIG_SYSTEMNOTIFICATION"));
    setViewControllerConfigs(std::move(configs));
    setSegmentedControlWidth(kSegmentWidth);
    LumoSegmentedPageViewController::viewDidLoad();
}

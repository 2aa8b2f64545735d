/*
 * Specialises the shared news list through two overrides: send supplies the request behind each
 * page, and didSelectRow decides what a tap does.
 */
#pragma once

// The organisation's system notifications (personalCenter/mySysNews). Read-only: a tap only
// flashes the row.
#include "personal/news/SystemNewsListViewController.h"

class SystemNotificationViewController : public SystemNewsListViewController {
    LUMO_OBJECT_WITH_BASE(SystemNotificationViewController, "SystemNotificationViewController", SystemNewsListViewController)
public:
    SystemNotificationViewController();

    // Refers to the inherited record store, so the reference must not outlive the controller.
    const Records& systemNotifications() const { return records_; }
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

protected:
    LumoSharedRequest::Transfer send(
        long long page, LumoSharedRequest::Success success, LumoSharedRequest::Failure failure) override;
};

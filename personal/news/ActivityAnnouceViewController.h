#pragma once

// The organisation's activity announcements (personalCenter/myActNews). A tap opens the
// announcement's page in the in-app web page, which sends the login only to the service's own
// origin, whatever host the address names.
#include "personal/news/SystemNewsListViewController.h"

class ActivityAnnouceViewController : public SystemNewsListViewController {
    LUMO_OBJECT_WITH_BASE(ActivityAnnouceViewController, "ActivityAnnouceViewController", SystemNewsListViewController)
public:
    ActivityAnnouceViewController();

    const Records& activityAnnnouces() const { return records_; }
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

protected:
    bool isAnnouncements() const override { return true; }
    LumoSharedRequest::Transfer send(
        long long page, LumoSharedRequest::Success success, LumoSharedRequest::Failure failure) override;
};

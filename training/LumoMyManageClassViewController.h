#pragma once

// "我的班级": the classes the user has joined or applied to (classes/searchJoinedTrainingClasses).
// Each first page's answer is kept as the signed-in user's offline copy under
// MODEL_CONFIG_COMPANY_CLASS_PAGE and shown again when a first page fails while the network is
// unreachable; a further page that fails shows no copy. Reloads page 1 on NotificationRefreshMyManageClassInfo.
#include "training/LumoBaseManageClassViewController.h"

class LumoMyManageClassViewController : public LumoBaseManageClassViewController {
    LUMO_OBJECT_WITH_BASE(LumoMyManageClassViewController, "LumoMyManageClassViewController",
        LumoBaseManageClassViewController)
public:
    static constexpr const char* kFunctionCode = "MODEL_CONFIG_COMPANY_CLASS_PAGE";

    LumoMyManageClassViewController() : LumoBaseManageClassViewController(kTypeMine) {}

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
};

#pragma once

// "所有班级": the organisation's classes (classes/searchTrainingClasses). Keeps no offline copy.
// Reloads page 1 on NotificationRefreshAllManageClassInfo.
#include "training/LumoBaseManageClassViewController.h"

class LumoAllManageClassViewController : public LumoBaseManageClassViewController {
    LUMO_OBJECT_WITH_BASE(LumoAllManageClassViewController, "LumoAllManageClassViewController",
        LumoBaseManageClassViewController)
public:
    LumoAllManageClassViewController() : LumoBaseManageClassViewController(kTypeAll) {}

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
};

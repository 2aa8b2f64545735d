/*
 * Sets up the shared ranking screen with type 1 through the base constructor and adds no behaviour
 * of its own.
 */
#pragma once

// Last month's study ranking ("上月排行", range "002").
#include "points/RankFatherViewController.h"

class MonthRankViewController : public RankFatherViewController {
    LUMO_OBJECT_WITH_BASE(MonthRankViewController, "MonthRankViewController", RankFatherViewController)
public:
    static constexpr unsigned long kType = 1;
    MonthRankViewController()
        : RankFatherViewController(kType)
    {
    }
};

/*
 * Selects the ranking by handing type 0 to the base class constructor; the class adds no behaviour
 * of its own.
 */
#pragma once

// Last week's study ranking ("上周排行", range "001").
#include "points/RankFatherViewController.h"

class WeekRankViewController : public RankFatherViewController {
    LUMO_OBJECT_WITH_BASE(WeekRankViewController, "WeekRankViewController", RankFatherViewController)
public:
    static constexpr unsigned long kType = 0;
    WeekRankViewController()
        : RankFatherViewController(kType)
    {
    }
};

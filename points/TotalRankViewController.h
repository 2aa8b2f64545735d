/*
 * Selects the ranking by handing type 2 to the base class constructor; the class adds no behaviour
 * of its own.
 */
#pragma once

// The all-time study ranking ("总排行", range "003").
#include "points/RankFatherViewController.h"

class TotalRankViewController : public RankFatherViewController {
    LUMO_OBJECT_WITH_BASE(TotalRankViewController, "TotalRankViewController", RankFatherViewController)
public:
    static constexpr unsigned long kType = 2;
    TotalRankViewController()
        : RankFatherViewController(kType)
    {
    }
};

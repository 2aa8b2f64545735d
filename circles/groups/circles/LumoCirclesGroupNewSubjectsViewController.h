#pragma once

// The newest topics of a circle, the page "最新话题" of its detail: the circle topic list asking
// for its circle's topics with the sort code "001", pages of 10.
#include "circles/groups/circles/LumoCirclesGroupBaseViewController.h"

class LumoCirclesGroupNewSubjectsViewController : public LumoCirclesGroupBaseViewController {
    LUMO_OBJECT_WITH_BASE(LumoCirclesGroupNewSubjectsViewController, "LumoCirclesGroupNewSubjectsViewController",
        LumoCirclesGroupBaseViewController)
public:
    static constexpr const char* kSortBy = "001";

    LumoCirclesGroupNewSubjectsViewController() = default;

    void queryDataSourceIsLoadMore(bool isLoadMore) override;
};

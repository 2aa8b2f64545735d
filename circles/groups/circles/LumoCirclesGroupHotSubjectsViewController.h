#pragma once

// The hottest topics of a circle, the page "热门话题" of its detail: the circle topic list asking
// for its circle's topics with the sort code "002", pages of 10.
#include "circles/groups/circles/LumoCirclesGroupBaseViewController.h"

class LumoCirclesGroupHotSubjectsViewController : public LumoCirclesGroupBaseViewController {
    LUMO_OBJECT_WITH_BASE(LumoCirclesGroupHotSubjectsViewController, "LumoCirclesGroupHotSubjectsViewController",
        LumoCirclesGroupBaseViewController)
public:
    static constexpr const char* kSortBy = "002";

    LumoCirclesGroupHotSubjectsViewController() = default;

    void queryDataSourceIsLoadMore(bool isLoadMore) override;
};

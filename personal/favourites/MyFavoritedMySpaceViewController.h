#pragma once

// The user's favourite materials (celebrity/getMaterialCollect) on the materials library's list:
// its rows, cells (no edit buttons), paging, tag request and detail on tap. The list builds no
// filter bar, so its table runs from the top edge of the page to its bottom, and its load-more
// footer shows no line.
#include "foundations/library/LumoGrassRootsBaseInformationViewController.h"

class MyFavoritedMySpaceViewController : public LumoGrassRootsBaseInformationViewController {
    LUMO_OBJECT_WITH_BASE(MyFavoritedMySpaceViewController, "MyFavoritedMySpaceViewController",
        LumoGrassRootsBaseInformationViewController)
public:
    MyFavoritedMySpaceViewController();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
};

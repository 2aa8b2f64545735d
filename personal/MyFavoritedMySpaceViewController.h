#pragma once

// The user's favourite materials (celebrity/getMaterialCollect), as the materials library's
// list with its table back at the top edge of the page (no sort bar above it).
#include "personal/MyFavoritedMySpaceBase.h"

#include "api/LumoTransferKeeper.h"

#include <memory>

class MyFavoritedMySpaceViewController : public MyFavoritedMySpaceBase {
    LUMO_OBJECT_WITH_BASE(MyFavoritedMySpaceViewController, "MyFavoritedMySpaceViewController", MyFavoritedMySpaceBase)
public:
    MyFavoritedMySpaceViewController();

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;

private:
    std::shared_ptr<LumoTransferKeeper> favouriteTransfers_ = std::make_shared<LumoTransferKeeper>();
};

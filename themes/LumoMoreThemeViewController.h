#pragma once

// The topicals of one series, ten a page, titled with the series' name. A series without an id
// asks nothing and shows the empty list.
#include "themes/LumoBaseThemeViewController.h"

#include "foundations/themes/LumoThemeSeriesInfo.h"

class LumoMoreThemeViewController : public LumoBaseThemeViewController {
    LUMO_OBJECT_WITH_BASE(LumoMoreThemeViewController, "LumoMoreThemeViewController", LumoBaseThemeViewController)

public:
    LumoMoreThemeViewController() = default;
    LumoMoreThemeViewController(unsigned long long type, std::shared_ptr<LumoThemeSeriesInfo> series)
        : LumoBaseThemeViewController(type)
        , themeSeriesInfo(std::move(series))
    {
    }
    static std::shared_ptr<LumoMoreThemeViewController> initWithInterfaceType(
        unsigned long long type, std::shared_ptr<LumoThemeSeriesInfo> series)
    {
        return std::make_shared<LumoMoreThemeViewController>(type, std::move(series));
    }

    std::shared_ptr<LumoThemeSeriesInfo> themeSeriesInfo;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
};

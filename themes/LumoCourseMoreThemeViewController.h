#pragma once

// All suggested topicals of the course page, ten a page. The type is sent only when it is 1 or
// 2; the course page makes the list with 3 and titles it with its section's title.
#include "themes/LumoBaseThemeViewController.h"

class LumoCourseMoreThemeViewController : public LumoBaseThemeViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoCourseMoreThemeViewController, "LumoCourseMoreThemeViewController", LumoBaseThemeViewController)

public:
    LumoCourseMoreThemeViewController() = default;
    explicit LumoCourseMoreThemeViewController(unsigned long long type) : LumoBaseThemeViewController(type) {}
    static std::shared_ptr<LumoCourseMoreThemeViewController> initWithInterfaceType(unsigned long long type)
    {
        return std::make_shared<LumoCourseMoreThemeViewController>(type);
    }

    void queryDataSourceIsLoadMore(bool isLoadMore) override;
};

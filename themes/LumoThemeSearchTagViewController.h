#pragma once

// The topicals or columns of a series chosen on the search page: the series list as it is.
#include "themes/LumoMoreThemeViewController.h"

class LumoThemeSearchTagViewController : public LumoMoreThemeViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoThemeSearchTagViewController, "LumoThemeSearchTagViewController", LumoMoreThemeViewController)

public:
    using LumoMoreThemeViewController::LumoMoreThemeViewController;
    static std::shared_ptr<LumoThemeSearchTagViewController> initWithInterfaceType(
        unsigned long long type, std::shared_ptr<LumoThemeSeriesInfo> series)
    {
        return std::make_shared<LumoThemeSearchTagViewController>(type, std::move(series));
    }
};

#pragma once

// What the scroll menu reads of a theme series record: its title and id. The themes' series
// record implements it, so the kit makes menu items of series without knowing that record.
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Text.h"

class LumoThemeSeriesInfoReading {
public:
    virtual ~LumoThemeSeriesInfoReading() = default;
    virtual foundation::Text seriesName() const = 0;
    virtual foundation::Number seriesId() const = 0;
};

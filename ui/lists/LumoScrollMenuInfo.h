#pragma once

// One item of LumoScrollMenuView: the title it shows, its id and the model record behind it (a
// theme series, a column, a competency category), which the menu hands back with each choice.
#include "ui/lists/LumoThemeSeriesInfoReading.h"

#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Object.h"
#include "platform/foundation/values/Text.h"

#include <memory>

struct LumoScrollMenuInfo {
    foundation::Text name;
    foundation::Number id;
    std::shared_ptr<foundation::Object> object;

    // An item of a theme series: its name and id, with the series (when it is a model record)
    // as the object.
    static std::shared_ptr<LumoScrollMenuInfo> initWithThemeSeriesInfo(
        const std::shared_ptr<LumoThemeSeriesInfoReading>& series);
};

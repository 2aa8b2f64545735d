#pragma once

// A series as the menu and series answers carry it, with its topicals, read by the
// JSON-to-model mapper: every field optional, each under its own name as key.
#include "foundations/themes/LumoThemeSeriesInfo.h"
#include "foundations/themes/NewTopicalVo.h"

#include <optional>
#include <vector>

struct LumoScrollMenuInfo;

class NewSeriesVo : public foundation::Object {
    LUMO_OBJECT(NewSeriesVo)
public:
    using Topicals = std::vector<std::shared_ptr<NewTopicalVo>>;

    foundation::Number seriesId;
    foundation::Text seriesName;
    std::optional<Topicals> topicals;
    foundation::Number topicalSize;

    NewSeriesVo();

    // The plain series: id, name, topicalSize as its number and each topical converted, in
    // order (an empty list when there are none).
    std::shared_ptr<LumoThemeSeriesInfo> toThemeSeriesInfo() const;
    // The menu item of the converted series: its name, its id and the series itself.
    std::shared_ptr<LumoScrollMenuInfo> getMenuInfo() const;
};
BOOST_DESCRIBE_STRUCT(NewSeriesVo, (foundation::Object), (seriesId, seriesName, topicals, topicalSize))

#pragma once

// The menu answer's content: whether its items are classes or series, and the items. Read by
// the JSON-to-model mapper; every field optional.
#include "foundations/themes/NewSeriesVo.h"

class ClassOrSeriesVo : public foundation::Object {
    LUMO_OBJECT(ClassOrSeriesVo)
public:
    // What getContentFlayType answers.
    static constexpr int kContentNone = 0;
    static constexpr int kContentClass = 1;
    static constexpr int kContentSeries = 2;

    // "CLASS" or "SERIES".
    foundation::Text contentFlag;
    std::optional<std::vector<std::shared_ptr<NewSeriesVo>>> contentInfo;

    ClassOrSeriesVo();

    // 1 for exactly "CLASS", 2 for exactly "SERIES", 0 for anything else (case counts).
    int getContentFlayType() const;
};
BOOST_DESCRIBE_STRUCT(ClassOrSeriesVo, (foundation::Object), (contentFlag, contentInfo))

#pragma once

// One competency category of the competency search with its competencies in answer order (an
// empty list without `competency4SearchLs`). `isExpand` is screen state: YES when made.
#include "foundations/course/records/LumoSearchCompetencyInfo.h"

class LumoSearchCompetencyCategoryInfo : public foundation::Object {
    LUMO_OBJECT(LumoSearchCompetencyCategoryInfo)
public:
    foundation::Number id;
    foundation::Text name;
    // From `competency4SearchLs`.
    LumoSearchCompetencyInfo::List competencyInfos;
    bool isExpand = true;

    LumoSearchCompetencyCategoryInfo() = default;
    explicit LumoSearchCompetencyCategoryInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoSearchCompetencyCategoryInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoSearchCompetencyCategoryInfo, (foundation::Object), (id, name, competencyInfos, isExpand))

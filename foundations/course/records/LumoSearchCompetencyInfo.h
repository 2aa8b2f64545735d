#pragma once

// One competency of the competency search, with its child competencies in answer order. The
// child list is always there (empty without `subCompetency4SearchLs`). A copy has the same
// fields and a list of its own holding the same children, so a screen can add to the copy's
// list without touching the record it copied.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoSearchCompetencyInfo : public foundation::Object {
    LUMO_OBJECT(LumoSearchCompetencyInfo)
public:
    using List = std::vector<std::shared_ptr<LumoSearchCompetencyInfo>>;

    foundation::Number competencyId;
    foundation::Text competencyName;
    // The icon address.
    foundation::Text smallIcon;
    // From `subCompetency4SearchLs`.
    List subCompetencyInfos;

    LumoSearchCompetencyInfo() = default;
    explicit LumoSearchCompetencyInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoSearchCompetencyInfo> initWithDictionary(const foundation::Json& dictionary);
    // One record per element of a list, in order; an empty list for anything else.
    static List listWithArray(const foundation::Json& array);

    std::shared_ptr<LumoSearchCompetencyInfo> copyWithZone() const;
};
BOOST_DESCRIBE_STRUCT(
    LumoSearchCompetencyInfo, (foundation::Object), (competencyId, competencyName, smallIcon, subCompetencyInfos))

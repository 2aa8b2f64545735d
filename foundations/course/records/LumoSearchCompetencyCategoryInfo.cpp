/*
 * Builds a search category from its dictionary, leaving the nested competencies to
 * LumoSearchCompetencyInfo, which builds them recursively.
 */
#include "foundations/course/records/LumoSearchCompetencyCategoryInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoSearchCompetencyCategoryInfoRegistered = (foundation::registerClasses<LumoSearchCompetencyCategoryInfo>(), true);

} // namespace

LumoSearchCompetencyCategoryInfo::LumoSearchCompetencyCategoryInfo(const foundation::Json& dictionary)
{
    (void)lumoSearchCompetencyCategoryInfoRegistered;
    const foundation::JsonReader category(dictionary);
    id = category["id"].number();
    name = category["name"].text();
    // Each competency has already replaced its own nulls when this returns, so the call below is
    // needed for the category's own fields. isExpand is not read from the dictionary and keeps its
    // default of true.
    competencyInfos = LumoSearchCompetencyInfo::listWithArray(category["competency4SearchLs"].json());
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoSearchCompetencyCategoryInfo> LumoSearchCompetencyCategoryInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoSearchCompetencyCategoryInfo>(dictionary);
}

/*
 * Reads a competency category and the competencies nested in it from one JSON dictionary. The null
 * replacement runs on the category once its own fields and the list are in place.
 */
#include "course/LumoSearchCompetencyCategoryInfo.h"

#include "app/NSObjectReplaceNullProperty.h"

#include "platform/foundation/JsonReader.h"

namespace {

const bool registered = (foundation::registerClasses<LumoSearchCompetencyCategoryInfo>(), true);

} // namespace

LumoSearchCompetencyCategoryInfo::LumoSearchCompetencyCategoryInfo(const foundation::Json& dictionary)
{
    (void)registered;
    const foundation::JsonReader category(dictionary);
    id = category["id"].number();
    name = category["name"].text();
    // The nested array is passed on as raw JSON; LumoSearchCompetencyInfo turns it into the list
    // of records.
    competencyInfos = LumoSearchCompetencyInfo::listWithArray(category["competency4SearchLs"].json());
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoSearchCompetencyCategoryInfo> LumoSearchCompetencyCategoryInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoSearchCompetencyCategoryInfo>(dictionary);
}

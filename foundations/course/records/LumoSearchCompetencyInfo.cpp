/*
 * Builds a tree of searchable competencies from nested dictionaries and makes shallow copies of
 * its nodes. The constructor and listWithArray call each other by way of the factory, one level of
 * children at a time.
 */
#include "foundations/course/records/LumoSearchCompetencyInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoSearchCompetencyInfoRegistered = (foundation::registerClasses<LumoSearchCompetencyInfo>(), true);

} // namespace

LumoSearchCompetencyInfo::LumoSearchCompetencyInfo(const foundation::Json& dictionary)
{
    (void)lumoSearchCompetencyInfoRegistered;
    const foundation::JsonReader competency(dictionary);
    competencyId = competency["competencyId"].number();
    competencyName = competency["competencyName"].text();
    smallIcon = competency["smallIcon"].text();
    // The recursion ends at a competency whose child list is missing or empty, because
    // listWithArray then creates no further records. Its depth follows the nesting of the answer.
    subCompetencyInfos = listWithArray(competency["subCompetency4SearchLs"].json());
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoSearchCompetencyInfo> LumoSearchCompetencyInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoSearchCompetencyInfo>(dictionary);
}

LumoSearchCompetencyInfo::List LumoSearchCompetencyInfo::listWithArray(const foundation::Json& array)
{
    List list;
    for (const auto& element : foundation::JsonReader(array).arrayValue())
        list.push_back(initWithDictionary(element));
    return list;
}

std::shared_ptr<LumoSearchCompetencyInfo> LumoSearchCompetencyInfo::copyWithZone() const
{
    auto copy = std::make_shared<LumoSearchCompetencyInfo>();
    copy->competencyId = competencyId;
    copy->competencyName = competencyName;
    copy->smallIcon = smallIcon;
    // Copies the vector but shares the child records: inserting into the copy's list leaves the
    // original alone, while changing a child's field shows in both.
    copy->subCompetencyInfos = subCompetencyInfos;
    return copy;
}

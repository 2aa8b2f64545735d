/*
 * Turns competency dictionaries into records, singly or as a list; both ways end in the dictionary
 * constructor, so list elements get the same null replacement as single ones.
 */
#include "foundations/course/records/LumoCompetencyInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoCompetencyInfoRegistered = (foundation::registerClasses<LumoCompetencyInfo>(), true);

} // namespace

LumoCompetencyInfo::LumoCompetencyInfo(const foundation::Json& dictionary)
{
    (void)lumoCompetencyInfoRegistered;
    readCompetencyFields(*this, dictionary);
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoCompetencyInfo> LumoCompetencyInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoCompetencyInfo>(dictionary);
}

LumoCompetencyInfo::List LumoCompetencyInfo::listWithArray(const foundation::Json& array)
{
    List list;
    // Elements are neither filtered nor merged: duplicates stay, and three elements give three
    // records.
    for (const auto& element : foundation::JsonReader(array).arrayValue())
        list.push_back(initWithDictionary(element));
    return list;
}

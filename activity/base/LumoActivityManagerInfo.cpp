/*
 * Turns a service answer into the entry type, the entry id and the list of activities, each item
 * built by its own class from its part of the answer.
 */
#include "activity/base/LumoActivityManagerInfo.h"

#include "app/NSObjectReplaceNullProperty.h"

#include "platform/foundation/JsonReader.h"

namespace {

const bool registered = (foundation::registerClasses<LumoActivityManagerInfo>(), true);

} // namespace

LumoActivityManagerInfo::LumoActivityManagerInfo(const foundation::Json& dictionary)
{
    (void)registered;
    const foundation::JsonReader answer(dictionary);
    activityEnterType = answer["enterObjType"].text();
    activityEnterId = answer["enterObjId"].number();
    const auto list = answer["objActVoLs"];
    // A missing list leaves activityInfos unset, while a present but empty one gives an empty
    // list, so readers can tell the two apart. Items keep the answer's order.
    if (!list.isAbsent()) {
        activityInfos.emplace();
        for (const auto& element : list.arrayValue())
            activityInfos->push_back(LumoActivityManagerItemInfo::subjectInfoWithDictionary(element));
    }
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoActivityManagerInfo> LumoActivityManagerInfo::subjectInfoWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoActivityManagerInfo>(dictionary);
}

/*
 * Reads the entered object's code and id from the answer and builds one item record per list
 * element through the item class's own factory, replacing nulls at the end.
 */
#include "foundations/activity/LumoActivityManagerInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoActivityManagerInfoRegistered = (foundation::registerClasses<LumoActivityManagerInfo>(), true);

} // namespace

LumoActivityManagerInfo::LumoActivityManagerInfo(const foundation::Json& dictionary)
{
    (void)lumoActivityManagerInfoRegistered;
    const foundation::JsonReader answer(dictionary);
    activityEnterType = answer["enterObjType"].text();
    activityEnterId = answer["enterObjId"].number();
    const auto list = answer["objActVoLs"];
    // Tests absence, not emptiness, so that a null list differs from a missing key; the list is
    // created before the loop so that zero elements still leave it present.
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

/*
 * Copies an advert's fields out of a JSON dictionary and then replaces the nulls among them.
 */
#include "activity/LumoAdvertInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoAdvertInfoRegistered = (foundation::registerClasses<LumoAdvertInfo>(), true);

} // namespace

LumoAdvertInfo::LumoAdvertInfo(const foundation::Json& dictionary)
{
    (void)lumoAdvertInfoRegistered;
    const foundation::JsonReader advert(dictionary);
    advertId = advert["activityId"].number();
    advertName = advert["activityName"].text();
    advertImageUrl = advert["activityImg"].text();
    advertUrl = advert["activityUrl"].text();
    objectId = advert["objectId"].number();
    activityType = advert["activityType"].text();
    // Has to stay last: a field read after this call would keep its null.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoAdvertInfo> LumoAdvertInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoAdvertInfo>(dictionary);
}

bool LumoAdvertInfo::hasTarget() const
{
    // Either one is enough: an empty address with objectId 12 has a target, with objectId 0 or -1
    // it has none.
    return !advertUrl.str().empty() || objectId.integerValue() > 0;
}

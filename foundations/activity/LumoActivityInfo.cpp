/*
 * Copies one server dictionary into the typed fields of a banner, then replaces the nulls among
 * them in a single pass.
 */
#include "foundations/activity/LumoActivityInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoActivityInfoRegistered = (foundation::registerClasses<LumoActivityInfo>(), true);

} // namespace

LumoActivityInfo::LumoActivityInfo(const foundation::Json& dictionary)
{
    (void)lumoActivityInfoRegistered;
    const foundation::JsonReader banner(dictionary);
    id = banner["id"].number();
    activityId = banner["activityId"].number();
    title = banner["title"].text();
    contents = banner["contents"].text();
    imageUrl = banner["imageUrl"].text();
    targetType = static_cast<std::uint32_t>(banner["objType"].integerValue());
    targetId = banner["objId"].number();
    activityUrl = banner["activityUrl"].text();
    longImageUrl = banner["bigIcon"].text();
    // Has to stay the last step: the pass works on the fields as they stand, so one assigned after
    // it would keep its JSON null.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

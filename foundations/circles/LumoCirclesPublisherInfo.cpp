/*
 * Copies four values by key from a JSON dictionary into the object's fields and finishes with a
 * null replacement over the whole object.
 */
#include "foundations/circles/LumoCirclesPublisherInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// Evaluated during static initialisation; the comma discards the registration's own result and
// stores true.
const bool lumoCirclesPublisherInfoRegistered = (foundation::registerClasses<LumoCirclesPublisherInfo>(), true);

} // namespace

LumoCirclesPublisherInfo::LumoCirclesPublisherInfo(const foundation::Json& dictionary)
{
    (void)lumoCirclesPublisherInfoRegistered;
    const foundation::JsonReader publisher(dictionary);
    userId = publisher["userId"].number();
    nickName = publisher["nickName"].text();
    avasterURL = publisher["avasterURL"].text();
    sex = publisher["sex"].number();
    // Has to follow the four reads, since earlier it would find only default values.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoCirclesPublisherInfo> LumoCirclesPublisherInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoCirclesPublisherInfo>(dictionary);
}

/*
 * Reads two image lists from one dictionary and picks between them by the screen height at the
 * time of the call.
 */
#include "app/config/LumoImageUrlConfig.h"

#include "app/helpers/LumoScreenMetrics.h"
#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// The list as it comes; absent when the key is.
foundation::JsonList listOf(const foundation::JsonReader& value)
{
    // Keeps a missing key apart from a JSON null, which is wrapped as it is and left to the null
    // replacement at the end of the constructor.
    return value.isAbsent() ? foundation::JsonList() : foundation::JsonList(value.json());
}

} // namespace

LumoImageUrlConfig::LumoImageUrlConfig(const foundation::Json& dictionary)
{
    const foundation::JsonReader lists(dictionary);
    normalImgeUrls = listOf(lists["1920*1080"]);
    iPhone4sImageUrls = listOf(lists["960*640"]);
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

const foundation::JsonList& LumoImageUrlConfig::imageUrls() const
{
    // Only exactly 480 selects the small list; 568 takes the normal one. An empty choice does not
    // fall back to the other list.
    return LumoScreenMetrics::height() == 480 ? iPhone4sImageUrls : normalImgeUrls;
}

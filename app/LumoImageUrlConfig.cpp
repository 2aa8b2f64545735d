/*
 * Reads two image lists keyed by resolution and picks one by the screen height when asked, not
 * when parsed.
 */
#include "app/LumoImageUrlConfig.h"

#include "app/LumoScreenMetrics.h"
#include "app/NSObjectReplaceNullProperty.h"

#include "platform/foundation/JsonReader.h"

namespace {

// The list as it comes; absent when the key is.
foundation::JsonList listOf(const foundation::JsonReader& value)
{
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
    // Exactly 480 selects the 960*640 list; every other height, such as 568, gets the 1920*1080
    // one.
    return LumoScreenMetrics::height() == 480 ? iPhone4sImageUrls : normalImgeUrls;
}

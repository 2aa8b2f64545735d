/*
 * Fills a topical record from a JSON dictionary, reading each field under the service's key and
 * then replacing JSON nulls in one pass over the filled object.
 */
#include "foundations/themes/LumoThemeInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoThemeInfoRegistered = (foundation::registerClasses<LumoThemeInfo>(), true);

} // namespace

LumoThemeInfo::LumoThemeInfo(const foundation::Json& dictionary)
{
    (void)lumoThemeInfoRegistered;
    const foundation::JsonReader topical(dictionary);
    id = topical["topicalId"].number();
    topicalUuid = topical["topicalUuid"].text();
    name = topical["topicalName"].text();
    imageUrl = topical["smallIconUrl"].text();
    type = static_cast<unsigned long long>(topical["topicalColumnType"].integerValue());
    teacherId = topical["teacherId"].number();
    teacherName = topical["teacherName"].text();
    teacherImageUrl = topical["teacherHead"].text();
    // Must come last, since it works on the fields already set; without it a JSON null in the
    // answer would stay in the record.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoThemeInfo> LumoThemeInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoThemeInfo>(dictionary);
}

/*
 * Reads one tag entry into a record with its id and name; the `classifyList` of a material is read
 * through it as well.
 */
#include "foundations/library/LumoMySpaceUploadFileTagInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// The comma expression registers the class and then gives the constant its value true, so
// registering is a side effect of initialising it.
const bool lumoMySpaceUploadFileTagInfoRegistered = (foundation::registerClasses<LumoMySpaceUploadFileTagInfo>(), true);

} // namespace

LumoMySpaceUploadFileTagInfo::LumoMySpaceUploadFileTagInfo() { (void)lumoMySpaceUploadFileTagInfoRegistered; }

std::shared_ptr<LumoMySpaceUploadFileTagInfo> LumoMySpaceUploadFileTagInfo::initWithDictionary(const foundation::Json& dictionary)
{
    const foundation::JsonReader tag(dictionary);
    auto info = std::make_shared<LumoMySpaceUploadFileTagInfo>();
    info->Id = tag["id"].number();
    info->name = tag["name"].text();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*info);
    return info;
}

/*
 * Turns one ranking entry into a typed record. The counts pass through countText, so the cell can
 * put them into its text without checking for blanks, and the person record is built only when the
 * entry really has one.
 */
#include "library/LumoGrassRootsTopInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoGrassRootsTopInfoRegistered = (foundation::registerClasses<LumoGrassRootsTopInfo>(), true);

// The decimal text of a count; "0" when it is missing or empty.
foundation::Text countText(const foundation::JsonReader& value)
{
    const std::string text = value.stringValue();
    return foundation::Text(text.empty() ? std::string("0") : text);
}

} // namespace

LumoGrassRootsTopInfo::LumoGrassRootsTopInfo() { (void)lumoGrassRootsTopInfoRegistered; }

std::shared_ptr<LumoGrassRootsTopInfo> LumoGrassRootsTopInfo::initWtihDictionary(const foundation::Json& dictionary)
{
    const foundation::JsonReader entry(dictionary);
    auto info = std::make_shared<LumoGrassRootsTopInfo>();
    info->Id = entry["id"].number();
    info->shareCount = countText(entry["shareCount"]);
    info->libraryCount = countText(entry["libraryCount"]);
    info->appraiseCount = countText(entry["appraiseCount"]);
    info->coinCount = countText(entry["coinCount"]);
    // A missing or null user skips the conversion, which is why the cell and the list test creator
    // before using it.
    if (entry["user"].json().is_object())
        info->creator = LumoCreatorInfo::creatorInfoWithDictionary(entry["user"].json());
    // Runs last, when the fields read from the entry are already in place.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*info);
    return info;
}

/*
 * Copies the five texts of a signing answer into a record, which the upload then reads to fill its
 * form; nulls are replaced once all fields are set.
 */
#include "foundations/library/LumoGrassRootsUploadOSSSignatureInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// Made by name (from JSON and by the screens) before any code of this file ran.
const bool lumoGrassRootsUploadOSSSignatureInfoRegistered = (foundation::registerClasses<LumoGrassRootsUploadOSSSignatureInfo>(), true);

} // namespace

LumoGrassRootsUploadOSSSignatureInfo::LumoGrassRootsUploadOSSSignatureInfo() { (void)lumoGrassRootsUploadOSSSignatureInfoRegistered; }

std::shared_ptr<LumoGrassRootsUploadOSSSignatureInfo> LumoGrassRootsUploadOSSSignatureInfo::initDictionary(
    const foundation::Json& dictionary)
{
    const foundation::JsonReader answer(dictionary);
    auto info = std::make_shared<LumoGrassRootsUploadOSSSignatureInfo>();
    // The member and the key are spelt differently; jsonKeys states the same pairing, so the two
    // places have to change together.
    info->assessId = answer["accessId"].text();
    info->policy = answer["policy"].text();
    info->signature = answer["signature"].text();
    info->host = answer["host"].text();
    info->dir = answer["dir"].text();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*info);
    return info;
}

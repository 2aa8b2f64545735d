/*
 * Fills the fields from the decoded JSON answer, then derives the update type from the important
 * number.
 */
#include "shell/LumoCheckVersionInfo.h"

#include "platform/foundation/values/JsonReader.h"

LumoCheckVersionInfo::LumoCheckVersionInfo(const foundation::Json& dictionary)
{
    const foundation::JsonReader answer(dictionary);
    desc = answer["description"].stringValue();
    versionName = answer["versionName"].stringValue();
    version = answer["version"].stringValue();
    downloadUrl = answer["downloadURL"].stringValue();
    important = answer["important"].integerValue();
    hasNewVersion = answer["hasNewVersion"].boolValue();
    // A negative number wraps, -1 to 2^64 - 1, and so equals neither kOptional nor kForced.
    updateType = static_cast<unsigned long long>(important);
}

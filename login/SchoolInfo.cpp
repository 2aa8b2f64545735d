/*
 * Turns an organisation search reply into shared records. A reply of the wrong shape gives an
 * empty list instead of an error.
 */
#include "login/SchoolInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {
// The comma expression runs the registration while this file's statics are initialised and leaves
// true as the value to store.
const bool schoolInfoRegistered = (foundation::registerClasses<SchoolInfo>(), true);
}

SchoolInfo::SchoolInfo(const foundation::Json& dictionary)
{
    const foundation::JsonReader entry(dictionary);
    orgId = entry["orgId"].text();
    orgCode = entry["orgCode"].text();
    orgName = entry["orgName"].text();
    // Has to come after the three reads, since it works on the fields they filled.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<SchoolInfo> SchoolInfo::make(const foundation::Text& orgName, const foundation::Text& orgCode)
{
    auto info = std::make_shared<SchoolInfo>();
    info->orgName = orgName;
    info->orgCode = orgCode;
    return info;
}

std::vector<std::shared_ptr<SchoolInfo>> SchoolInfo::listOfReply(const foundation::Json& reply)
{
    std::vector<std::shared_ptr<SchoolInfo>> schools;
    if (!reply.is_object())
        return schools;
    const auto it = reply.find("list");
    if (it == reply.end() || !it->is_array())
        return schools;
    schools.reserve(it->size());
    // Nothing is filtered or merged: three elements give three records, duplicates included.
    for (const auto& entry : *it)
        schools.push_back(std::make_shared<SchoolInfo>(entry));
    return schools;
}

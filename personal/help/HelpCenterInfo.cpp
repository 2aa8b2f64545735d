/*
 * Turns the help answer's JSON into records: a section builds one article per entry of its list,
 * and each constructor reads its keys before replacing nulls on itself.
 */
#include "personal/help/HelpCenterInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {
// The comma expression drops the call's result, so both classes are registered while this constant
// is initialised.
const bool helpCenterInfoRegistered = (foundation::registerClasses<HelpCenterInfo, HelpCenterSectionInfo>(), true);
}

HelpCenterInfo::HelpCenterInfo(const foundation::Json& dictionary)
{
    const foundation::JsonReader reader(dictionary);
    helpId = reader["id"].number();
    categoryLabel = reader["categoryLabel"].text();
    title = reader["title"].text();
    content = reader["content"].text();
    seqNo = reader["seqNo"].number();
    modDate = reader["modDate"].number();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

HelpCenterSectionInfo::HelpCenterSectionInfo(const foundation::Json& dictionary)
{
    const foundation::JsonReader reader(dictionary);
    title = reader["categoryLabel"].text();
    for (const auto& item : reader["items"].arrayValue())
        helpCenterInfos.push_back(std::make_shared<HelpCenterInfo>(item));
    // Runs last because it works on the fields filled above.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

/*
 * Turns one element of the notice list into a record, reading four keys and then replacing what
 * JSON nulls left in the fields.
 */
#include "training/LumoManageClassNoticeInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// Registration is a side effect of initialising this constant; the comma expression only supplies
// a value to store.
const bool lumoManageClassNoticeInfoRegistered = (foundation::registerClasses<LumoManageClassNoticeInfo>(), true);

} // namespace

LumoManageClassNoticeInfo::LumoManageClassNoticeInfo(const foundation::Json& dictionary)
{
    (void)lumoManageClassNoticeInfoRegistered;
    const foundation::JsonReader notice(dictionary);
    title = notice["title"].text();
    content = notice["content"].text();
    publishTimestamp = notice["publishTime"].number();
    isReaded = notice["state"].boolValue();
    // Has to come last, because it works on the fields filled above.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoManageClassNoticeInfo> LumoManageClassNoticeInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoManageClassNoticeInfo>(dictionary);
}

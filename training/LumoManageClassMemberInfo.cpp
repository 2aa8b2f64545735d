#include "training/LumoManageClassMemberInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoManageClassMemberInfoRegistered = (foundation::registerClasses<LumoManageClassMemberInfo>(), true);

} // namespace

LumoManageClassMemberInfo::LumoManageClassMemberInfo(const foundation::Json& dictionary)
{
    (void)lumoManageClassMemberInfoRegistered;
    const foundation::JsonReader member(dictionary);
    headUrlString = member["imageurl"].text();
    userName = member["name"].text();
    company = member["company"].text();
    userId = member["userid"].number();
    sex = member["sex"].number();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoManageClassMemberInfo> LumoManageClassMemberInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoManageClassMemberInfo>(dictionary);
}

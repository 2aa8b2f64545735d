/*
 * Reads one circle's dictionary field by field in the constructor and clears the nulls from the
 * result in a last step. Both static builders lead to that constructor, so they give the same
 * record for the same dictionary.
 */
#include "foundations/circles/LumoDiscussGroupInfo.h"

#include "foundations/circles/internal/CirclesReading.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// The comma expression runs the registration while this constant is initialised; the constructor's
// void cast counts as its use.
const bool lumoDiscussGroupInfoRegistered = (foundation::registerClasses<LumoDiscussGroupInfo>(), true);

} // namespace

LumoDiscussGroupInfo::LumoDiscussGroupInfo(const foundation::Json& dictionary)
{
    (void)lumoDiscussGroupInfoRegistered;
    const foundation::JsonReader group(dictionary);
    Id = group["id"].number();
    groupId = group["groupId"].number();
    name = group["name"].text();
    desc = group["desc"].text();
    remark = group["remark"].text();
    iconURL = group["iconURL"].text();
    createDate = group["createDate"].number();
    category = circles::recordIfPresent<LumoCategoryInfo>(group["category"]);
    user = circles::recordIfPresent<LumoCreatorInfo>(group["user"]);
    joined = group["joined"].integerValue();
    // The cast wraps a negative reading: -1 becomes 18446744073709551615, which equals none of the
    // status constants.
    status = static_cast<unsigned long long>(group["joinStatus"].integerValue());
    membersCount = group["membersCount"].integerValue();
    subjectsCount = group["subjectsCount"].integerValue();
    groupType = static_cast<unsigned long long>(
        circles::codeValue(group["groupType"], {{"AT00", 0}, {"AD02", 1}, {"FR01", 2}}));
    publishType = static_cast<unsigned long long>(circles::publishTypeValue(group["publishType"]));
    // Has to stay last: a field assigned after it could still hold a JSON null.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoDiscussGroupInfo> LumoDiscussGroupInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoDiscussGroupInfo>(dictionary);
}

std::shared_ptr<LumoDiscussGroupInfo> LumoDiscussGroupInfo::groupInfoWithDictionary(const foundation::Json& dictionary)
{
    return initWithDictionary(dictionary);
}

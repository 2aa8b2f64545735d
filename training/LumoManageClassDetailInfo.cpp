/*
 * Turns one stage item from JSON into typed fields, reducing the type code, the learned state and
 * the compulsory mark to plain values that the list can test without looking at JSON again.
 */
#include "training/LumoManageClassDetailInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoManageClassDetailInfoRegistered = (foundation::registerClasses<LumoManageClassDetailInfo>(), true);

} // namespace

LumoManageClassDetailInfo::LumoManageClassDetailInfo(const foundation::Json& dictionary)
{
    (void)lumoManageClassDetailInfoRegistered;
    const foundation::JsonReader item(dictionary);
    courseItemId = item["id"].number();
    resourceId = item["resourceId"].number();
    title = item["resourceName"].text();
    const long long type = item["resourceType"].integerValue();
    // A negative code becomes 0 here; cast directly to unsigned it would wrap to a huge type
    // number.
    examinationType = type < 0 ? 0 : static_cast<unsigned long>(type);
    typeName = item["resourceTypeName"].text();
    viewCount = item["userCount"].number();
    isLearned = item["state"].integerValue() == kLearnedState;
    // Just the JSON text "Y" counts: true, 1 or "y" leave the item optional.
    isCompulsory = item["isCompulsory"].isText() && item["isCompulsory"].stringValue() == kCompulsoryMark;
    courseId = item["courseId"].number();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoManageClassDetailInfo> LumoManageClassDetailInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoManageClassDetailInfo>(dictionary);
}

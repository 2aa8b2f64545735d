/*
 * Reads one class stage and, through LumoManageClassDetailInfo, the items inside it, so a single
 * call yields the whole branch that the detail list shows.
 */
#include "training/LumoManageClassDetailSectionInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoManageClassDetailSectionInfoRegistered
    = (foundation::registerClasses<LumoManageClassDetailSectionInfo>(), true);

} // namespace

LumoManageClassDetailSectionInfo::LumoManageClassDetailSectionInfo(const foundation::Json& dictionary)
{
    (void)lumoManageClassDetailSectionInfoRegistered;
    const foundation::JsonReader stage(dictionary);
    startTimestamp = stage["startTime"].number();
    endTimestamp = stage["endTime"].number();
    stageName = stage["courseStageName"].text();
    // Taken as sent and not compared with the items read below; it feeds the header text, while
    // the rows follow the list.
    count = stage["courseItemsCount"].integerValue();
    // Elements that are not objects are skipped, so the list holds no null pointers and its users
    // can dereference the entries without a check.
    for (const foundation::Json& item : stage["courseItems"].arrayValue())
        if (item.is_object())
            classDetailInfos.push_back(LumoManageClassDetailInfo::initWithDictionary(item));
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoManageClassDetailSectionInfo> LumoManageClassDetailSectionInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoManageClassDetailSectionInfo>(dictionary);
}

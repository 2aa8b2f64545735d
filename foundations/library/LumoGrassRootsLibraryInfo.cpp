/*
 * Turns the entries of a library list answer into records and gathers them as a screen's rows.
 * fillRows finds the answer's list and hands its entries one by one to initWithDictionary, which
 * reads the fields, derives the time texts and the nested records, and replaces nulls last.
 */
#include "foundations/library/LumoGrassRootsLibraryInfo.h"

#include "ui/data/LumoSandglass.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoGrassRootsLibraryInfoRegistered = (foundation::registerClasses<LumoGrassRootsLibraryInfo>(), true);

} // namespace

LumoGrassRootsLibraryInfo::LumoGrassRootsLibraryInfo() { (void)lumoGrassRootsLibraryInfoRegistered; }

std::shared_ptr<LumoGrassRootsLibraryInfo> LumoGrassRootsLibraryInfo::initWithDictionary(const foundation::Json& dictionary)
{
    const foundation::JsonReader entry(dictionary);
    auto info = std::make_shared<LumoGrassRootsLibraryInfo>();
    info->Id = entry["libraryId"].number();
    info->title = entry["title"].text();
    info->columnName = entry["resTypeName"].text();
    info->imageUrl = entry["smallIcon"].text();
    info->likeCount = entry["appraiseNum"].integerValue();
    info->browseCount = entry["viewNum"].integerValue();
    info->rewardCount = entry["coinNum"].integerValue();
    info->pubTime = entry["pubTime"].number();
    // Worked out once from the timestamp just read, so the text does not move on while the record
    // is kept.
    info->pubTimeSting = LumoSandglass::passedTimeWithTimestamp(foundation::Value(info->pubTime));
    info->createTime = entry["createDate"].number();
    info->createTimeString = LumoSandglass::passedTimeWithTimestamp(foundation::Value(info->createTime));
    // An entry whose creator is missing, null or not an object leaves the pointer null, so readers
    // of creator have to check it.
    if (entry["creator"].json().is_object())
        info->creator = LumoCreatorInfo::creatorInfoWithDictionary(entry["creator"].json());
    info->state = entry["state"].integerValue();
    const foundation::Json& tags = entry["classifyList"].json();
    if (tags.is_array())
        for (const foundation::Json& tag : tags)
            info->classifyList.push_back(LumoMySpaceUploadFileTagInfo::initWithDictionary(tag));
    NSObjectReplaceNullProperty::ReplaceNullProperty(*info);
    return info;
}

const foundation::Json& LumoGrassRootsLibraryInfo::fillRows(
    std::vector<std::shared_ptr<foundation::Object>>& rows, const foundation::Json& answer, bool isLoadMore)
{
    // Rows are dropped before the result is looked at: a first page without a result array ends
    // with an empty list, while a later page then leaves the rows as they were.
    if (!isLoadMore)
        rows.clear();
    const foundation::Json& result = foundation::JsonReader(answer)["result"].json();
    if (result.is_array())
        for (const foundation::Json& entry : result)
            rows.push_back(initWithDictionary(entry));
    return result;
}

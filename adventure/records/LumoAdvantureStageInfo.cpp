/*
 * Builds the tree of stages and levels from nested JSON. Two local functions call each other: one
 * fills a record from an object, the other makes the records of a list, and the depth passed
 * between them ends the recursion. The public constructor and the list function both enter at
 * depth 0.
 */
#include "adventure/records/LumoAdvantureStageInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/Limits.h"
#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoAdvantureStageInfoRegistered = (foundation::registerClasses<LumoAdvantureStageInfo>(), true);

// Deeper lists are left empty: the screens show two levels, and the reading must not recurse
// without end on hostile input.
constexpr int kLumoAdvantureStageInfoMaxDepth = foundation::limits::kMaxNestingDepth;

// Declared ahead because the fill function below calls it and is in turn called by it.
std::vector<std::shared_ptr<LumoAdvantureStageInfo>> lumoAdvantureStageInfosOf(const foundation::Json& list, int depth);

void lumoAdvantureStageInfoFill(LumoAdvantureStageInfo& info, const foundation::Json& dictionary, int depth)
{
    const foundation::JsonReader record(dictionary);
    info.advantureId = record["gameId"].value();
    info.stageId = record["questId"].value();
    info.stageName = record["name"].text();
    info.imageUrl = record["image"].text();
    info.bestScore = record["bestQuestScore"].value();
    info.bestStarNumber = record["bestQuestStarNum"].value();
    info.isPassed = record["questPass"].boolValue();
    // Only the exact text "lock" locks a level; a missing key, another type or other text leaves
    // it open. The type is tested first, so the text is compared only when there is one.
    info.isLocked = record["lockFlag"].isText() && record["lockFlag"].stringValue() == "lock";
    // Each step down adds one to the depth; passing it on unchanged would disable the limit.
    info.subStageInfos = lumoAdvantureStageInfosOf(record["subRoundLs"].arrayValue(), depth + 1);
    NSObjectReplaceNullProperty::ReplaceNullProperty(info);
}

std::vector<std::shared_ptr<LumoAdvantureStageInfo>> lumoAdvantureStageInfosOf(const foundation::Json& list, int depth)
{
    std::vector<std::shared_ptr<LumoAdvantureStageInfo>> infos;
    // The limit itself is still read: were it 2, lists at depths 0, 1 and 2 would be filled and
    // one at depth 3 left empty, its parent record being kept.
    if (!list.is_array() || depth > kLumoAdvantureStageInfoMaxDepth)
        return infos;
    infos.reserve(list.size());
    for (const foundation::Json& element : list) {
        // Made empty and filled with the current depth; going through initWithDictionary instead
        // would restart the count at 0 for each element and the limit would never be reached.
        auto info = std::make_shared<LumoAdvantureStageInfo>();
        lumoAdvantureStageInfoFill(*info, element, depth);
        infos.push_back(std::move(info));
    }
    return infos;
}

} // namespace

LumoAdvantureStageInfo::LumoAdvantureStageInfo(const foundation::Json& dictionary)
{
    (void)lumoAdvantureStageInfoRegistered;
    lumoAdvantureStageInfoFill(*this, dictionary, 0);
}

std::shared_ptr<LumoAdvantureStageInfo> LumoAdvantureStageInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoAdvantureStageInfo>(dictionary);
}

std::vector<std::shared_ptr<LumoAdvantureStageInfo>> LumoAdvantureStageInfo::stageInfosOfList(
    const foundation::Json& list)
{
    return lumoAdvantureStageInfosOf(list, 0);
}

/*
 * Fills a level's summary from the service's dictionary, taking the service's game and quest keys
 * into the record's own field names. The scalar fields are read first, then one course record is
 * made for each element of `courseLs`, and the null replacement runs last, over the filled record.
 */
#include "adventure/records/LumoAdvantureSummaryInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoAdvantureSummaryInfoRegistered = (foundation::registerClasses<LumoAdvantureSummaryInfo>(), true);

} // namespace

LumoAdvantureSummaryInfo::LumoAdvantureSummaryInfo(const foundation::Json& dictionary)
{
    (void)lumoAdvantureSummaryInfoRegistered;
    const foundation::JsonReader record(dictionary);
    advantureId = record["gameId"].number();
    advantureInstanceId = record["gameInstId"].number();
    stageId = record["questId"].text();
    stageName = record["questName"].text();
    isPassed = record["questPass"].boolValue();
    passScore = record["passScore"].number();
    oneStarScore = record["oneStarScore"].number();
    twoStarScore = record["twoStarScore"].number();
    threeStarScore = record["threeStarScore"].number();
    weight = record["weight"].number();
    limitTime = record["limitTime"].number();
    title = record["homePageTitle"].text();
    imageUrl = record["homePageUrl"].text();
    stageIntro = record["questDesc"].text();
    stageTarget = record["questTarget"].text();
    examFlag = record.contains("examFlag");
    const foundation::JsonReader lock = record["lockFlag"];
    // Both tests must hold: a number or a boolean under `lockFlag`, or a text such as "Lock",
    // leaves the level open, as does an absent key.
    isLocked = lock.isText() && lock.stringValue() == kLockedFlag;
    for (const auto& element : record["courseLs"].arrayValue())
        summaryCourseInfos.push_back(LumoAdvantureSummaryCourseInfo::initWithDictionary(element));
    // Has to stay after the reads above, because it works on the values they have put into the
    // fields.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoAdvantureSummaryInfo> LumoAdvantureSummaryInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoAdvantureSummaryInfo>(dictionary);
}

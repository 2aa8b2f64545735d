/*
 * Reads one sign-in of the statistics answer into a record. Each time is kept twice, as the number
 * received and as finished text, so the row that shows it needs no date work.
 */
#include "training/LumoManageClassSignStatisticsInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"
#include "ui/data/LumoSandglass.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoManageClassSignStatisticsInfoRegistered =
    (foundation::registerClasses<LumoManageClassSignStatisticsInfo>(), true);

} // namespace

LumoManageClassSignStatisticsInfo::LumoManageClassSignStatisticsInfo(const foundation::Json& dictionary)
{
    (void)lumoManageClassSignStatisticsInfoRegistered;
    const foundation::JsonReader record(dictionary);
    id = record["id"].number();
    name = record["name"].text();
    beginTimestamp = record["beginTime"].number();
    // Formatted from the JSON value itself, not from beginTimestamp, so the text does not wait for
    // the null replacement below.
    beginTimeString = LumoSandglass::dataWithTimestamp(record["beginTime"].value(), kTimeFormat);
    endTimestamp = record["endTime"].number();
    endTimeString = LumoSandglass::dataWithTimestamp(record["endTime"].value(), kTimeFormat);
    // The counts are plain integers with no absent state, so the cell can calculate with them
    // directly.
    signCount = record["signCount"].integerValue();
    unsignCount = record["unSignCount"].integerValue();
    lateCount = record["lateCount"].integerValue();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoManageClassSignStatisticsInfo> LumoManageClassSignStatisticsInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoManageClassSignStatisticsInfo>(dictionary);
}

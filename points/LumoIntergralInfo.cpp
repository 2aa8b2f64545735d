/*
 * Reads the summary's fields from one JSON object and turns each accounting item into its own
 * record.
 */
#include "points/LumoIntergralInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

LumoIntergralInfo::LumoIntergralInfo(const foundation::Json& dictionary)
{
    const foundation::JsonReader info(dictionary);
    level = info["level"].integerValue();
    curRankName = info["curRankName"].text();
    nextRankName = info["nextRankName"].text();
    curScore = info["curScore"].floatValue();
    nextScore = info["nextScore"].floatValue();
    // Testing for the key keeps "no list sent" apart from an empty list.
    if (info.contains("accountingItems")) {
        Records records;
        for (const foundation::Json& item : info["accountingItems"].arrayValue())
            records.push_back(std::make_shared<LumoIntergralAccountingItemInfo>(item));
        intergralAccountingItemInfos = std::move(records);
    }
    // Comes last because the reads above can leave null texts behind.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

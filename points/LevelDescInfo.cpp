/*
 * Builds a level record by copying four values out of one JSON object.
 */
#include "points/LevelDescInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

LevelDescInfo::LevelDescInfo(const foundation::Json& dictionary)
{
    const foundation::JsonReader entry(dictionary);
    level = entry["level"].number();
    levelName = entry["title"].text();
    levelMinScore = entry["minScore"].number();
    levelMaxScore = entry["maxScore"].number();
    // Comes last, because it works on fields that are already filled.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

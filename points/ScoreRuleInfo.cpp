/*
 * Reads a rule's two texts from its JSON element, with the null replacement last so that it covers
 * both.
 */
#include "points/ScoreRuleInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

ScoreRuleInfo::ScoreRuleInfo(const foundation::Json& dictionary)
{
    const foundation::JsonReader rule(dictionary);
    operation = rule["title"].text();
    desc = rule["content"].text();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

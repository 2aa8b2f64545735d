/*
 * Turns one JSON point record into typed fields plus a ready-made date text.
 */
#include "points/LumoIntergralAccountingItemInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"
#include "ui/data/LumoSandglass.h"

#include "platform/foundation/values/JsonReader.h"

LumoIntergralAccountingItemInfo::LumoIntergralAccountingItemInfo(const foundation::Json& dictionary)
{
    const foundation::JsonReader item(dictionary);
    eventNameString = item["eventName"].text();
    eventDescString = item["eventDesc"].text();
    lastestEventTimestamp = item["lastestEventDate"].number();
    // Uses the timestamp read just above, so the two lines must keep their order.
    lastestEventTimeString = LumoSandglass::dataWithTimestamp(foundation::Value(lastestEventTimestamp), kTimeFormat);
    // Held as a plain float, so it has no null state to replace.
    eventScore = item["eventScore"].floatValue();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

/*
 * Fills an activity record from one JSON object, on top of what the ExamInfo constructor has done
 * with the same dictionary. Numbers and texts are copied under their keys, while the display times
 * and the finished flag are derived.
 */
#include "foundations/exam/records/ExamActivityInfo.h"

#include "ui/data/LumoSandglass.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool examActivityInfoRegistered = (foundation::registerClasses<ExamActivityInfo>(), true);

} // namespace

// The record declares no field of its own, so there is nothing for the null replacement: JSON
// nulls stay in the inherited fields.
ExamActivityInfo::ExamActivityInfo(const foundation::Json& dictionary)
    : ExamInfo(dictionary, SubclassFill{})
{
    (void)examActivityInfoRegistered;
    // The base constructor has already run, so the assignments below replace whatever it set in
    // the same fields.
    const foundation::JsonReader activity(dictionary);
    id = activity["id"].value();
    paperId = activity["paperId"].value();
    name = activity["name"].text();
    desc = activity["description"].text();
    totalTime = activity["totalTime"].value();
    beginTimeLimit = activity["beginTimeLimit"].value();
    submitTimeLimit = activity["submitTimeLimit"].value();
    location = activity["location"].text();
    publishTime = activity["publishTime"].value();
    totalScore = activity["totalScore"].value();
    passScore = activity["passScore"].value();
    finishedUserCount = activity["finishedUserCount"].value();
    userJoinedCount = activity["userJoinedCount"].value();
    beginTimestamp = activity["beginTime"].value();
    endTimestamp = activity["endTime"].value();
    // Both strings are made from the timestamp fields, which must therefore be assigned first.
    beginTimeString = LumoSandglass::dataWithTimestamp(beginTimestamp);
    endTimeString = LumoSandglass::dataWithTimestamp(endTimestamp);
    // Only state 2 counts as finished; the state itself is not kept here.
    isFinished = activity["state"].integerValue() == 2;
    analFlag = static_cast<long>(activity["analFlag"].integerValue());
    analSymbol = static_cast<long>(activity["analSymbol"].integerValue());
    analScore = static_cast<long>(activity["analScore"].integerValue());
}

/*
 * Reads the result of one attempt from service JSON and derives display texts for its start and
 * submission times. Scores, times and the publishing fields stay generic values instead of plain
 * numbers, so a field that was not sent can be told from a zero.
 */
#include "foundations/exam/records/ExamResultInfo.h"

#include "ui/data/LumoSandglass.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool examResultInfoRegistered = (foundation::registerClasses<ExamResultInfo>(), true);

} // namespace

ExamResultInfo::ExamResultInfo(const foundation::Json& dictionary)
{
    (void)examResultInfoRegistered;
    const foundation::JsonReader result(dictionary);
    id = result["id"].value();
    examId = result["examId"].value();
    paperId = result["paperId"].value();
    userId = result["userId"].value();
    passScore = result["passScore"].value();
    score = result["score"].value();
    usedTime = result["usedTime"].value();
    state = result["state"].value();
    currentState = result["currentState"].text();
    orgId = result["orgId"].value();
    finishedUserCount = result["finishedUserCount"].value();
    isPassed = result["passed"].boolValue();
    startTimestamp = result["startTime"].value();
    submitTimestamp = result["submitTime"].value();
    // Both texts are made from the timestamps read just above and before nulls are replaced, so a
    // timestamp sent as null reaches the formatter as null, not as a replacement value.
    startTimestring = LumoSandglass::dataWithTimestamp(startTimestamp);
    submitTimestring = LumoSandglass::dataWithTimestamp(submitTimestamp);
    analFlag = result["analFlag"].value();
    analScore = result["analScore"].value();
    // Kept as a value, where ExamInfo holds a long: an unset symbol and a sent 0 have different
    // meanings.
    analSymbol = result["analSymbol"].value();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<ExamResultInfo> ExamResultInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<ExamResultInfo>(dictionary);
}

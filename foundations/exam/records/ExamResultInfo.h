#pragma once

// The user's result of one attempt: score, time used, pass state, times, and the rules that
// decide whether the result and its analysis are published. Built from a result list of the
// service, or by the answering screen after a submission (then with only the fields it knows).
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>

class ExamResultInfo : public foundation::Object {
    LUMO_OBJECT(ExamResultInfo)
public:
    foundation::Value id;
    foundation::Value examId;
    foundation::Value paperId;
    foundation::Value userId;
    foundation::Value passScore;
    foundation::Value score;
    // Seconds.
    foundation::Value usedTime;
    foundation::Value state;
    foundation::Text currentState;
    foundation::Value orgId;
    foundation::Value finishedUserCount;
    // From `passed`: true or a non-zero number.
    bool isPassed = false;
    // From `startTime` and `submitTime`, milliseconds since 1970.
    foundation::Value startTimestamp;
    foundation::Value submitTimestamp;
    // "MM月dd日HH:mm:ss" of the two timestamps.
    foundation::Text startTimestring;
    foundation::Text submitTimestring;
    // 2: the result is published.
    foundation::Value analFlag;
    foundation::Value analScore;
    // 1: the analysis opens at a score of at least `analScore`; 2: at most; unset: always; any
    // other value: never.
    foundation::Value analSymbol;

    ExamResultInfo() = default;
    explicit ExamResultInfo(const foundation::Json& dictionary);
    static std::shared_ptr<ExamResultInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(ExamResultInfo, (foundation::Object),
    (id, examId, paperId, userId, passScore, score, usedTime, state, currentState, orgId, finishedUserCount, isPassed,
        startTimestamp, submitTimestamp, startTimestring, submitTimestring, analFlag, analScore, analSymbol))

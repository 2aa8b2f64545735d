#pragma once

// A paper of the older format, the row of the practice and survey lists and of the survey and
// vote details, with its questions in the older question format.
#include "foundations/exam/records/QuestionInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <string>
#include <vector>

class Exam : public foundation::Object {
    LUMO_OBJECT(Exam)
public:
    // From `id`.
    foundation::Value examID;
    // From `name`.
    foundation::Text topic;
    // From `highestScore`: the best score.
    foundation::Value score;
    foundation::Value doneRetry;
    foundation::Value maxRetry;
    // "M月d日HH:mm" in the device's zone; set only when the key is present and readable.
    foundation::Text startTime;
    foundation::Text endTime;
    // 1 exam, 2 practice, 3 survey.
    foundation::Value examType;
    // 1: recommended.
    foundation::Value flag;
    foundation::Value scoreline;
    foundation::Value fullScore;
    foundation::Value maxMinutes;
    foundation::Value usersFinished;
    foundation::Text abouts;
    foundation::Text lastMessage;
    foundation::Value lastScore;
    // "%2d 分 %2d 秒".
    foundation::Text lastSeconds;
    foundation::Value examState;
    foundation::Value doneSeconds;
    foundation::Value timerSeconds;
    foundation::Value strictResult;
    foundation::Value strictSubmit;
    std::vector<std::shared_ptr<QuestionInfo>> questions;

    // Fills the record from one list element.
    void parseDataFromDictionary(const foundation::Json& dictionary);
    // Fills the message, last score, attempts and best score from a result answer.
    void parseResultDataFromDictionary(const foundation::Json& dictionary);
    // Replaces the questions by those under `questions`.
    void parseAnalysisDataFromDictionary(const foundation::Json& dictionary);

    // Seconds since 1970 as "M月d日HH:mm" in the device's zone.
    static std::string ConversionTimeWithTimestamp(const foundation::Value& seconds);
};
BOOST_DESCRIBE_STRUCT(Exam, (foundation::Object),
    (examID, topic, score, doneRetry, maxRetry, startTime, endTime, examType, flag, scoreline, fullScore, maxMinutes,
        usersFinished, abouts, lastMessage, lastScore, lastSeconds, examState, doneSeconds, timerSeconds, strictResult,
        strictSubmit, questions))

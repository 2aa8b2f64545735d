#pragma once

// One paper as offered to the user: an exam, a practice set, a survey, a vote or an assessment.
// The base initialiser reads only the paper type and the option order; the two subclasses read
// the keys of their own answer formats. Values are kept as sent (a JSON null apart from an
// absent key); the null replacement covers only the fields a class declares itself, so an
// activity record keeps a null `id` for its openers to refuse.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <string>

class ExamPracticeInfo;
class ExamActivityInfo;

class ExamInfo : public foundation::Object {
    LUMO_OBJECT(ExamInfo)
public:
    // Paper types.
    static constexpr unsigned long kExam = 1;
    static constexpr unsigned long kPractice = 2;
    static constexpr unsigned long kSurvey = 3;
    static constexpr unsigned long kVote = 4;
    static constexpr unsigned long kAssessment = 5;
    // `orderType` of a paper whose options are shown in random order.
    static constexpr unsigned long kRandomOrder = 2;
    // `analFlag` of a paper whose results are published.
    static constexpr long kResultsPublished = 2;

    foundation::Value id;
    unsigned long type = 0;
    foundation::Text typeName;
    foundation::Value paperId;
    foundation::Text name;
    foundation::Text desc;
    foundation::Text descImg;
    // Seconds.
    foundation::Value totalTime;
    foundation::Value beginTimeLimit;
    foundation::Value submitTimeLimit;
    foundation::Text location;
    foundation::Value publishTime;
    foundation::Value totalScore;
    foundation::Value passScore;
    foundation::Value finishedUserCount;
    foundation::Value userJoinedCount;
    // Milliseconds since 1970.
    foundation::Value beginTimestamp;
    foundation::Value endTimestamp;
    foundation::Text beginTimeString;
    foundation::Text endTimeString;
    bool isFinished = false;
    long analFlag = 0;
    // 1: the analysis opens at a score of at least `analScore`; 2: at most `analScore`.
    long analSymbol = 0;
    long analScore = 0;
    unsigned long orderType = 0;

    ExamInfo() = default;
    explicit ExamInfo(const foundation::Json& dictionary);
    static std::shared_ptr<ExamInfo> initWithDictionary(const foundation::Json& dictionary);
    static std::shared_ptr<ExamPracticeInfo> practiceExamInfoWithDictionary(const foundation::Json& dictionary);
    static std::shared_ptr<ExamActivityInfo> activityExamInfoWithDictionary(const foundation::Json& dictionary);

    // The name of a paper type ("考试", "练习", "调研", "投票", "测评"); "" for any other.
    static std::string typeNameOf(unsigned long type);

protected:
    struct SubclassFill {};
    // The base keys only, for a subclass that runs its own null replacement.
    ExamInfo(const foundation::Json& dictionary, SubclassFill);

private:
    void readBaseKeys(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(ExamInfo, (foundation::Object),
    (id, type, typeName, paperId, name, desc, descImg, totalTime, beginTimeLimit, submitTimeLimit, location,
        publishTime, totalScore, passScore, finishedUserCount, userJoinedCount, beginTimestamp, endTimestamp,
        beginTimeString, endTimeString, isFinished, analFlag, analSymbol, analScore, orderType))

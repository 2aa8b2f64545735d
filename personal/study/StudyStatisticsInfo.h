#pragma once

// The signed-in user's study statistics as the statistics page shows them: the summary (name,
// avatar, level, the share of colleagues beaten, days and minutes of study) and the counts of
// courses, levels and topics, with the address of the shared statistics page.
//
// Fields keep the server's values; a missing key leaves its field absent, a JSON null becomes ""
// or 0. A value that is not a dictionary gives a record with every field absent.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <string>
#include <vector>

class StudyStatisticsInfo : public foundation::Object {
    LUMO_OBJECT(StudyStatisticsInfo)
public:
    foundation::Number userId;
    foundation::Text nickname;
    foundation::Text realName;
    foundation::Text avatarURL;
    foundation::Number level;
    foundation::Text betaingPercent;
    foundation::Number daysOnCount;
    foundation::Number minutesOnCount;
    foundation::Number courseOnCount;
    foundation::Number courseCommentOnCount;
    foundation::Number courseAwasomedOnCount;
    foundation::Number taskOnCount;
    foundation::Number requiredCourseOnCount;
    foundation::Number examOnCount;
    foundation::Number surveyOnCount;
    foundation::Number subjectOnCount;
    foundation::Number subjectCommentOnCount;
    foundation::Number subjectAwasomedOnCount;
    foundation::Number questOnCount;
    foundation::Number questStarOnCount;
    foundation::Number questScoreOnCount;
    foundation::Text shareUrl;
    // 1 male, 2 female: chooses the placeholder avatar.
    foundation::Number gender;

    static std::vector<foundation::JsonKey> jsonKeys()
    {
        return {{"nickname", "userNickName"}, {"realName", "userRealName"}, {"betaingPercent", "beatingPercent"}};
    }

    StudyStatisticsInfo() = default;
    // initWithDictionary:
    explicit StudyStatisticsInfo(const foundation::Json& dictionary);

    // The text form of a count, "0" when it is absent.
    static std::string countText(const foundation::Number& count);
};
BOOST_DESCRIBE_STRUCT(StudyStatisticsInfo, (foundation::Object),
    (userId, nickname, realName, avatarURL, level, betaingPercent, daysOnCount, minutesOnCount, courseOnCount,
        courseCommentOnCount, courseAwasomedOnCount, taskOnCount, requiredCourseOnCount, examOnCount, surveyOnCount,
        subjectOnCount, subjectCommentOnCount, subjectAwasomedOnCount, questOnCount, questStarOnCount,
        questScoreOnCount, shareUrl, gender))

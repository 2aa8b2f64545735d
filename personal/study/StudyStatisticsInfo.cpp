/*
 * Turns the server's dictionary into a typed record, one key per field, and gives the text form of
 * counts for the cards. The constructor reads each field through a JsonReader, then lets
 * ReplaceNullProperty go over the finished record. Absence is kept in the fields and becomes "0"
 * only when countText is asked for the text.
 */
#include "personal/study/StudyStatisticsInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// The comma expression runs the registration while static objects are initialised and yields true.
// The constructor names the constant so that it counts as used.
const bool studyStatisticsInfoRegistered = (foundation::registerClasses<StudyStatisticsInfo>(), true);

} // namespace

StudyStatisticsInfo::StudyStatisticsInfo(const foundation::Json& dictionary)
{
    (void)studyStatisticsInfoRegistered;
    const foundation::JsonReader entry(dictionary);
    userId = entry["userId"].number();
    // This key, like those of realName and betaingPercent, differs from the field's name.
    // jsonKeys() in the header holds the same three pairs, so change both together.
    nickname = entry["userNickName"].text();
    realName = entry["userRealName"].text();
    avatarURL = entry["avatarURL"].text();
    level = entry["level"].number();
    betaingPercent = entry["beatingPercent"].text();
    daysOnCount = entry["daysOnCount"].number();
    minutesOnCount = entry["minutesOnCount"].number();
    courseOnCount = entry["courseOnCount"].number();
    courseCommentOnCount = entry["courseCommentOnCount"].number();
    courseAwasomedOnCount = entry["courseAwasomedOnCount"].number();
    taskOnCount = entry["taskOnCount"].number();
    requiredCourseOnCount = entry["requiredCourseOnCount"].number();
    examOnCount = entry["examOnCount"].number();
    surveyOnCount = entry["surveyOnCount"].number();
    subjectOnCount = entry["subjectOnCount"].number();
    subjectCommentOnCount = entry["subjectCommentOnCount"].number();
    subjectAwasomedOnCount = entry["subjectAwasomedOnCount"].number();
    questOnCount = entry["questOnCount"].number();
    questStarOnCount = entry["questStarOnCount"].number();
    questScoreOnCount = entry["questScoreOnCount"].number();
    shareUrl = entry["shareUrl"].text();
    gender = entry["gender"].number();
    // Must stay last: it works on the fields as they stand, so one read after it would miss the
    // replacement of nulls.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::string StudyStatisticsInfo::countText(const foundation::Number& count)
{
    // Tests for presence, not for zero: an absent count gives "0", a present 7 gives "7".
    return count.hasValue() ? count.stringValue() : "0";
}

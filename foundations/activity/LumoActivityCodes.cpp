/*
 * Turns the numbers and text codes of activities into decisions, without keeping any state. Text
 * is first converted to its table index, and the choices are made on that index.
 */
#include "foundations/activity/LumoActivityCodes.h"

#include "api/LumoSharedRequestForActivity.h"
#include "app/common/LumoCommonMethod.h"

long LumoActivityCodes::kindOfType(std::string_view type) { return LumoCommonMethod::StringTransformInteger(type); }

std::string LumoActivityCodes::typeOfKind(long kind) { return LumoCommonMethod::IntegerTransformString(kind); }

LumoActivityCodes::Opening LumoActivityCodes::openingOfType(std::string_view type)
{
    // "DY" becomes 2 and opens the survey branch. Kinds such as "CP" or "CJ", and text outside the
    // table, fall to the default.
    switch (kindOfType(type)) {
    case kKindExam:
    case kKindPractice:
        return Opening::ExamOrResult;
    case kKindSurvey:
    case kKindVote:
        return Opening::ExamOrSurveyResult;
    case kKindCourse:
        return Opening::CourseDetails;
    case kKindLink:
        return Opening::WebPage;
    default:
        return Opening::Nothing;
    }
}

std::string LumoActivityCodes::enterObjTypeCode(long long enterObjType)
{
    return LumoSharedRequestForActivity::enterObjTypeCode(enterObjType);
}

std::optional<std::string> LumoActivityCodes::stageRefusal(long long stage)
{
    if (stage == kStageRunning)
        return std::nullopt;
    // Only 1 counts as not started, so 0 and 3 both give the ended message.
    return stage == kStageNotStarted ? kNotStartedMessage : kEndedMessage;
}

bool LumoActivityCodes::isBannerTarget(std::uint32_t targetType)
{
    return targetType >= kBannerWebPage && targetType <= kBannerLevelGame;
}

/*
 * Maps clock-in answers from JSON to records and picks the sign-in definition open at a given time
 * of day. Control runs from fromAnswer, which fills the result list, to getSignInDefineVo, which
 * walks that list and has each visited definition judge itself through checkOnDefine. The verdict
 * stays in the definition's isCanSignIn, so it holds only for the time last checked.
 */
#include "workbench/signin/LumoWorkbenchSignInJSONModel.h"

#include "ui/data/NSDateTimestamp.h"

#include "platform/foundation/time/Date.h"
#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/Value.h"

#include <utility>

namespace {

// The comma expression runs the registration during static initialisation, then yields true for
// the flag.
const bool lumoWorkbenchSignInRegistered = (foundation::registerClasses<TaskSignDefineVo,
                                                LumoWorkbenchSignInTimeJSONModel, LumoWorkbenchSignInJSONModel>(),
    true);

// Hour and minute of "HH:mm": the integer values of the text before the first and after the
// last colon (a text without leading digits counts 0).
std::pair<long long, long long> signWindowHourAndMinute(const std::string& text)
{
    const auto first = text.find(':');
    const auto last = text.rfind(':');
    const std::string hour = first == std::string::npos ? text : text.substr(0, first);
    // Without a colon the whole text serves as both parts, so "9" gives {9, 9}.
    const std::string minute = last == std::string::npos ? text : text.substr(last + 1);
    return {foundation::Value(foundation::Text(hour)).integerValue(),
        foundation::Value(foundation::Text(minute)).integerValue()};
}

std::string signWindowNow() { return NSDateTimestamp::stringHHnn(foundation::Date::now()); }

} // namespace

TaskSignDefineVo::TaskSignDefineVo() { (void)lumoWorkbenchSignInRegistered; }

void TaskSignDefineVo::checkOnDefine(const std::string& now)
{
    if (allowStartTime.isNothing() || allowEndTime.isNothing()) {
        isCanSignIn = false;
        return;
    }
    // Hours first, minutes only where the hours are equal: lexicographic order of the pairs.
    const auto start = signWindowHourAndMinute(allowStartTime);
    const auto end = signWindowHourAndMinute(allowEndTime);
    const auto at = signWindowHourAndMinute(now);
    // With a window of 08:30 to 09:15, 09:05 passes: {8, 30} <= {9, 5} is settled by the hours,
    // {9, 5} <= {9, 15} by the minutes. 09:16 fails the second test.
    isCanSignIn = start <= at && at <= end;
}

void TaskSignDefineVo::checkOnDefine() { checkOnDefine(signWindowNow()); }

LumoWorkbenchSignInTimeJSONModel::LumoWorkbenchSignInTimeJSONModel() { (void)lumoWorkbenchSignInRegistered; }

std::shared_ptr<LumoWorkbenchSignInTimeJSONModel> LumoWorkbenchSignInTimeJSONModel::fromAnswer(
    const foundation::Json& answer)
{
    return foundation::JsonModel::fromJson<LumoWorkbenchSignInTimeJSONModel>(answer);
}

std::shared_ptr<TaskSignDefineVo> LumoWorkbenchSignInTimeJSONModel::getSignInDefineVo(const std::string& now)
{
    for (const auto& define : result) {
        if (!define)
            continue;
        // Where windows overlap, list order decides. Definitions behind the match are not visited
        // and keep their earlier isCanSignIn.
        define->checkOnDefine(now);
        if (define->isCanSignIn.boolValue())
            return define;
    }
    return nullptr;
}

std::shared_ptr<TaskSignDefineVo> LumoWorkbenchSignInTimeJSONModel::getSignInDefineVo()
{
    // The clock is read once, so the whole walk compares against the same minute.
    return getSignInDefineVo(signWindowNow());
}

LumoWorkbenchSignInJSONModel::LumoWorkbenchSignInJSONModel() { (void)lumoWorkbenchSignInRegistered; }

std::shared_ptr<LumoWorkbenchSignInJSONModel> LumoWorkbenchSignInJSONModel::fromAnswer(const foundation::Json& answer)
{
    return foundation::JsonModel::fromJson<LumoWorkbenchSignInJSONModel>(answer);
}

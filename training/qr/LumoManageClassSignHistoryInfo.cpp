/*
 * Turns one JSON element into a history record: the raw times are read first, then their display
 * texts, the signed state and the lateness. Lateness is worked out from 64-bit readings of the
 * same keys, and null fields are replaced at the very end.
 */
#include "training/qr/LumoManageClassSignHistoryInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"
#include "ui/data/LumoSandglass.h"

#include "platform/foundation/values/JsonReader.h"

#include <limits>

namespace {

const bool lumoManageClassSignHistoryInfoRegistered
    = (foundation::registerClasses<LumoManageClassSignHistoryInfo>(), true);

// An absent time is turned into 0 before formatting, so the formatter is given a number in every
// case.
std::string timeText(const foundation::Number& timestamp)
{
    return LumoSandglass::dataWithTimestamp(
        foundation::Value(timestamp.isNothing() ? foundation::Number(0) : timestamp),
        LumoManageClassSignHistoryInfo::kTimeFormat);
}

} // namespace

LumoManageClassSignHistoryInfo::LumoManageClassSignHistoryInfo(const foundation::Json& dictionary)
{
    (void)lumoManageClassSignHistoryInfoRegistered;
    const foundation::JsonReader row(dictionary);
    courseName = row["signDefineName"].text();
    startTimestamp = row["startTime"].number();
    signTimestamp = row["signTime"].number();
    endTimestamp = row["endTime"].number();
    startTimeString = timeText(startTimestamp);
    signTimeString = timeText(signTimestamp);
    endTimeString = timeText(endTimestamp);
    isSigned = row["state"].integerValue() == 1;
    const std::int64_t sign = row["signTime"].longLongValue();
    const std::int64_t end = row["endTime"].longLongValue();
    // Signing in exactly at the end is not late, so the text stays empty.
    if (sign > end) {
        std::int64_t lateness = 0;
        // Far-apart times saturate rather than wrap round.
        if (__builtin_sub_overflow(sign, end, &lateness))
            lateness = std::numeric_limits<std::int64_t>::max();
        lateTimeString = formatLateTimeString(lateness);
    }
    // This runs last because it works on the fields filled above.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoManageClassSignHistoryInfo> LumoManageClassSignHistoryInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoManageClassSignHistoryInfo>(dictionary);
}

std::string LumoManageClassSignHistoryInfo::formatLateTimeString(std::int64_t lateness)
{
    // Units are tried from the largest down and the division drops the remainder: 5400000 ms is
    // below a day, and 5400000 / 3600000 gives 1, so the text is "迟到1时".
    if (lateness >= kDayMs)
        return "迟到" + std::to_string(lateness / kDayMs) + "天";
    if (lateness >= kHourMs)
        return "迟到" + std::to_string(lateness / kHourMs) + "时";
    if (lateness >= kMinuteMs)
        return "迟到" + std::to_string(lateness / kMinuteMs) + "分";
    if (lateness >= kSecondMs)
        return "迟到" + std::to_string(lateness / kSecondMs) + "秒";
    return "迟到1秒";
}

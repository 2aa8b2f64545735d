// Lottery answers as the network core reads them: the login award and an object's award, the
// award group, the draw, the confirmation (a JSON POST) and the draw history, each into the
// records the lottery makes of them.
//
// Holds: no field of an award group holds a JSON null and it keeps one award per element of its
// list; the time of a draw (a history record) since 1992 shows as "yyyy-MM-dd HH:mm" in China's
// time with the calendar year (never the week's year).
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "foundations/points/LumoLotteryGroupInfo.h"

#include "foundations/activity/LumoActivityManagerItemInfo.h"

#include "platform/foundation/values/JsonReader.h"

#include <cstdio>
#include <string>

namespace {

// 1992-01-01 00:00 in China: since then China's time is UTC+8 all year.
constexpr long long kFixedOffsetSince = 694195200000LL;
// 9999-12-31 23:59:59 UTC, the last time with a four-digit year.
constexpr long long kLastFourDigitYear = 253402300799999LL;

// The civil date of a day count since 1970-01-01 (proleptic Gregorian).
void civilFromDays(long long days, long long& year, unsigned& month, unsigned& day)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

// "yyyy-MM-dd HH:mm" of a millisecond time in China's time, worked out without the formatter.
std::string lotteryDrawTimeText(long long milliseconds)
{
    const long long seconds = milliseconds / 1000 + 8 * 3600;
    long long year = 0;
    unsigned month = 0;
    unsigned day = 0;
    civilFromDays(seconds / 86400, year, month, day);
    const long long ofDay = seconds % 86400;
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02lld:%02lld", year, month, day, ofDay / 3600, ofDay / 60 % 60);
    return text;
}

void readAward(const foundation::Json& element)
{
    const LumoActivityManagerItemInfo award(element);
    FUZZ_CHECK(!award.dateTime.isNothing());
    const long long time = award.dateTimeNumber.integerValue();
    if (award.dateTimeNumber.hasValue() && time >= kFixedOffsetSince && time <= kLastFourDigitYear)
        FUZZ_CHECK(award.dateTime.str() == lotteryDrawTimeText(time));
}

void readGroup(const foundation::Json& result)
{
    const auto group = LumoLotteryGroupInfo::initWithDictionary(result);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*group));
    const auto& list = foundation::JsonReader(result)["awardList"].arrayValue();
    FUZZ_CHECK(group->awardListInfos.size() == list.size());
    for (const auto& award : group->awardListInfos)
        FUZZ_CHECK(award != nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The confirmation is a JSON POST.
    if (const auto confirmation = fuzzsupport::acceptedAnswer(
            data, size, LumoAnswerEnvelope::Method::Post, fuzzsupport::Labelled::AsJson))
        (void)foundation::JsonReader(*confirmation)["result"].boolValue();

    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    const foundation::JsonReader result = foundation::JsonReader(*accepted)["result"];
    // The awards, the group and the draw take `result` itself; the history a list of records.
    readAward(result.json());
    readGroup(result.json());
    for (const auto& element : result.arrayValue())
        readAward(element);
    return 0;
}

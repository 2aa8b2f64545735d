// Points answers as the network core reads them: every element of a list `result` (or a
// dictionary `result` itself) becomes a ranking record, a department, a points summary with its
// records, a rule, a reward and a level; a record's points are also written as its row writes them.
// The whole answer is also read as a coin reward's answer and its new total.
//
// Holds: no field of a record holds a JSON null; a summary's records are there without holes
// whenever the answer names them; a row's points start with one sign; a reward's new total is a
// whole number.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "foundations/comment/LumoCionNumsViewController.h"
#include "points/LevelDescInfo.h"
#include "points/LumoDepartmentHierarchyInfo.h"
#include "points/LumoIntergralAccountingItemInfo.h"
#include "points/LumoIntergralCell.h"
#include "points/LumoIntergralInfo.h"
#include "points/RankInfo.h"
#include "points/ScoreRewardInfo.h"
#include "points/ScoreRuleInfo.h"

#include "platform/foundation/values/JsonReader.h"

#include <string>

namespace {

void readElement(const foundation::Json& element)
{
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(RankInfo(element)));
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(LumoDepartmentHierarchyInfo(element)));
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(ScoreRuleInfo(element)));
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(ScoreRewardInfo(element)));
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(LevelDescInfo(element)));
    const LumoIntergralAccountingItemInfo record(element);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(record));
    const std::string points = LumoIntergralCell::scoreText(record.eventScore);
    FUZZ_CHECK(!points.empty() && (points[0] == '+' || points[0] == '-'));
    FUZZ_CHECK(points.find("+-") == std::string::npos && points.find("--") == std::string::npos);

    const LumoIntergralInfo summary(element);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(summary));
    if (summary.intergralAccountingItemInfos)
        for (const auto& item : *summary.intergralAccountingItemInfos)
            FUZZ_CHECK(item != nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    fuzzsupport::forEachResult(*accepted, readElement);
    (void)LumoRewardOffer::outcomeOf(*accepted);
    const auto offered = foundation::JsonReader(*accepted)["result"]["offeredCoinNums"].text();
    const std::string total = LumoRewardOffer::newTotal(offered, 2);
    FUZZ_CHECK(!total.empty() && total.find('.') == std::string::npos);
    return 0;
}

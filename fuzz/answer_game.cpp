// Level-game answers as the network core reads them: list rows into game records, a game with
// its stages and levels into the game-details record, and a level summary into the summary
// record with the sections its page shows.
//
// Holds: every record holds no JSON null in its own fields; a summary is locked only for the
// text "lock", has one course record per element of a `courseLs` list (none otherwise), and
// its sections are those of its non-empty description, target and courses, in that order.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "adventure/records/LumoAdvantureDetailsInfo.h"
#include "adventure/records/LumoAdvantureInfo.h"
#include "adventure/records/LumoAdvantureStageInfo.h"
#include "adventure/records/LumoAdvantureSummaryInfo.h"
#include "adventure/summary/LumoAdvantureSummaryViewController.h"

#include "platform/foundation/values/JsonReader.h"

#include <cstddef>
#include <vector>

namespace {

// Stages and their levels, level by level; the depth the JSON reader allowed is the limit.
void checkStages(const std::vector<std::shared_ptr<LumoAdvantureStageInfo>>& stages)
{
    for (const auto& stage : stages) {
        FUZZ_CHECK(stage != nullptr);
        FUZZ_CHECK(fuzzsupport::holdsNoNulls(*stage));
        checkStages(stage->subStageInfos);
    }
}

void readGameRow(const foundation::Json& element)
{
    const auto game = LumoAdvantureInfo::initWithDictionary(element);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*game));
}

void readGameDetails(const foundation::Json& result)
{
    const auto details = LumoAdvantureDetailsInfo::initWithDictionary(result);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*details));
    checkStages(details->stageInfos);
}

void readSummary(const foundation::Json& result)
{
    const foundation::JsonReader record(result);
    const auto summary = LumoAdvantureSummaryInfo::initWithDictionary(result);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*summary));
    FUZZ_CHECK(summary->isLocked == (record["lockFlag"].isText() && record["lockFlag"].stringValue() == "lock"));
    FUZZ_CHECK(summary->examFlag == record.contains("examFlag"));
    FUZZ_CHECK(summary->summaryCourseInfos.size() == record["courseLs"].arrayValue().size());
    for (const auto& course : summary->summaryCourseInfos) {
        FUZZ_CHECK(course != nullptr);
        FUZZ_CHECK(fuzzsupport::holdsNoNulls(*course));
    }

    const foundation::Json sections = LumoAdvantureSummaryViewController::sectionInfosOfSummary(*summary);
    std::vector<long long> types;
    if (!summary->stageIntro.empty())
        types.push_back(LumoAdvantureSummaryViewController::Intro);
    if (!summary->stageTarget.empty())
        types.push_back(LumoAdvantureSummaryViewController::Target);
    if (!summary->summaryCourseInfos.empty())
        types.push_back(LumoAdvantureSummaryViewController::Courses);
    FUZZ_CHECK(sections.size() == types.size());
    for (std::size_t k = 0; k < types.size(); ++k) {
        const foundation::JsonReader section(sections[k]);
        FUZZ_CHECK(section["type"].integerValue() == types[k]);
        FUZZ_CHECK(!section["name"].stringValue().empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    const foundation::JsonReader result = foundation::JsonReader(*accepted)["result"];
    for (const auto& element : result.arrayValue())
        readGameRow(element);
    if (result.isDictionary()) {
        readGameDetails(result.json());
        readSummary(result.json());
    }
    return 0;
}

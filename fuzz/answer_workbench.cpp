// Workbench answers as the network core reads them: the red-point counts, the item lists, the
// sign-in definitions, the clock-in answer and the clock-in history into their records.
//
// Holds: the reports' count is the sum of the three report types' counts and always present,
// the other entries come in their fixed order; every listed item and clock-in is a record whose
// type name, send time, state and dictionary form can be read; the open definition is open at
// the time asked, and every definition walked before it is closed.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "workbench/LumoTaskItemParamVo.h"
#include "workbench/home/LumoWorkbenchItemRedPoiontVo.h"
#include "workbench/signin/LumoWorkbenchSignInJSONModel.h"
#include "workbench/LumoWorkbenchTaskItems.h"

#include <string>

namespace {

void readCounts(const foundation::Json& answer)
{
    const auto counts = LumoWorkbenchItemRedPoiontVo::initWithDictionary(answer);
    FUZZ_CHECK(counts && counts->result && counts->result->report);
    long long sum = 0;
    for (const auto* part : {&counts->result->dayReport, &counts->result->weekReport, &counts->result->monthReport})
        if (*part)
            sum += (*part)->count;
    FUZZ_CHECK(counts->result->report->count == sum);
    const auto results = counts->result->results();
    FUZZ_CHECK(!results.empty() && results.back().functionCode == "FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_GZBG");
}

void readItems(const foundation::Json& answer)
{
    const auto list = LumoWorkbenchTaskItemsJSONModel::fromAnswer(answer);
    if (!list)
        return;
    list->getTheFlags();
    for (const auto& item : list->result) {
        FUZZ_CHECK(item != nullptr);
        item->typeString();
        item->getSendTime();
        item->getCommentState();
    }
}

void readDefinitions(const foundation::Json& answer)
{
    for (const char* now : {"00:00", "08:45", "23:59"}) {
        const auto definitions = LumoWorkbenchSignInTimeJSONModel::fromAnswer(answer);
        if (!definitions)
            return;
        const auto open = definitions->getSignInDefineVo(now);
        for (const auto& define : definitions->result) {
            if (define == open)
                break;
            FUZZ_CHECK(!define || !define->isCanSignIn.boolValue());
        }
        FUZZ_CHECK(!open || open->isCanSignIn.boolValue());
    }
}

void readClockIns(const foundation::Json& answer)
{
    const auto clockIns = LumoWorkbenchSignInJSONModel::fromAnswer(answer);
    if (!clockIns)
        return;
    clockIns->getTheFlags();
    for (const auto& record : clockIns->result) {
        FUZZ_CHECK(record != nullptr);
        record->isNormalState();
        (void)record->toDictionary();
    }
    // A filter made from the answer's texts turns into a clock-in filter of its set fields only.
    auto filter = LumoTaskItemParamVo::initWithQueryCond(clockIns->msg.str());
    filter->commentState = clockIns->errorCode;
    const auto history = filter->toSingHistory();
    FUZZ_CHECK(history->realName.isNothing() == clockIns->msg.str().empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const auto counted = fuzzsupport::acceptedAnswer(data, size))
        readCounts(*counted);
    if (const auto posted = fuzzsupport::acceptedAnswer(data, size, LumoAnswerEnvelope::Method::Post)) {
        readItems(*posted);
        readClockIns(*posted);
    }
    if (const auto accepted = fuzzsupport::acceptedAnswer(data, size))
        readDefinitions(*accepted);
    fuzzsupport::settle();
    return 0;
}

/*
 * Reshapes the count answer from a map keyed by type number into entries keyed by function code,
 * so that a grid cell can find its count by its own code. The envelope's factory reads the outer
 * fields and hands the inner map to the factory of ItemRedPoiontVo, whose optional fields
 * results() then flattens into a list.
 */
#include "workbench/home/LumoWorkbenchItemRedPoiontVo.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

std::optional<ItemRedPoiontVo::Entry> redPointEntry(const foundation::Json& result, const char* key, const char* code)
{
    // An absent key gives no entry, while a key that is present with the value 0 gives an entry
    // with count 0.
    if (!result.is_object() || !result.contains(key))
        return std::nullopt;
    return ItemRedPoiontVo::Entry{code, foundation::JsonReader(result)[key].integerValue()};
}

} // namespace

std::shared_ptr<ItemRedPoiontVo> ItemRedPoiontVo::initWithDictionary(const foundation::Json& result)
{
    auto vo = std::make_shared<ItemRedPoiontVo>();
    vo->display = redPointEntry(result, "14", "FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_DMCL");
    vo->patrol = redPointEntry(result, "15", "FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_DMXC");
    vo->sales = redPointEntry(result, "16", "FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_XSBS");
    vo->meeting = redPointEntry(result, "17", "FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_LHB");
    vo->dayReport = redPointEntry(result, "18", "FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_DAY");
    vo->weekReport = redPointEntry(result, "19", "FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_WEEK");
    vo->monthReport = redPointEntry(result, "20", "FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_MONTH");
    // With 2 daily reports, no weekly key and 3 monthly ones the sum is 5. The single report
    // entries are kept beside it under their own codes.
    long long sum = 0;
    for (const auto& part : {vo->dayReport, vo->weekReport, vo->monthReport})
        if (part)
            sum += part->count;
    vo->report = Entry{"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_GZBG", sum};
    return vo;
}

std::vector<ItemRedPoiontVo::Entry> ItemRedPoiontVo::results() const
{
    std::vector<Entry> entries;
    // Walks pointers to the optionals, so only filled entries are copied: the first dereference
    // reaches the optional, the second its entry.
    for (const auto* field : {&display, &patrol, &sales, &meeting, &dayReport, &weekReport, &monthReport, &report})
        if (*field)
            entries.push_back(**field);
    return entries;
}

std::shared_ptr<LumoWorkbenchItemRedPoiontVo> LumoWorkbenchItemRedPoiontVo::initWithDictionary(
    const foundation::Json& answer)
{
    const foundation::JsonReader reader(answer);
    auto vo = std::make_shared<LumoWorkbenchItemRedPoiontVo>();
    vo->flag = reader["flag"].number();
    vo->code = reader["code"].number();
    vo->msg = reader["msg"].text();
    vo->errorCode = reader["errorCode"].text();
    vo->errorDetail = reader["errorDetail"].text();
    // Without a result map a null value goes in and comes back as an object holding just a report
    // sum of 0. Because result is thus not null, the cells reset their badges instead of keeping
    // older counts.
    vo->result = ItemRedPoiontVo::initWithDictionary(answer.is_object() && answer.contains("result")
            ? answer["result"]
            : foundation::Json());
    return vo;
}

/*
 * Builds, copies and exports the report list filter, and converts it into the filter of the
 * clock-in history. The two exports treat missing values differently: toDictionary turns them into
 * empty texts, while toSingHistory leaves the matching history fields unset.
 */
#include "workbench/LumoTaskItemParamVo.h"

#include "workbench/LumoTaskSignHistory.h"

#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/Value.h"

namespace {

// Made by name (from JSON and by the screens) before any code of this file ran.
const bool lumoTaskItemParamVoRegistered = (foundation::registerClasses<LumoTaskItemParamVo>(), true);

} // namespace

LumoTaskItemParamVo::LumoTaskItemParamVo() { (void)lumoTaskItemParamVoRegistered; }

foundation::Json LumoTaskItemParamVo::toDictionary()
{
    // The loop goes over addresses so that the assignment reaches the members themselves. Without
    // this step the export would drop the keys of absent fields.
    for (auto* field : {&queryCond, &startTime, &endTime, &commentState})
        if (field->isNothing())
            *field = "";
    return foundation::JsonModel::toJson(*this);
}

std::shared_ptr<LumoTaskItemParamVo> LumoTaskItemParamVo::initWithQueryCond(const std::string& queryCond)
{
    auto record = std::make_shared<LumoTaskItemParamVo>();
    record->queryCond = queryCond;
    record->startTime = "";
    record->endTime = "";
    record->commentState = "";
    return record;
}

std::shared_ptr<LumoTaskItemParamVo> LumoTaskItemParamVo::copy() const
{
    // Copies the fields as they are, so one that holds nothing stays that way until toDictionary
    // runs on the copy.
    auto record = std::make_shared<LumoTaskItemParamVo>();
    record->queryCond = queryCond;
    record->startTime = startTime;
    record->endTime = endTime;
    record->commentState = commentState;
    return record;
}

std::shared_ptr<LumoTaskSignHistory> LumoTaskItemParamVo::toSingHistory() const
{
    auto history = std::make_shared<LumoTaskSignHistory>();
    // A skipped field holds nothing in the history, so its dictionary gets no key for it and the
    // search is not narrowed by an empty text.
    if (!endTime.str().empty())
        history->endTime = endTime;
    if (!startTime.str().empty())
        history->startTime = startTime;
    if (!queryCond.str().empty())
        history->realName = queryCond;
    // The text becomes a number here: "999" gives 999, the history's abnormal state, and "-1" is
    // passed on as -1.
    if (!commentState.str().empty())
        history->state = foundation::Value(commentState).integerValue();
    return history;
}

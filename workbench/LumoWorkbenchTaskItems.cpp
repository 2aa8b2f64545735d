/*
 * Turns the raw numbers of a workbench item into display text and decodes a whole list answer
 * through the shared JSON model code. Registration by class name happens when the constant is
 * initialised; the constructors only refer to it.
 */
#include "workbench/LumoWorkbenchTaskItems.h"

#include "ui/data/NSDateTimestamp.h"

#include "platform/foundation/values/JsonModel.h"

namespace {

// Made by name (from JSON and by the screens) before any code of this file ran.
const bool lumoWorkbenchTaskItemsRegistered =
    (foundation::registerClasses<LumoWorkbenchTaskItems, LumoWorkbenchTaskItemsJSONModel>(), true);

} // namespace

LumoWorkbenchTaskItems::LumoWorkbenchTaskItems() { (void)lumoWorkbenchTaskItemsRegistered; }

std::optional<std::string> LumoWorkbenchTaskItems::changeWorkbenchType(long long type)
{
    // A type outside the list gives nullopt, not an empty string, so a caller of typeString can
    // tell an unnamed type from a named one.
    switch (type) {
    case 14: return "陈列";
    case 15: return "巡店";
    case 16: return "报数";
    case 17: return "例会";
    case 18: return "日报";
    case 19: return "周报";
    case 20: return "月报";
    case -1: return "报告";
    default: return std::nullopt;
    }
}

std::string LumoWorkbenchTaskItems::getSendTime() const
{
    return NSDateTimestamp::stringMMddHHmmFromDateByTimestamp(sendTime.doubleValue());
}

LumoWorkbenchTaskItemsJSONModel::LumoWorkbenchTaskItemsJSONModel() { (void)lumoWorkbenchTaskItemsRegistered; }

std::shared_ptr<LumoWorkbenchTaskItemsJSONModel> LumoWorkbenchTaskItemsJSONModel::fromAnswer(const foundation::Json& answer)
{
    return foundation::JsonModel::fromJson<LumoWorkbenchTaskItemsJSONModel>(answer);
}

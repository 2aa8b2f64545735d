#include "workbench/LumoTaskSignHistory.h"

#include "platform/foundation/values/JsonModel.h"

namespace {

// Made by name (from JSON and by the screens) before any code of this file ran.
const bool lumoTaskSignHistoryRegistered = (foundation::registerClasses<LumoTaskSignHistory>(), true);

} // namespace

LumoTaskSignHistory::LumoTaskSignHistory() { (void)lumoTaskSignHistoryRegistered; }

foundation::Json LumoTaskSignHistory::toDictionary() const { return foundation::JsonModel::toJson(*this); }

std::shared_ptr<LumoTaskSignHistory> LumoTaskSignHistory::initWithRealName(const std::string& realName)
{
    auto record = std::make_shared<LumoTaskSignHistory>();
    record->realName = realName;
    return record;
}

#include "workbench/LumoTaskItemParamVo.h"

#include "platform/foundation/values/JsonModel.h"

namespace {

// Made by name (from JSON and by the screens) before any code of this file ran.
const bool lumoTaskItemParamVoRegistered = (foundation::registerClasses<LumoTaskItemParamVo>(), true);

} // namespace

LumoTaskItemParamVo::LumoTaskItemParamVo() { (void)lumoTaskItemParamVoRegistered; }

foundation::Json LumoTaskItemParamVo::toDictionary()
{
    for (auto* field : {&queryCond, &startTime, &endTime, &commentState})
        if (field->isNothing())
            *field = "";
    return foundation::JsonModel::toJson(*this);
}

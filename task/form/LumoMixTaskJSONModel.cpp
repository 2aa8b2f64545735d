#include "task/form/LumoMixTaskJSONModel.h"

namespace {

// Made by name before any code of this file ran.
const bool registered = (foundation::registerClasses<LumoMixTaskJSONModel>(), true);

} // namespace

LumoMixTaskJSONModel::LumoMixTaskJSONModel() { (void)registered; }

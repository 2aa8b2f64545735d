#include "task/form/LumoMixTaskJSONModel.h"

namespace {

// Made by name before any code of this file ran.
const bool lumoMixTaskJSONModelRegistered = (foundation::registerClasses<LumoMixTaskJSONModel>(), true);

} // namespace

LumoMixTaskJSONModel::LumoMixTaskJSONModel() { (void)lumoMixTaskJSONModelRegistered; }

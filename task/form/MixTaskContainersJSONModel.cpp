#include "task/form/MixTaskContainersJSONModel.h"

namespace {

// Made by name before any code of this file ran.
const bool mixTaskContainersJSONModelRegistered = (foundation::registerClasses<MixTaskContainersJSONModel>(), true);

} // namespace

MixTaskContainersJSONModel::MixTaskContainersJSONModel() { (void)mixTaskContainersJSONModelRegistered; }

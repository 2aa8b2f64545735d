#include "task/form/MixTaskFieldJSONModel.h"

namespace {

// Made by name before any code of this file ran.
const bool mixTaskFieldJSONModelRegistered = (foundation::registerClasses<MixTaskFieldJSONModel>(), true);

} // namespace

MixTaskFieldJSONModel::MixTaskFieldJSONModel() { (void)mixTaskFieldJSONModelRegistered; }

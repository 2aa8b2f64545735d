#include "foundations/form/MixTaskParamsJSONModel.h"

namespace {

// Made by name before any code of this file ran.
const bool mixTaskParamsJSONModelRegistered = (foundation::registerClasses<MixTaskParamsJSONModel>(), true);

} // namespace

MixTaskParamsJSONModel::MixTaskParamsJSONModel() { (void)mixTaskParamsJSONModelRegistered; }

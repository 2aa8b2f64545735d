#include "task/LumoFeedbackTaskJSONModel.h"

namespace {

// Made by name before any code of this file ran.
const bool registered = (foundation::registerClasses<LumoFeedbackTaskJSONModel>(), true);

} // namespace

LumoFeedbackTaskJSONModel::LumoFeedbackTaskJSONModel() { (void)registered; }

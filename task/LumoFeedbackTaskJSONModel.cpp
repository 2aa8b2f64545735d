#include "task/LumoFeedbackTaskJSONModel.h"

namespace {

// Made by name before any code of this file ran.
const bool lumoFeedbackTaskJSONModelRegistered = (foundation::registerClasses<LumoFeedbackTaskJSONModel>(), true);

} // namespace

LumoFeedbackTaskJSONModel::LumoFeedbackTaskJSONModel() { (void)lumoFeedbackTaskJSONModelRegistered; }

#include "task/FeedbackTaskItemUserVoJSONModel.h"

namespace {

// Made by name before any code of this file ran.
const bool registered = (foundation::registerClasses<FeedbackTaskItemUserVoJSONModel>(), true);

} // namespace

FeedbackTaskItemUserVoJSONModel::FeedbackTaskItemUserVoJSONModel() { (void)registered; }

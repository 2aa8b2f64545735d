#include "task/FeedbackTaskItemUserVoJSONModel.h"

namespace {

// Made by name before any code of this file ran.
const bool feedbackTaskItemUserVoJSONModelRegistered = (foundation::registerClasses<FeedbackTaskItemUserVoJSONModel>(), true);

} // namespace

FeedbackTaskItemUserVoJSONModel::FeedbackTaskItemUserVoJSONModel() { (void)feedbackTaskItemUserVoJSONModelRegistered; }

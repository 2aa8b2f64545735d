#include "task/FeedbackTaskResultJSONModel.h"

namespace {

// Made by name before any code of this file ran.
const bool feedbackTaskResultJSONModelRegistered = (foundation::registerClasses<FeedbackTaskResultJSONModel>(), true);

} // namespace

FeedbackTaskResultJSONModel::FeedbackTaskResultJSONModel() { (void)feedbackTaskResultJSONModelRegistered; }

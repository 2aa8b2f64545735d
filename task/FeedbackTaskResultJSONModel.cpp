/*
 * Registers the task item's class during static initialization and answers questions about its
 * kind, requirement and states from the number fields.
 */
#include "task/FeedbackTaskResultJSONModel.h"

namespace {

// Made by name before any code of this file ran.
const bool feedbackTaskResultJSONModelRegistered = (foundation::registerClasses<FeedbackTaskResultJSONModel>(), true);

} // namespace

FeedbackTaskResultJSONModel::FeedbackTaskResultJSONModel() { (void)feedbackTaskResultJSONModelRegistered; }

long long FeedbackTaskResultJSONModel::getObjType() const { return objType.integerValue(); }

bool FeedbackTaskResultJSONModel::isCompulsory() const { return requireLevel == foundation::Number(1); }

// This reads itemState, the item's release, while getTaskState reads state, its completion.
long long FeedbackTaskResultJSONModel::getReleaseState() const { return itemState.integerValue(); }

long long FeedbackTaskResultJSONModel::getTaskState() const { return state.integerValue(); }

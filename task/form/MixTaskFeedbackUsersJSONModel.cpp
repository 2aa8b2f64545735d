#include "task/form/MixTaskFeedbackUsersJSONModel.h"

namespace {

// Made by name (by the person record's conversion) before any code of this file ran.
const bool mixTaskFeedbackUsersJSONModelRegistered = (foundation::registerClasses<MixTaskFeedbackUsersJSONModel>(), true);

} // namespace

MixTaskFeedbackUsersJSONModel::MixTaskFeedbackUsersJSONModel() { (void)mixTaskFeedbackUsersJSONModelRegistered; }

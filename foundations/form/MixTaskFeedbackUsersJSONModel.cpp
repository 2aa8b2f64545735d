#include "foundations/form/MixTaskFeedbackUsersJSONModel.h"

#include "app/session/LumoCreatorInfo.h"

#include "platform/foundation/values/JsonModel.h"

namespace {

// Made by name (by the person record's conversion) before any code of this file ran.
const bool mixTaskFeedbackUsersJSONModelRegistered = (foundation::registerClasses<MixTaskFeedbackUsersJSONModel>(), true);

} // namespace

MixTaskFeedbackUsersJSONModel::MixTaskFeedbackUsersJSONModel() { (void)mixTaskFeedbackUsersJSONModelRegistered; }

std::shared_ptr<LumoCreatorInfo> MixTaskFeedbackUsersJSONModel::toInfo() const
{
    auto info = LumoCreatorInfo::creatorInfoWithDictionary(foundation::JsonModel::toJson(*this));
    info->isSelected = true;
    return info;
}

#include "foundations/form/LumoMixTaskJSONModel.h"

namespace {

// Made by name before any code of this file ran.
const bool lumoMixTaskJSONModelRegistered = (foundation::registerClasses<LumoMixTaskJSONModel>(), true);

// The keys the service expects in every container, given an empty text when absent (or null,
// which is never written back either).
void lumoMixTaskFillContainer(MixTaskContainersJSONModel& container)
{
    if (container.fieldType.isNothing())
        container.fieldType = "";
    if (!container.field || !container.field->params)
        return;
    auto& params = *container.field->params;
    if (params.maxsize.isNothing())
        params.maxsize = "";
    if (params.pwidth.isNothing())
        params.pwidth = "";
}

} // namespace

LumoMixTaskJSONModel::LumoMixTaskJSONModel() { (void)lumoMixTaskJSONModelRegistered; }

bool LumoMixTaskJSONModel::getFlag() const { return flag.integerValue() != 0; }

bool LumoMixTaskJSONModel::checkOnModelProperty()
{
    if (!result || !result->containers)
        return true;
    for (const auto& container : *result->containers) {
        // A missing container (a null in the list) holds nothing to fill or check.
        if (!container)
            continue;
        lumoMixTaskFillContainer(*container);
        if (!checkOnRequiredCompletionFor(*container))
            return false;
    }
    return true;
}

bool LumoMixTaskJSONModel::checkOnRequiredCompletionFor(const MixTaskContainersJSONModel& container) const
{
    const auto& field = container.field;
    if (!field || !field->getRequired())
        return true;
    switch (field->getDisplayType()) {
    case MixTaskFieldJSONModel::kTypeSingleChoice:
    case MixTaskFieldJSONModel::kTypeMultipleChoice:
        return !field->selectedItems.empty();
    case MixTaskFieldJSONModel::kTypePhotos:
        // Images kept from the server count as well as images picked since loading.
        return !field->selectedItems.empty() || !field->selectedItemsCache.empty();
    case MixTaskFieldJSONModel::kTypeText:
    case MixTaskFieldJSONModel::kTypeMultilineText:
        return field->isDefaultValue();
    default:
        return true;
    }
}

bool LumoMixTaskJSONModel::isHasFeedbackUsers() const
{
    return result && result->feedbackUsers && !result->feedbackUsers->empty();
}

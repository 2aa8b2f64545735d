/*
 * Makes form slots, above all the title slot, whose field the client fills in itself; both the
 * constructor with arguments and the factory end in setupWithDefaultValue.
 */
#include "foundations/form/MixTaskContainersJSONModel.h"

namespace {

// Made by name before any code of this file ran.
const bool mixTaskContainersJSONModelRegistered = (foundation::registerClasses<MixTaskContainersJSONModel>(), true);

} // namespace

MixTaskContainersJSONModel::MixTaskContainersJSONModel() { (void)mixTaskContainersJSONModelRegistered; }

MixTaskContainersJSONModel::MixTaskContainersJSONModel(
    const std::string& title, const foundation::Number& isRequired, const foundation::Number& isReadonly)
    : MixTaskContainersJSONModel()
{
    setupWithDefaultValue(title, isRequired, isReadonly);
}

std::shared_ptr<MixTaskContainersJSONModel> MixTaskContainersJSONModel::initWithTitle(
    const std::string& title, const foundation::Number& isRequired, const foundation::Number& isReadonly)
{
    return std::make_shared<MixTaskContainersJSONModel>(title, isRequired, isReadonly);
}

void MixTaskContainersJSONModel::setupWithDefaultValue(
    const std::string& title, const foundation::Number& isRequired, const foundation::Number& isReadonly)
{
    // A new field is built rather than the old one edited, so a holder of the previous field sees
    // no change.
    auto titleField = std::make_shared<MixTaskFieldJSONModel>();
    // The digit text of MixTaskFieldJSONModel::kTypeText, which getDisplayType reads back as 1.
    titleField->type = "1";
    titleField->label = kTitleLabel;
    titleField->defaultValue = title;
    // The switches are kept as texts, so a number 1 becomes "1" and getRequired answers yes.
    titleField->required = isRequired.stringValue();
    titleField->readonly = isReadonly.stringValue();
    field = std::move(titleField);
}

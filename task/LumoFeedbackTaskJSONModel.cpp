#include "task/LumoFeedbackTaskJSONModel.h"

#include "platform/foundation/values/Class.h"

namespace {

// Made by name before any code of this file ran.
const bool lumoFeedbackTaskJSONModelRegistered = (foundation::registerClasses<LumoFeedbackTaskJSONModel>(), true);

// Every text field that the class itself declares and that holds nothing becomes "".
void lumoFeedbackTaskFillTexts(foundation::Object& record)
{
    for (const auto& property : record.objectClass().properties())
        if (property.typeName() == "NSString" && property.isNothing(record))
            property.set(record, foundation::Value(""));
}

} // namespace

LumoFeedbackTaskJSONModel::LumoFeedbackTaskJSONModel() { (void)lumoFeedbackTaskJSONModelRegistered; }

bool LumoFeedbackTaskJSONModel::getFlag() const { return flag.integerValue() != 0; }

void LumoFeedbackTaskJSONModel::checkOnModelProperty()
{
    if (!result)
        return;
    lumoFeedbackTaskFillTexts(*result);
    if (result->taskItemUserVo)
        lumoFeedbackTaskFillTexts(*result->taskItemUserVo);
}

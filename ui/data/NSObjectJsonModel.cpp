/*
 * Both entries first obtain a JSON tree, by copying a decoded answer or by parsing text, and then
 * meet in resolveToModelForJsonObject; a step that yields nothing ends in an empty Value.
 */
#include "ui/data/NSObjectJsonModel.h"

#include "app/helpers/NSStringJson.h"

#include "platform/foundation/values/JsonModel.h"

foundation::Value NSObjectJsonModel::resultObjectToBean(const foundation::Class& cls, const foundation::Json& json)
{
    // A discarded value marks a parse that failed without throwing, so it counts as no answer.
    if (json.is_null() || json.is_discarded())
        return {};
    const auto copy = NSStringJson::resolveToJsonObject(json);
    if (!copy)
        return {};
    return resolveToModelForJsonObject(*copy, cls);
}

foundation::Value NSObjectJsonModel::resultObjectToBeanWithClass(const foundation::Class& cls, std::string_view jsonString)
{
    const auto json = NSStringJson::convertJsonStringToJSONObjectFromJsonString(jsonString);
    if (!json)
        return {};
    return resolveToModelForJsonObject(*json, cls);
}

foundation::Value NSObjectJsonModel::resolveToModelForJsonObject(const foundation::Json& jsonObject, const foundation::Class& classes)
{
    return foundation::JsonModel::resolve(classes, jsonObject);
}

/*
 * Turns the JSON library's two ways of failing, an exception when writing and a discarded value
 * when reading, into an empty optional. Copying chains both directions and so inherits the limits
 * of each.
 */
#include "app/helpers/NSStringJson.h"

std::optional<std::string> NSStringJson::convertJsonToStringFromJSONObject(const foundation::Json& object)
{
    try {
        return object.dump(2);
    } catch (const foundation::Json::exception&) {
        return std::nullopt;
    }
}

std::optional<foundation::Json> NSStringJson::convertJsonStringToJSONObjectFromJsonString(std::string_view text)
{
    auto json = foundation::parseJson(text);
    if (json.is_discarded() || !(json.is_object() || json.is_array()))
        return std::nullopt;
    return json;
}

std::optional<foundation::Json> NSStringJson::resolveToJsonObject(const foundation::Json& object)
{
    const auto text = convertJsonToStringFromJSONObject(object);
    if (!text)
        return std::nullopt;
    // A bare number such as 5 is written as "5" but rejected on reading, so copying it gives
    // nothing.
    return convertJsonStringToJSONObjectFromJsonString(*text);
}

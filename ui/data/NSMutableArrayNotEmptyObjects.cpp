/*
 * Two filters with different tests: getNotEmptyObjects goes by an element's size, getObjects by
 * whether it is null or an empty text. A JSON value that is not a list gives an empty list.
 */
#include "ui/data/NSMutableArrayNotEmptyObjects.h"

foundation::Json NSMutableArrayNotEmptyObjects::getNotEmptyObjects(const foundation::Json& array)
{
    foundation::Json result = foundation::Json::array();
    if (!array.is_array())
        return result;
    // From [[], {}, null, "", 5] this keeps "" and 5, because size() is 1 for a text or number
    // whatever it holds.
    for (const foundation::Json& element : array)
        if (element.size() != 0)
            result.push_back(element);
    return result;
}

std::size_t NSMutableArrayNotEmptyObjects::getNotEmptyObjectsCount(const foundation::Json& array)
{
    return getNotEmptyObjects(array).size();
}

foundation::Json NSMutableArrayNotEmptyObjects::getObjects(const foundation::Json& array)
{
    foundation::Json result = foundation::Json::array();
    if (!array.is_array())
        return result;
    // From [[], {}, null, "", 5] this keeps [], {} and 5: empty collections pass here.
    for (const foundation::Json& element : array)
        if (!element.is_null() && !(element.is_string() && element.get_ref<const std::string&>().empty()))
            result.push_back(element);
    return result;
}

foundation::Value::Array NSMutableArrayNotEmptyObjects::getObjects(const foundation::Value::Array& array)
{
    foundation::Value::Array result;
    for (const foundation::Value& element : array) {
        const std::string* text = element.text();
        if (!element.isEmptyValue() && !(text && text->empty()))
            result.push_back(element);
    }
    return result;
}

/*
 * Reads and fills model records through the property list of their class. Filling and the
 * conversions to JSON are handed to foundation::JsonModel, while the two listing functions walk
 * properties() themselves. Those two skip different things, one absent values and the other empty
 * names.
 */
#include "ui/data/NSObjectRuntime.h"

#include "app/helpers/NSStringFiltration.h"

#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/Property.h"

void NSObjectRuntime::checkObjectPropertyWithInfo(
    foundation::Object& info, const foundation::Class& classes, const foundation::Value& withObject)
{
    // Guards against filling a record of another class: the fields come from the class's own
    // reflection and are set only on a record of that kind, never reached by their position.
    foundation::JsonModel::fillAbsentProperties(info, classes, withObject);
}

void NSObjectRuntime::checkObjectPropertyWithInfo(foundation::Object& info, const foundation::Class& classes)
{
    checkObjectPropertyWithInfo(info, classes, foundation::Value(kAbsentDefault));
}

foundation::Json NSObjectRuntime::getObjectInternal(const foundation::Value& value)
{
    return foundation::JsonModel::toPlainJson(value);
}

foundation::Json NSObjectRuntime::getObjectData(const foundation::Object& object)
{
    return foundation::JsonModel::toDictionary(object);
}

std::vector<foundation::Value> NSObjectRuntime::getObjectAllPropertyWithInfo(const foundation::Object& info)
{
    std::vector<foundation::Value> values;
    // Absent fields leave no gap in the result. A record with fields a, b and c where b holds
    // nothing gives two values, while the name list still has three entries, so the two lists
    // cannot be paired by index.
    for (const foundation::Property& property : info.objectClass().properties()) {
        foundation::Value value = property.get(info);
        if (!value.isNothing())
            values.push_back(std::move(value));
    }
    return values;
}

std::vector<std::string> NSObjectRuntime::getObjectAllPropertyNameWithInfo(const foundation::Object& info)
{
    std::vector<std::string> names;
    for (const foundation::Property& property : info.objectClass().properties()) {
        // A field user_id is listed as userid, so the result is not fit for looking the property
        // up again.
        std::string name = NSStringFiltration::filtrationSpecialCharactersWithString(property.name(), "_");
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

/*
 * Looks a property up by name in the object's runtime class and lets it do the access; an unknown
 * name gives nothing or false.
 */
#include "platform/foundation/values/Reflection.h"

namespace foundation {

Value valueForKey(const Object& object, std::string_view name)
{
    const Property* property = object.objectClass().findProperty(name);
    return property ? property->get(object) : Value();
}

bool setValueForKey(Object& object, std::string_view name, const Value& value)
{
    const Property* property = object.objectClass().findProperty(name);
    return property && property->set(object, value);
}

} // namespace foundation

/*
 * Converts fields to and from the form the object store keeps, on top of the plain get and set.
 * The scalar flag and the type name choose the conversion, so both must match what the field's
 * PropertyTraits report.
 */
#include "platform/foundation/values/Property.h"

#include "platform/foundation/time/DateFormatter.h"
#include "platform/foundation/values/Image.h"

#include <cstdio>

namespace foundation {
namespace {

bool isOneOf(const std::string& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names)
        if (name == candidate)
            return true;
    return false;
}

} // namespace

Value Property::storageValue(const Object& object) const
{
    if (!scalar_)
        return get(object);
    // Rounding goes through text: 0.12345 prints as "0.123" and is read back as that double. The
    // buffer holds even the largest float, which prints with 39 digits before the point.
    if (typeName_ == "f") {
        // Floats are kept rounded to three decimals.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.3f", get(object).doubleValue());
        return Value(std::strtod(buffer, nullptr));
    }
    if (isOneOf(typeName_, {"B", "i", "q", "Q", "d"}))
        return get(object);
    return {};
}

void Property::setStoredValue(Object& object, const Value& value) const
{
    if (scalar_) {
        if (isOneOf(typeName_, {"i", "B", "d", "f", "q", "Q"}) && value.number())
            set(object, value);
        return;
    }
    if (typeName_ == "NSDate") {
        // When no date can be read an empty value is set: an optional date is emptied, while a
        // plain Date refuses it and keeps its old date.
        std::optional<Date> date =
            value.text() ? DateFormatter::parse(*value.text(), "yyyy-MM-dd HH:mm:ss") : std::nullopt;
        set(object, date ? Value(*date) : Value());
        return;
    }
    if (typeName_ == "UIImage" && value.data()) {
        set(object, Value(Image::fromData(*value.data())));
        return;
    }
    if ((typeName_ == "NSArray" || typeName_ == "NSDictionary") && value.text()) {
        Json json = parseJson(*value.text());
        // JSON of the wrong kind, or with an element that does not fit, empties the field instead
        // of keeping the old content.
        bool fits = (typeName_ == "NSArray" && json.is_array()) || (typeName_ == "NSDictionary" && json.is_object());
        if (!fits || !setJson(object, json))
            set(object, Value());
        return;
    }
    set(object, value);
}

} // namespace foundation

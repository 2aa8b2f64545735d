/*
 * Maps records to and from JSON by walking the properties their Class lists. Reading checks the
 * shape and depth of the JSON in the public entry, then creates a record and hands each known key
 * to its property, stopping at the first refusal. Writing goes the other way, either by JSON key
 * over the whole class chain or by property name for one class. The remaining helpers replace null
 * or absent values, one declaring class at a time.
 */
#include "platform/foundation/values/JsonModel.h"

#include "platform/foundation/values/Reflection.h"

namespace foundation {

namespace {

// The mapping itself, on JSON already known to nest within the limit (the public entries check
// it once; nested records are parts of that JSON).
bool fillFields(Object& record, const Json& dictionary)
{
    if (!dictionary.is_object())
        return false;
    const Class& cls = record.objectClass();
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
        // Keys without a property are ignored, and properties without a key keep their value.
        const Property* property = cls.propertyForJsonKey(it.key());
        if (property && !property->setJson(record, it.value()))
            return false;
    }
    return true;
}

std::shared_ptr<Object> recordOf(const Class& cls, const Json& json)
{
    if (!json.is_object())
        return nullptr;
    auto record = cls.create();
    // A refused value discards the whole record, so callers never get a half-filled one from here.
    if (!record || !fillFields(*record, json))
        return nullptr;
    return record;
}

} // namespace

namespace detail {

bool fillRecordFromJson(Object& record, const Json& dictionary) { return fillFields(record, dictionary); }

Json recordToJson(const Object& record) { return JsonModel::toJson(record); }

} // namespace detail

std::shared_ptr<Object> JsonModel::fromJson(const Class& cls, const Json& json)
{
    if (!json.is_object() || !nestsWithinLimit(json))
        return nullptr;
    return recordOf(cls, json);
}

Value JsonModel::resolve(const Class& cls, const Json& json)
{
    if (!nestsWithinLimit(json))
        return {};
    if (json.is_object())
        return Value(recordOf(cls, json));
    if (!json.is_array())
        return {};
    Value::Array records;
    records.reserve(json.size());
    // One element that is no object or cannot be mapped makes the whole result nothing, while an
    // empty list gives an empty array.
    for (const Json& element : json) {
        auto record = recordOf(cls, element);
        if (!record)
            return {};
        records.emplace_back(std::move(record));
    }
    return Value(std::move(records));
}

Value JsonModel::resolveText(const Class& cls, std::string_view text)
{
    Json json = parseJson(text);
    return json.is_discarded() ? Value() : resolve(cls, json);
}

bool JsonModel::fill(Object& record, const Json& dictionary)
{
    // Wrong shape or depth is refused before anything is written. When a property refuses its
    // value, the fields set before it stay changed.
    return dictionary.is_object() && nestsWithinLimit(dictionary) && fillFields(record, dictionary);
}

Json JsonModel::toJson(const Object& record)
{
    Json out = Json::object();
    // Base properties come first. When a derived class reuses a JSON key, its value replaces the
    // base's but keeps the earlier position.
    for (const Property* property : record.objectClass().allProperties()) {
        Json value;
        if (property->writeJson(record, value))
            out[property->jsonKey()] = std::move(value);
    }
    return out;
}

Json JsonModel::toDictionary(const Object& record)
{
    Json out = Json::object();
    // Only the properties of the record's own class are written, without inherited ones, and none
    // is left out.
    for (const Property& property : record.objectClass().properties())
        out[property.name()] = property.get(record).toJson();
    return out;
}

Json JsonModel::toPlainJson(const Value& value) { return value.toJson(); }

// Covers the most derived class only; for inherited properties, call the other overload with the
// base class.
void JsonModel::replaceNullProperties(Object& record) { replaceNullProperties(record, record.objectClass()); }

void JsonModel::replaceNullProperties(Object& record, const Class& declaringClass)
{
    if (!record.isKindOf(declaringClass))
        return;
    for (const Property& property : declaringClass.properties())
        property.replaceNull(record);
}

void JsonModel::fillAbsentProperties(Object& record, const Class& declaringClass, const Value& defaultValue)
{
    if (!record.isKindOf(declaringClass))
        return;
    // A property holding JSON null also counts as nothing, so the last test keeps that null and
    // fills only what is absent.
    for (const Property& property : declaringClass.properties())
        if (!property.isScalar() && property.isNothing(record) && !property.isNull(record))
            property.set(record, defaultValue);
}

} // namespace foundation

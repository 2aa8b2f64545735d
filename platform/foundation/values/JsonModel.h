#pragma once

// Server JSON to model records and back, over the records' reflection (Reflection.h).
//
// Mapping a dictionary sets, for every key that names a field (its JSON key, own or inherited),
// that field: absent keys leave fields absent, "" stays "", JSON null is kept as null (so the
// null replacement can tell it apart). A text field takes a number as its text, a number field a
// text by its numeric reading; a record field takes a dictionary, a list field a list. A value
// that cannot fit its field (a list for a text, a text for a record) fails the whole mapping.
//
// JSON nested deeper than kMaxNestingDepth maps to nothing at all (it is checked before any field
// is set), so no reading recurses past that limit.
//
// Writing a record gives the fields that hold a value under their JSON keys, nested records as
// dictionaries and lists of records as lists; toDictionary gives every own field by name, with
// null where it holds nothing.
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Object.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace foundation {

class JsonModel {
public:
    // A new record of the class filled from a dictionary; null when the JSON is not a dictionary,
    // the class cannot be made, or a value does not fit.
    static std::shared_ptr<Object> fromJson(const Class& cls, const Json& json);
    template <typename T>
    static std::shared_ptr<T> fromJson(const Json& json)
    {
        return std::dynamic_pointer_cast<T>(fromJson(classOf<T>(), json));
    }
    // One record per element of a list; nothing when the JSON is not a list or an element fails.
    template <typename T>
    static std::optional<std::vector<std::shared_ptr<T>>> arrayFromJson(const Json& json)
    {
        if (!json.is_array() || !nestsWithinLimit(json))
            return std::nullopt;
        std::vector<std::shared_ptr<T>> records;
        records.reserve(json.size());
        for (const Json& element : json) {
            auto record = fromJson<T>(element);
            if (!record)
                return std::nullopt;
            records.push_back(std::move(record));
        }
        return records;
    }
    // The mapper's answer form: a dictionary gives one record, a list a list of records
    // (as a Value), anything else nothing.
    static Value resolve(const Class& cls, const Json& json);
    // The same for JSON text; nothing when the text is not JSON.
    static Value resolveText(const Class& cls, std::string_view text);

    // Fills an existing record from a dictionary; false at the first value that does not fit
    // (or when the JSON is not a dictionary); fields set before it keep their new values. Too
    // deep a dictionary changes nothing.
    static bool fill(Object& record, const Json& dictionary);

    // Fields holding a value, own and inherited, under their JSON keys.
    static Json toJson(const Object& record);
    // The record's class's own fields by name; null where a field holds nothing.
    static Json toDictionary(const Object& record);
    // Texts, numbers and nulls as they are, lists and dictionaries element by element, records
    // as toDictionary.
    static Json toPlainJson(const Value& value);

    // Replaces null in the fields that the record's own class declares (not inherited ones):
    // text "", number 0, list [], dictionary {}; other fields keep their null.
    static void replaceNullProperties(Object& record);
    // The same for the fields that the given class declares.
    static void replaceNullProperties(Object& record, const Class& declaringClass);
    // Every object field that the given class itself declares and that is absent is set to the
    // default ("NONE" unless given); fields already set and scalar fields are left alone.
    static void fillAbsentProperties(Object& record, const Class& declaringClass, const Value& defaultValue = Value("NONE"));
};

} // namespace foundation

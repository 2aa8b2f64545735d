/*
 * Gives each field type one set of static conversions, chosen at compile time by the field's C++
 * type, which Property reaches through its access table. Values come in by set or setJson, which
 * answer false when the kind does not fit, and go out by get or writeJson, where false means there
 * is nothing to write. Wrapper types build on the traits of what they hold, so lists, optionals
 * and records nest freely. Types differ in whether they can remember null, and this decides what
 * the null replacement can do for them.
 */
#pragma once

// How each kind of model field is reflected: its type name and its conversions to and from
// values and JSON (see Reflection.h for the list). Another library adds a field type by
// specialising PropertyTraits.
#include "platform/foundation/time/Date.h"
#include "platform/foundation/values/Bytes.h"
#include "platform/foundation/values/Image.h"
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Object.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace foundation {

namespace detail {

// Implemented by the JSON-to-model mapping (JsonModel.cpp).
bool fillRecordFromJson(Object& record, const Json& dictionary);
// Used by the nested-record trait, so a record inside a list or an optional is written through the
// same call.
Json recordToJson(const Object& record);

// Order matters: bool and the one-byte types are matched by type first, the rest by size and sign.
// A long is therefore "q" where it has eight bytes and "i" where it has four.
template <typename T>
constexpr const char* scalarTypeName()
{
    if constexpr (std::is_same_v<T, bool>)
        return "B";
    else if constexpr (std::is_same_v<T, float>)
        return "f";
    else if constexpr (std::is_same_v<T, double>)
        return "d";
    else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char>)
        return "c";
    else if constexpr (std::is_same_v<T, unsigned char>)
        return "C";
    else if constexpr (sizeof(T) == 2)
        return std::is_signed_v<T> ? "s" : "S";
    else if constexpr (sizeof(T) == 4)
        return std::is_signed_v<T> ? "i" : "I";
    else
        return std::is_signed_v<T> ? "q" : "Q";
}

// A number in the range of T (integers saturate, NaN is 0).
template <typename T>
T numberAs(const Number& number)
{
    if constexpr (std::is_same_v<T, bool>)
        return number.boolValue();
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<T>(number.doubleValue());
    else if constexpr (std::is_unsigned_v<T>) {
        // Only negative numbers wrap: -1 into an unsigned int gives 4294967295. An Unsigned number
        // is never negative and goes straight to the clamp below.
        if (number.kind() != Number::Kind::Unsigned && number.integerValue() < 0)
            return static_cast<T>(number.integerValue()); // wraps, like a C conversion
        // Too large a number saturates: 300 into an unsigned char gives 255. A real such as -0.5
        // truncates to 0 and arrives here too.
        unsigned long long v = number.unsignedLongLongValue();
        return v > static_cast<unsigned long long>(std::numeric_limits<T>::max()) ? std::numeric_limits<T>::max()
                                                                                   : static_cast<T>(v);
    } else {
        // A real loses its fraction and is clamped to 64 bits here, then the result is clamped to
        // T: 3000000000 for an int becomes 2147483647.
        long long v = number.integerValue();
        if (v > static_cast<long long>(std::numeric_limits<T>::max()))
            return std::numeric_limits<T>::max();
        if (v < static_cast<long long>(std::numeric_limits<T>::min()))
            return std::numeric_limits<T>::min();
        return static_cast<T>(v);
    }
}

} // namespace detail

// How a field type is reflected. Every specialisation gives:
//   typeName(), kScalar, get, set, setJson, writeJson, isNothing, isNull, replaceNull
// with the meanings of the Property members of the same names, and may give
// registerNestedClasses() to register the record classes it holds.
template <typename T, typename Enable = void>
struct PropertyTraits;

// Arithmetic fields have no state for absent or null, so they are never nothing, are always
// written to JSON, even as 0, and are skipped by the null replacement.
template <typename T>
struct PropertyTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static std::string typeName() { return detail::scalarTypeName<T>(); }
    static constexpr bool kScalar = true;
    // Going through Number keeps the kind: a bool stays a truth value, an unsigned 64-bit field
    // stays Unsigned, and a char is carried as its integer code.
    static Value get(const T& field) { return Value(Number(field)); }
    static bool set(T& field, const Value& value)
    {
        // Nothing, null, lists and records are refused, so the scalar keeps its old content.
        if (!value.number() && !value.text())
            return false;
        // A truth value takes a text's truth reading ("YES"), other scalars its numeric one.
        if constexpr (std::is_same_v<T, bool>)
            field = value.boolValue();
        else
            field = detail::numberAs<T>(value.numberValue());
        return true;
    }
    static bool setJson(T& field, const Json& json)
    {
        // Null is accepted without touching the field. Answering false would fail the whole
        // mapping over one null scalar.
        if (json.is_null())
            return true;
        // Sent through set so that JSON obeys the same range rules as other values; 3000000000 for
        // an int field saturates here as well.
        if (json.is_number() || json.is_boolean())
            return set(field, Value(Number::fromJson(json)));
        if (json.is_string())
            return set(field, Value(json.get_ref<const std::string&>()));
        return false;
    }
    static bool writeJson(const T& field, Json& out)
    {
        out = field;
        return true;
    }
    static bool isNothing(const T&) { return false; }
    static bool isNull(const T&) { return false; }
    static bool replaceNull(T&) { return false; }
};

template <>
struct PropertyTraits<Text> {
    static std::string typeName() { return "NSString"; }
    static constexpr bool kScalar = false;
    static Value get(const Text& field) { return Value(field); }
    // Absent and null are handled apart so that the field remembers which one it was given.
    // Numbers become their text form, and lists, records, dates and the like leave the field
    // unchanged.
    static bool set(Text& field, const Value& value)
    {
        if (value.isNothing())
            field.reset();
        else if (value.isNull())
            field.setNull();
        else if (value.text())
            field = *value.text();
        else if (value.number())
            field = value.number()->stringValue();
        else
            return false;
        return true;
    }
    // Mirrors set for raw JSON: 12 is stored as "12", true as "1", and null is kept as null. A
    // list or dictionary is refused.
    static bool setJson(Text& field, const Json& json)
    {
        if (json.is_string())
            field = json.get_ref<const std::string&>();
        else if (json.is_null())
            field.setNull();
        else if (json.is_number() || json.is_boolean())
            field = Number::fromJson(json).stringValue();
        else
            return false;
        return true;
    }
    static bool writeJson(const Text& field, Json& out)
    {
        // Both absent and null are left out of the written JSON, so a null that was received is
        // not sent back.
        if (!field.hasValue())
            return false;
        out = field.str();
        return true;
    }
    static bool isNothing(const Text& field) { return field.isNothing(); }
    static bool isNull(const Text& field) { return field.isNull(); }
    static bool replaceNull(Text& field)
    {
        // Acts on null only. An absent text stays absent, so "not sent" can still be told apart
        // after the replacement.
        if (!field.isNull())
            return false;
        field = "";
        return true;
    }
};

// A plain string has no null state. Conversions run on a temporary Text, which gives the same
// rules as a Text field and leaves the string untouched when the value is refused.
template <>
struct PropertyTraits<std::string> {
    static std::string typeName() { return "NSString"; }
    static constexpr bool kScalar = false;
    static Value get(const std::string& field) { return Value(field); }
    static bool set(std::string& field, const Value& value)
    {
        Text text;
        if (!PropertyTraits<Text>::set(text, value))
            return false;
        field = text.str();
        return true;
    }
    static bool setJson(std::string& field, const Json& json)
    {
        Text text;
        if (!PropertyTraits<Text>::setJson(text, json))
            return false;
        field = text.str();
        return true;
    }
    static bool writeJson(const std::string& field, Json& out)
    {
        // Always written, so an empty string appears in the JSON as "", unlike an absent Text.
        out = field;
        return true;
    }
    static bool isNothing(const std::string&) { return false; }
    static bool isNull(const std::string&) { return false; }
    static bool replaceNull(std::string&) { return false; }
};

template <>
struct PropertyTraits<Number> {
    static std::string typeName() { return "NSNumber"; }
    static constexpr bool kScalar = false;
    static Value get(const Number& field) { return Value(field); }
    // A text is stored by its numeric reading, so "12abc" becomes 12 and a text without a number
    // becomes 0, not absent.
    static bool set(Number& field, const Value& value)
    {
        if (value.isNothing())
            field.reset();
        else if (value.isNull())
            field = Number::null();
        else if (value.number() || value.text())
            field = value.numberValue();
        else
            return false;
        return true;
    }
    static bool setJson(Number& field, const Json& json)
    {
        // Truth values keep their own kind: true reads as 1 but is written back as true.
        if (json.is_number() || json.is_boolean())
            field = Number::fromJson(json);
        else if (json.is_null())
            field = Number::null();
        else if (json.is_string())
            field = Value(json.get_ref<const std::string&>()).numberValue();
        else
            return false;
        return true;
    }
    static bool writeJson(const Number& field, Json& out)
    {
        if (!field.hasValue())
            return false;
        out = field.toJson();
        return true;
    }
    static bool isNothing(const Number& field) { return field.isNothing(); }
    static bool isNull(const Number& field) { return field.isNull(); }
    static bool replaceNull(Number& field)
    {
        if (!field.isNull())
            return false;
        // An integer 0, which then counts as a value and is written to JSON, where the null was
        // left out.
        field = Number(0);
        return true;
    }
};

// A value field: a number or a text as the server sent it, null kept apart from nothing; the
// null replacement makes it the number 0.
template <>
struct PropertyTraits<Value> {
    static std::string typeName() { return "id"; }
    static constexpr bool kScalar = false;
    static Value get(const Value& field) { return field; }
    static bool set(Value& field, const Value& value)
    {
        // Only numbers, texts, null and nothing get in; lists, records, dates and bytes are
        // refused, which keeps the field to what setJson can also produce.
        if (!value.isEmptyValue() && !value.number() && !value.text())
            return false;
        field = value;
        return true;
    }
    static bool setJson(Value& field, const Json& json)
    {
        if (json.is_null())
            field = Value::null();
        else if (json.is_number() || json.is_boolean())
            field = Value(Number::fromJson(json));
        else if (json.is_string())
            field = Value(json.get_ref<const std::string&>());
        else
            return false;
        return true;
    }
    static bool writeJson(const Value& field, Json& out)
    {
        if (field.isEmptyValue())
            return false;
        // The kind survives the round trip: a text "12" is written as a text and a number 12 as a
        // number.
        out = field.toJson();
        return true;
    }
    static bool isNothing(const Value& field) { return field.isEmptyValue(); }
    static bool isNull(const Value& field) { return field.isNull(); }
    static bool replaceNull(Value& field)
    {
        if (!field.isNull())
            return false;
        field = Value(0);
        return true;
    }
};

// A whole list or dictionary kept as raw JSON. The template argument fixes which of the two the
// field takes, and the elements inside are not checked or converted.
template <Json::value_t K>
struct PropertyTraits<JsonContainer<K>> {
    using Field = JsonContainer<K>;
    static std::string typeName() { return K == Json::value_t::array ? "NSArray" : "NSDictionary"; }
    static constexpr bool kScalar = false;
    static Value get(const Field& field)
    {
        if (field.isAbsent())
            return {};
        // An empty Json is JSON null, so a null container comes out as a null value, while an
        // absent one has already returned nothing above.
        return Value::fromJson(field.isNull() ? Json() : field.json());
    }
    static bool set(Field& field, const Value& value)
    {
        // A value of the other container kind is refused: a dictionary for an "NSArray" field
        // answers false and changes nothing.
        if (value.isNothing())
            field.reset();
        else if (value.isNull())
            field.setNull();
        else if ((K == Json::value_t::array && value.array()) || (K == Json::value_t::object && value.dictionary()))
            field = Field(value.toJson());
        else
            return false;
        return true;
    }
    static bool setJson(Field& field, const Json& json)
    {
        // Null has its own JSON type, so it must be let through explicitly; without that a null
        // container would fail the whole mapping.
        if (json.type() != K && !json.is_null())
            return false;
        field = Field(json);
        return true;
    }
    static bool writeJson(const Field& field, Json& out)
    {
        if (!field.hasValue())
            return false;
        out = field.json();
        return true;
    }
    static bool isNothing(const Field& field) { return field.isNothing(); }
    static bool isNull(const Field& field) { return field.isNull(); }
    static bool replaceNull(Field& field)
    {
        if (!field.isNull())
            return false;
        // Gives [] or {} according to the template argument.
        field = Field::emptyContainer();
        return true;
    }
};

// An untyped value, kept as JSON; null counts as nothing.
template <>
struct PropertyTraits<Json> {
    static std::string typeName() { return ""; }
    static constexpr bool kScalar = false;
    static Value get(const Json& field) { return field.is_null() ? Value() : Value::fromJson(field); }
    static bool set(Json& field, const Value& value)
    {
        // Never refuses: whatever the value is, its JSON form replaces the field.
        field = value.toJson();
        return true;
    }
    static bool setJson(Json& field, const Json& json)
    {
        // Takes every kind of JSON, so this field cannot make a mapping fail.
        field = json;
        return true;
    }
    static bool writeJson(const Json& field, Json& out)
    {
        if (field.is_null())
            return false;
        out = field;
        return true;
    }
    static bool isNothing(const Json& field) { return field.is_null(); }
    // A stored null already counts as nothing, so it is never reported as null and the null
    // replacement leaves it alone.
    static bool isNull(const Json&) { return false; }
    static bool replaceNull(Json&) { return false; }
};

// Bytes; from JSON as Base64 text.
template <>
struct PropertyTraits<Bytes> {
    static std::string typeName() { return "NSData"; }
    static constexpr bool kScalar = false;
    static Value get(const Bytes& field) { return Value(field); }
    // Takes bytes only. A Base64 text is decoded by setJson but refused here.
    static bool set(Bytes& field, const Value& value)
    {
        if (value.isEmptyValue())
            field.clear();
        else if (value.data())
            field = *value.data();
        else
            return false;
        return true;
    }
    static bool setJson(Bytes& field, const Json& json)
    {
        if (json.is_null()) {
            field.clear();
            return true;
        }
        if (!json.is_string())
            return false;
        // Decoded into a temporary first, so text that is not Base64 fails the mapping without
        // harming the old bytes.
        auto bytes = base64Decode(json.get_ref<const std::string&>());
        if (!bytes)
            return false;
        field = std::move(*bytes);
        return true;
    }
    static bool writeJson(const Bytes& field, Json& out)
    {
        // Always written; empty bytes give the text "".
        out = base64Encode(field);
        return true;
    }
    static bool isNothing(const Bytes&) { return false; }
    static bool isNull(const Bytes&) { return false; }
    static bool replaceNull(Bytes&) { return false; }
};

// A date; from JSON as a millisecond timestamp (the service's form).
template <>
struct PropertyTraits<Date> {
    static std::string typeName() { return "NSDate"; }
    static constexpr bool kScalar = false;
    static Value get(const Date& field) { return Value(field); }
    static bool set(Date& field, const Value& value)
    {
        // A plain date cannot be emptied: nothing and null are refused and the old date stays. Use
        // an optional date where the field must be able to hold none.
        if (!value.date())
            return false;
        field = *value.date();
        return true;
    }
    static bool setJson(Date& field, const Json& json)
    {
        // Null succeeds but keeps the current date, where Bytes, lists and optionals are emptied
        // by it.
        if (json.is_null())
            return true;
        // Truth values are not numbers to the JSON library, so true is refused, as is a timestamp
        // sent as text.
        if (!json.is_number())
            return false;
        field = Date::fromMilliseconds(json.get<double>());
        return true;
    }
    static bool writeJson(const Date& field, Json& out)
    {
        out = field.milliseconds();
        return true;
    }
    static bool isNothing(const Date&) { return false; }
    static bool isNull(const Date&) { return false; }
    static bool replaceNull(Date&) { return false; }
};

// An image; from JSON as the Base64 text of its encoding.
template <>
struct PropertyTraits<std::shared_ptr<Image>> {
    static std::string typeName() { return "UIImage"; }
    static constexpr bool kScalar = false;
    static Value get(const std::shared_ptr<Image>& field) { return field ? Value(field) : Value(); }
    // A ready image is shared as it is, and bytes are decoded only when there is none. Bytes count
    // as fitting whatever the decoding makes of them.
    static bool set(std::shared_ptr<Image>& field, const Value& value)
    {
        if (value.isEmptyValue())
            field.reset();
        else if (auto image = value.image())
            field = std::move(image);
        else if (value.data())
            field = Image::fromData(*value.data());
        else
            return false;
        return true;
    }
    static bool setJson(std::shared_ptr<Image>& field, const Json& json)
    {
        Bytes bytes;
        // The Bytes trait does the kind check and the Base64 decoding. JSON null passes it as
        // empty bytes, which are then given to the image decoder.
        if (!PropertyTraits<Bytes>::setJson(bytes, json))
            return false;
        field = Image::fromData(bytes);
        return true;
    }
    static bool writeJson(const std::shared_ptr<Image>& field, Json& out)
    {
        if (!field)
            return false;
        // Written as PNG whatever encoding the image was read from, so the text may differ from
        // the one received.
        out = base64Encode(field->pngData());
        return true;
    }
    static bool isNothing(const std::shared_ptr<Image>& field) { return !field; }
    static bool isNull(const std::shared_ptr<Image>&) { return false; }
    static bool replaceNull(std::shared_ptr<Image>&) { return false; }
};

// A nested record; from JSON as a dictionary mapped onto a new record of the field's class.
template <typename R>
struct PropertyTraits<std::shared_ptr<R>, std::enable_if_t<std::is_base_of_v<Object, R>>> {
    static std::string typeName() { return std::string(R::kLumoClassName); }
    static constexpr bool kScalar = false;
    // The cast to Object shares ownership of the record and does not copy it.
    static Value get(const std::shared_ptr<R>& field) { return field ? Value(std::shared_ptr<Object>(field)) : Value(); }
    static bool set(std::shared_ptr<R>& field, const Value& value)
    {
        if (value.isEmptyValue()) {
            field.reset();
            return true;
        }
        // Checks the real class of the object: a record of R or of a class derived from it fits,
        // while another record, or a value that is no record, is refused.
        auto typed = std::dynamic_pointer_cast<R>(value.object());
        if (!typed)
            return false;
        field = std::move(typed);
        return true;
    }
    static bool setJson(std::shared_ptr<R>& field, const Json& json)
    {
        // Null simply empties the pointer. It is not remembered as null, so the null replacement
        // never creates a record here.
        if (json.is_null()) {
            field.reset();
            return true;
        }
        // A class that is abstract or has no default constructor can still be a field type and
        // compiles, but it then takes nothing from JSON except null.
        if constexpr (std::is_default_constructible_v<R> && !std::is_abstract_v<R>) {
            // Filled before it is assigned, so a misfit deep inside leaves the old record in
            // place. On success the old record is replaced, not merged: fields whose keys are
            // missing do not keep their earlier values.
            auto record = std::make_shared<R>();
            if (!json.is_object() || !detail::fillRecordFromJson(*record, json))
                return false;
            field = std::move(record);
            return true;
        } else {
            return false;
        }
    }
    static bool writeJson(const std::shared_ptr<R>& field, Json& out)
    {
        if (!field)
            return false;
        out = detail::recordToJson(*field);
        return true;
    }
    static bool isNothing(const std::shared_ptr<R>& field) { return !field; }
    static bool isNull(const std::shared_ptr<R>&) { return false; }
    static bool replaceNull(std::shared_ptr<R>&) { return false; }
    // Called for its effect only: asking for the class registers it.
    static void registerNestedClasses() { classOf<R>(); }
};

// A typed list; elements that hold nothing are written to JSON as null.
template <typename E>
struct PropertyTraits<std::vector<E>, std::enable_if_t<!std::is_same_v<E, std::uint8_t>>> {
    using Element = PropertyTraits<E>;
    static std::string typeName() { return "NSArray"; }
    static constexpr bool kScalar = false;
    // Each element goes through its own trait, so a list of records becomes an array of record
    // values and an empty pointer becomes a nothing element at its place.
    static Value get(const std::vector<E>& field)
    {
        Value::Array array;
        array.reserve(field.size());
        for (const auto& element : field)
            array.push_back(Element::get(element));
        return Value(std::move(array));
    }
    static bool set(std::vector<E>& field, const Value& value)
    {
        if (value.isEmptyValue()) {
            field.clear();
            return true;
        }
        const auto* array = value.array();
        if (!array)
            return false;
        // Built aside and moved in at the end: one element that does not fit refuses the whole
        // list and the old one stays.
        std::vector<E> result(array->size());
        for (std::size_t i = 0; i < array->size(); ++i)
            if (!Element::set(result[i], (*array)[i]))
                return false;
        field = std::move(result);
        return true;
    }
    static bool setJson(std::vector<E>& field, const Json& json)
    {
        if (json.is_null()) {
            field.clear();
            return true;
        }
        if (!json.is_array())
            return false;
        // Elements start value-initialised, and a scalar keeps that on null: [1, null, 3] for a
        // list of int gives 1, 0, 3. In set above, the same list with a null element is refused,
        // because scalars take no null there.
        std::vector<E> result(json.size());
        for (std::size_t i = 0; i < json.size(); ++i)
            if (!Element::setJson(result[i], json[i]))
                return false;
        field = std::move(result);
        return true;
    }
    static bool writeJson(const std::vector<E>& field, Json& out)
    {
        // An empty list is written as [], so a list field is always present in the JSON.
        out = Json::array();
        for (const auto& element : field) {
            Json item;
            // The result is ignored on purpose: an element with nothing to write leaves the item
            // null, which keeps the later elements at their positions.
            Element::writeJson(element, item);
            out.push_back(std::move(item));
        }
        return true;
    }
    static bool isNothing(const std::vector<E>&) { return false; }
    static bool isNull(const std::vector<E>&) { return false; }
    static bool replaceNull(std::vector<E>&) { return false; }
    static void registerNestedClasses()
    {
        // Only traits that can hold records have this member, so it is tested for first. Lists of
        // lists pass the call down until a record class is reached.
        if constexpr (requires { Element::registerNestedClasses(); })
            Element::registerNestedClasses();
    }
};

// An optional field: absent when empty, otherwise as its value type.
template <typename E>
struct PropertyTraits<std::optional<E>> {
    using Inner = PropertyTraits<E>;
    static std::string typeName() { return Inner::typeName(); }
    // Not a scalar even around a number, because it can be emptied; only the type name is taken
    // from the inner type.
    static constexpr bool kScalar = false;
    static Value get(const std::optional<E>& field) { return field ? Inner::get(*field) : Value(); }
    static bool set(std::optional<E>& field, const Value& value)
    {
        // Handled before the inner trait, which may refuse an empty value, as int does, or store a
        // null of its own.
        if (value.isEmptyValue()) {
            field.reset();
            return true;
        }
        E inner{};
        if (!Inner::set(inner, value))
            return false;
        field = std::move(inner);
        return true;
    }
    static bool setJson(std::optional<E>& field, const Json& json)
    {
        // This is what tells "sent as null or not at all" from a sent 0: for an optional int, null
        // empties the field and 0 stores 0.
        if (json.is_null()) {
            field.reset();
            return true;
        }
        // Converted into a fresh inner value, so a refused value leaves the field as it was,
        // whether empty or set.
        E inner{};
        if (!Inner::setJson(inner, json))
            return false;
        field = std::move(inner);
        return true;
    }
    // Also false when the optional is set but its inner value has nothing to write, such as an
    // empty record pointer.
    static bool writeJson(const std::optional<E>& field, Json& out) { return field && Inner::writeJson(*field, out); }
    static bool isNothing(const std::optional<E>& field) { return !field; }
    static bool isNull(const std::optional<E>&) { return false; }
    static bool replaceNull(std::optional<E>&) { return false; }
    static void registerNestedClasses()
    {
        if constexpr (requires { Inner::registerNestedClasses(); })
            Inner::registerNestedClasses();
    }
};

} // namespace foundation

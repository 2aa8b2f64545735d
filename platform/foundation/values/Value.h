#pragma once

// A dynamic value: what a property holds when it is read or set by name, what the settings store
// keeps and what a keyed archive carries. It is nothing (no value), null (the server's JSON
// null), a number, a text, bytes, a date, a list, a dictionary (keys in insertion order), an
// image or an object (a model record).
//
// Readings are inert, like JsonReader's: a text's number reading is its leading number, a
// number's text reading its text form, anything else reads as "", 0 or false.
#include "platform/foundation/time/Date.h"
#include "platform/foundation/values/Bytes.h"
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Text.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace foundation {

class Image;
class Object;

class Value {
public:
    enum class Kind : std::uint8_t { Nothing, Null, Number, Text, Data, Date, Array, Dictionary, Image, Object };
    using Array = std::vector<Value>;
    using Dictionary = std::vector<std::pair<std::string, Value>>;

    Value() = default;
    static Value null();
    // A number with a value; nothing and null stay nothing and null.
    Value(const Number& number);
    Value(bool value) : Value(Number(value)) {}
    template <typename T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    Value(T value) : Value(Number(value))
    {
    }
    // A text with a value; nothing and null stay nothing and null.
    Value(const Text& text);
    Value(std::string text) : storage_(std::move(text)) {}
    Value(std::string_view text) : storage_(std::string(text)) {}
    Value(const char* text) : storage_(std::string(text ? text : "")) {}
    Value(Bytes bytes) : storage_(std::move(bytes)) {}
    Value(Date date) : storage_(date) {}
    Value(Array array) : storage_(std::move(array)) {}
    Value(Dictionary dictionary) : storage_(std::move(dictionary)) {}
    Value(std::shared_ptr<Image> image);
    Value(std::shared_ptr<Object> object);
    template <typename T>
        requires(std::is_base_of_v<Object, T> && !std::is_same_v<T, Object>)
    Value(std::shared_ptr<T> object) : Value(std::shared_ptr<Object>(std::move(object)))
    {
    }

    // JSON null becomes null; numbers, texts, lists and dictionaries map one to one. Nothing when
    // lists and dictionaries nest deeper than kMaxNestingDepth (the reading stops there).
    static Value fromJson(const Json& json);
    // Nothing and null give JSON null; bytes give Base64 text; a date its seconds since 1970;
    // an image the Base64 text of its PNG; an object the dictionary of its own properties.
    Json toJson() const;

    Kind kind() const;
    bool isNothing() const { return kind() == Kind::Nothing; }
    bool isNull() const { return kind() == Kind::Null; }
    // Nothing or null.
    bool isEmptyValue() const { return isNothing() || isNull(); }

    // The held value of that kind, or null.
    const Number* number() const { return std::get_if<Number>(&storage_); }
    const std::string* text() const { return std::get_if<std::string>(&storage_); }
    const Bytes* data() const { return std::get_if<Bytes>(&storage_); }
    const Date* date() const { return std::get_if<Date>(&storage_); }
    const Array* array() const { return std::get_if<Array>(&storage_); }
    const Dictionary* dictionary() const { return std::get_if<Dictionary>(&storage_); }
    Array* array() { return std::get_if<Array>(&storage_); }
    Dictionary* dictionary() { return std::get_if<Dictionary>(&storage_); }
    std::shared_ptr<Image> image() const;
    std::shared_ptr<Object> object() const;

    // The member of a dictionary under the key; nothing when absent or not a dictionary.
    const Value& operator[](std::string_view key) const;
    // Adds or replaces a member; turns a non-dictionary into an empty dictionary first.
    void set(std::string_view key, Value value);
    // Removes a member; true when there was one.
    bool remove(std::string_view key);

    std::string stringValue() const;
    long long integerValue() const;
    int intValue() const;
    double doubleValue() const;
    bool boolValue() const;
    // As a Number: numbers as they are, texts by their numeric reading, null as null.
    Number numberValue() const;
    // As a Text: texts as they are, numbers in their text form, null as null.
    Text textValue() const;

    friend bool operator==(const Value& a, const Value& b);

private:
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    struct ImageRef {
        std::shared_ptr<Image> image;
        bool operator==(const ImageRef& o) const { return image == o.image; }
    };
    struct ObjectRef {
        std::shared_ptr<Object> object;
        bool operator==(const ObjectRef& o) const { return object == o.object; }
    };
    std::variant<std::monostate, NullTag, Number, std::string, Bytes, Date, Array, Dictionary, ImageRef, ObjectRef> storage_;
};

// Values, texts and numbers in test failure messages (as their JSON form).
void PrintTo(const Value& value, std::ostream* os);
void PrintTo(const Text& text, std::ostream* os);
void PrintTo(const Number& number, std::ostream* os);

} // namespace foundation

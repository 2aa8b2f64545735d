#pragma once

// The one way server answers and parameter dictionaries are read. Reading is inert: a key of a
// null, of an absent value or of a value of another kind gives nothing, and nothing reads as
// the empty text, 0, false, an empty list or an empty dictionary. Numbers and texts read into
// each other the way the server's values are used (see Conversions.h): "12abc" is 12, "YES"
// is true, 1.0 is the text "1".
//
//     JsonReader answer(json);
//     long long userId = answer["result"]["userId"].integerValue();
//     for (const Json& item : answer["result"]["list"].arrayValue()) ...
//
// A reader only points into the JSON value; keep that value alive while reading.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <string>
#include <string_view>

namespace foundation {

class JsonReader {
public:
    JsonReader() = default;
    JsonReader(const Json& json) : json_(&json) {}

    // The member of a dictionary; nothing for other values and missing keys.
    JsonReader operator[](std::string_view key) const;
    JsonReader operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    JsonReader operator[](const std::string& key) const { return (*this)[std::string_view(key)]; }
    // The element of a list; nothing for other values and indexes past the end.
    JsonReader at(std::size_t index) const;

    // The value itself; a null value when there is nothing.
    const Json& json() const;

    // The key is missing (or the container had no such key); null counts as present.
    bool isAbsent() const { return json_ == nullptr; }
    // Absent or null.
    bool isNothing() const;
    bool isText() const;
    bool isNumber() const; // numbers and truth values
    bool isArray() const;
    bool isDictionary() const;
    bool contains(std::string_view key) const;

    // Texts as they are, numbers in their text form, truth values "1"/"0"; else "".
    std::string stringValue() const;
    long long integerValue() const;
    long long longLongValue() const { return integerValue(); }
    int intValue() const;
    double doubleValue() const;
    float floatValue() const { return static_cast<float>(doubleValue()); }
    bool boolValue() const;
    // The list or dictionary; an empty one for anything else.
    const Json& arrayValue() const;
    const Json& dictionaryValue() const;
    // Elements of a list or members of a dictionary; 0 otherwise.
    std::size_t count() const;

    // Model-property readings that keep absent and null apart: a text is taken as it is and a
    // number in its text form; a number is taken as it is and a text by its numeric reading.
    Text text() const;
    Number number() const;
    // A value field as sent: a number or a text as it is, null kept apart from absent; lists
    // and dictionaries give nothing.
    Value value() const;

private:
    const Json* json_ = nullptr;
};

} // namespace foundation

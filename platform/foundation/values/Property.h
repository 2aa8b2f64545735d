#pragma once

// One reflected property of a class: its name, its type name and typed access to the field
// through the Value kind. The type names are the system's: "i", "q", "Q", "B", "d", "f", "c",
// "s", "S", "I", "C" for scalars, "NSString", "NSNumber", "NSArray", "NSDictionary", "NSData",
// "NSDate", "UIImage" and model class names for objects, "" for an untyped JSON value.
//
// Beside plain get and set, a property applies the object store's conversions:
// - storageValue(): truth values and integers as numbers, doubles as doubles, floats rounded to
//   three decimals, objects as they are, other scalars (char, short, unsigned int) nothing;
// - setStoredValue(): "NSDate" from a "yyyy-MM-dd HH:mm:ss" text (device zone), scalars only
//   from numbers, "NSArray"/"NSDictionary" from JSON text, "UIImage" from bytes, other objects
//   as they come; scalar kinds outside i, B, d, f, q, Q are left unchanged.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Value.h"

#include <string>
#include <string_view>

namespace foundation {

class Object;

class Property {
public:
    // Typed access to one field, made by Reflection.h for each described member.
    struct Access {
        Value (*get)(const Object&);
        bool (*set)(Object&, const Value&);
        bool (*setJson)(Object&, const Json&);
        bool (*writeJson)(const Object&, Json& out); // false when the field holds nothing
        bool (*isNothing)(const Object&);
        bool (*isNull)(const Object&);
        bool (*replaceNull)(Object&); // true when a null was replaced
    };

    Property(std::string name, std::string typeName, std::string jsonKey, bool scalar, const Access& access)
        : name_(std::move(name)), typeName_(std::move(typeName)), jsonKey_(std::move(jsonKey)), scalar_(scalar),
          access_(&access)
    {
    }

    const std::string& name() const { return name_; }
    // "" for an untyped value.
    const std::string& typeName() const { return typeName_; }
    // The key of the field in server JSON (the name unless the class maps it).
    const std::string& jsonKey() const { return jsonKey_; }
    bool isScalar() const { return scalar_; }

    // The field as a value (scalars as numbers; absent objects as nothing, nulls as null).
    Value get(const Object& object) const { return access_->get(object); }
    // Sets the field from a value of a fitting kind, converting numbers and texts into each
    // other; nothing empties an object field. False (field unchanged) when the kind cannot fit.
    bool set(Object& object, const Value& value) const { return access_->set(object, value); }

    Value storageValue(const Object& object) const;
    void setStoredValue(Object& object, const Value& value) const;

    // JSON-to-model: sets the field from a JSON value (a text field takes a number as its text,
    // a number field a text by its numeric reading, records take dictionaries, lists of records
    // take lists); false when the value cannot fit.
    bool setJson(Object& object, const Json& json) const { return access_->setJson(object, json); }
    // Model-to-JSON: writes the field's JSON form into `out`; false when it holds nothing.
    bool writeJson(const Object& object, Json& out) const { return access_->writeJson(object, out); }

    // An object field that is absent or null (scalars never are).
    bool isNothing(const Object& object) const { return access_->isNothing(object); }
    bool isNull(const Object& object) const { return access_->isNull(object); }
    // Null replaced by the type's default: text "", number 0, list [], dictionary {}.
    bool replaceNull(Object& object) const { return access_->replaceNull(object); }

private:
    std::string name_;
    std::string typeName_;
    std::string jsonKey_;
    bool scalar_;
    const Access* access_;
};

} // namespace foundation

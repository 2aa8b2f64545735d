#pragma once

// Reflection over model records for storage and answers: filling a class's absent fields with
// a default before a row is written, and turning records into plain JSON values.
//
// Fields are reached only through the declaring class's own reflection and only on a record
// of that class or one derived from it; any other record is left alone. The fixed-schema
// caches write "NONE" into absent row fields through the same code
// (foundation::JsonModel::fillAbsentProperties).
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Object.h"
#include "platform/foundation/values/Value.h"

#include <string>
#include <vector>

class NSObjectRuntime {
public:
    static constexpr const char* kAbsentDefault = "NONE";

    // Every object field that `classes` itself declares (not inherited ones) and that is absent
    // is set to the default; set fields, JSON nulls and scalars are left as they are. Nothing
    // happens when `info` is not of that class or one derived from it.
    static void checkObjectPropertyWithInfo(
        foundation::Object& info, const foundation::Class& classes, const foundation::Value& withObject);
    // The same with the default "NONE".
    static void checkObjectPropertyWithInfo(foundation::Object& info, const foundation::Class& classes);

    // Texts, numbers and null as they are, lists and dictionaries element by element, records
    // as getObjectData; nothing reads as null.
    static foundation::Json getObjectInternal(const foundation::Value& value);
    // The fields that the record's class itself declares, by name: each field's plain JSON,
    // null where it holds nothing.
    static foundation::Json getObjectData(const foundation::Object& object);
    // The values of the record's own-class fields that hold something, in declaration order.
    static std::vector<foundation::Value> getObjectAllPropertyWithInfo(const foundation::Object& info);
    // The names of the record's own-class fields with every "_" removed; names left empty are
    // left out.
    static std::vector<std::string> getObjectAllPropertyNameWithInfo(const foundation::Object& info);
    static const foundation::Class& getObjectClass(const foundation::Object& object) { return object.objectClass(); }
};

#pragma once

// Between reflected records and SQLite: the layout of a class's table, the bound values of an
// object's properties and the setting of properties from a result row.
//
// Values are bound by kind: nothing and null as NULL, numbers as 64-bit integers (truth values
// 0 or 1) or doubles, texts as texts, bytes as blobs (empty bytes as an empty blob), lists and
// dictionaries as pretty-printed JSON text, images as PNG blobs, dates as "yyyy-MM-dd HH:mm:ss"
// text, records as the JSON text of their fields. Conversions never throw: a text inside a list,
// dictionary or record that is not valid UTF-8 is written with U+FFFD for each bad byte.
#include "storage/LumoDBDataExecute.h"
#include "storage/ModelLayout.h"
#include "storage/SqlValue.h"
#include "storage/Statement.h"

#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/Object.h"
#include "platform/foundation/values/Value.h"

#include <vector>

namespace storage {

// The layout of the class's own properties, made once per class.
const ModelLayout& layoutOf(const foundation::Class& cls);

SqlValue sqlValueOf(const foundation::Value& value);
foundation::Value valueOf(const SqlValue& value);

// The storage value of each own property of the object's class, in layout order.
std::vector<SqlValue> storedValues(const foundation::Object& object);
// Sets the properties named by the row's columns from their stored values.
void assignRow(foundation::Object& object, const ModelLayout& layout, const foundation::Class& cls,
    const Statement& row, LumoDBDataExecute::Columns columns);

} // namespace storage

#pragma once

// Readings shared by the circle records: service codes through fixed tables, nested records
// built only when their key holds a value, and lists built element by element.
#include "app/helpers/LumoRecordReading.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/JsonReader.h"

#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace circles {

using CodeTable = std::initializer_list<std::pair<std::string_view, long long>>;

// The value of a code text exactly as sent; 0 for a missing key, a code outside the table or a
// value that is not a text.
inline long long codeValue(const foundation::JsonReader& code, CodeTable table)
{
    if (!code.isText())
        return 0;
    const auto text = code.stringValue();
    for (const auto& [name, value] : table)
        if (name == text)
            return value;
    return 0;
}

// The circle's and the topic's publishing scope.
inline long long publishTypeValue(const foundation::JsonReader& code)
{
    return codeValue(code, {{"OPB01", 1}, {"OPV02", 2}, {"APB00", 3}});
}

// The truth of a value: false, 0, "NO" and null read NO, as do a missing key and a list or
// dictionary; true, non-zero numbers and texts such as "1", "YES" or "true" read YES.
inline bool truthValue(const foundation::JsonReader& value) { return value.boolValue(); }

using lumo::recordIfPresent;
using lumo::recordList;
using lumo::listAsSent;

} // namespace circles

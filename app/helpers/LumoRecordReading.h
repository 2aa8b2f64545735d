#pragma once

// Readings that model records share: nested records built only when their key holds a value,
// lists of records built element by element, and lists kept as sent.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/JsonReader.h"

#include <memory>
#include <vector>

namespace lumo {

// A record built from the value when the key holds one (null counts as no value); else none.
template <class Record>
std::shared_ptr<Record> recordIfPresent(const foundation::JsonReader& value)
{
    if (value.isNothing())
        return nullptr;
    return std::make_shared<Record>(value.json());
}

// One record per element of a list, in order; an empty list for anything else.
template <class Record>
std::vector<std::shared_ptr<Record>> recordList(const foundation::JsonReader& list)
{
    std::vector<std::shared_ptr<Record>> records;
    const auto& elements = list.arrayValue();
    records.reserve(elements.size());
    for (const auto& element : elements)
        records.push_back(std::make_shared<Record>(element));
    return records;
}

// A list as sent: absent stays absent, null stays null for the null replacement.
inline foundation::JsonList listAsSent(const foundation::JsonReader& value)
{
    return value.isAbsent() ? foundation::JsonList() : foundation::JsonList(value.json());
}

} // namespace lumo

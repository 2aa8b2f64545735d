#pragma once

// One course column of the open-class lists' column menu. Filled once from a column
// dictionary; JSON nulls end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoCourseColumnInfo : public foundation::Object {
    LUMO_OBJECT(LumoCourseColumnInfo)
public:
    foundation::Number columnId;
    foundation::Text columnName;

    LumoCourseColumnInfo() = default;
    explicit LumoCourseColumnInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCourseColumnInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoCourseColumnInfo, (foundation::Object), (columnId, columnName))

#pragma once

// Turns the current row of a cache-database query into a row record. Every column is read as text;
// NULL and "NONE" count as no value.
#include "storage/LumoBeaconDeviceRecord.h"
#include "storage/LumoDraftRecord.h"
#include "storage/LumoJSONCacheRecord.h"
#include "storage/LumoPushRecord.h"
#include "storage/LumoReadMarkRecord.h"
#include "storage/Statement.h"

#include <optional>
#include <string>
#include <vector>

class LumoResultSetMapping {
public:
    // The draft columns, read in table order and filed under the names of the list (nothing for an
    // empty list); a missing or empty value becomes "".
    static std::optional<LumoDraftRecord> cacheDBModelForColumnArray(
        const storage::Statement& row, const std::vector<std::string>& columns);
    // A push record; empty columns become the placeholders of the record kind ("lumoAppURI", ...,
    // "NONE" for objType) and objId the number of its integer value. Nothing for an empty list.
    static std::optional<LumoPushRecord> cacheDBPushModelForColumnArray(
        const storage::Statement& row, const std::vector<std::string>& columns);
    static LumoReadMarkRecord cacheDBReadedModelForColumn(const storage::Statement& row);
    static LumoJSONCacheRecord cacheDBJSONModelForColumn(const storage::Statement& row);
    static LumoBeaconDeviceRecord cacheDBIBeaconModelForColumn(const storage::Statement& row);

    // The column's text; nothing when the column is missing, NULL or "NONE".
    static foundation::Text textForColumn(const storage::Statement& row, std::string_view column);
};

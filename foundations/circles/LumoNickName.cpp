#include "foundations/circles/LumoNickName.h"

#include "storage/LumoPredicate.h"
#include "storage/NSObjectDB.h"

#include "platform/foundation/loop/ThreadCheck.h"

#include <optional>
#include <vector>

namespace {

const bool lumoNickNameRegistered = (foundation::registerClasses<LumoNickName>(), true);

// The key as the number it is stored as: numbers as they are, texts by their numeric reading.
foundation::Number storedKey(const foundation::Value& key) { return key.numberValue(); }

// The rows the key's condition chooses; nothing when the table cannot be read (it may not exist
// yet). The key reaches SQLite as a bound value, never as part of the statement.
std::optional<std::vector<LumoNickName>> rowsOfKey(const foundation::Number& key)
{
    return NSObjectDB::selectWithPredicate<LumoNickName>(
        LumoPredicate::predicateWithFormat("userId = '%@'", key.stringValue()));
}

bool sameKey(const LumoNickName& row, const foundation::Number& key)
{
    return row.userid.hasValue() && row.userid.integerValue() == key.integerValue();
}

const LumoNickName* firstOfKey(const std::optional<std::vector<LumoNickName>>& rows, const foundation::Number& key)
{
    if (!rows)
        return nullptr;
    for (const auto& row : *rows)
        if (sameKey(row, key))
            return &row;
    return nullptr;
}

} // namespace

std::shared_ptr<LumoNickName> LumoNickName::nickNamesUserId(const foundation::Value& key)
{
    (void)lumoNickNameRegistered;
    const auto number = storedKey(key);
    if (number.isNothing())
        return nullptr;
    const auto rows = rowsOfKey(number);
    if (!rows)
        return nullptr;
    for (auto row = rows->rbegin(); row != rows->rend(); ++row)
        if (sameKey(*row, number))
            return std::make_shared<LumoNickName>(*row);
    return nullptr;
}

long long LumoNickName::getIdxWithUserId(const foundation::Value& key)
{
    const auto number = storedKey(key);
    if (number.isNothing())
        return 0;
    const auto rows = rowsOfKey(number);
    const auto* row = firstOfKey(rows, number);
    return row ? row->idx : 0;
}

long long LumoNickName::getNickNameInfo(const foundation::Value& key, long long idx)
{
    LUMO_ASSERT_MAIN_THREAD();
    const auto number = storedKey(key);
    // A key without a value would add a row on every call and never find it again.
    if (number.isNothing())
        return 0;
    const auto rows = rowsOfKey(number);
    if (const auto* row = firstOfKey(rows, number))
        return row->idx;
    // First use without the circles tab's table: make it, so the index is kept.
    if (!rows)
        NSObjectDB::createTable<LumoNickName>();
    LumoNickName record;
    record.idx = idx;
    record.userid = number;
    NSObjectDB::saveWithIfError(record, [](const LumoDBError&) {});
    return getIdxWithUserId(number);
}

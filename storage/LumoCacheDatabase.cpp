/*
 * Stores and reads push records, read marks, JSON answers and beacon devices, with a table for
 * each. Writes check the table name through quotedTable, bind their values and go through run(),
 * except for the JSON insert, which holds one connection for a transaction. Reads fetch whole
 * tables through queryRows and pick the wanted rows in memory, from the back where the last match
 * should win. Methods without a table name in their parameters work on the fixed table of their
 * kind. A table has to be created with the column order that its insert uses, since the inserts
 * name no columns.
 */
#include "storage/LumoCacheDatabase.h"

#include "storage/LumoResultSetMapping.h"
#include "storage/SqlNames.h"

namespace {

// The order is a contract: insertCacheDBDateWithTableName binds its values in this order, with
// objType before objId. The reader is given the same list.
const std::vector<std::string> kPushColumns{"LumoAppURI", "TrainingClassId", "LessonId", "TopicalId", "objType", "objId"};
const std::vector<std::string> kJSONCacheColumns{
    "USERID", "JSONSTRING", "FUNCTIONCODE", "OFFLINECACHEID", "JSONCACHEID", "TIMESTAMP"};

// Holds a text that is not empty.
bool hasText(const foundation::Text& text) { return text.hasValue() && !text.empty(); }

std::optional<LumoPushRecord> pushRecord(const storage::Statement& row)
{
    return LumoResultSetMapping::cacheDBPushModelForColumnArray(row, kPushColumns);
}

std::optional<LumoJSONCacheRecord> jsonRecord(const storage::Statement& row)
{
    return LumoResultSetMapping::cacheDBJSONModelForColumn(row);
}

std::optional<LumoBeaconDeviceRecord> beaconRecord(const storage::Statement& row)
{
    return LumoResultSetMapping::cacheDBIBeaconModelForColumn(row);
}

// The statement that removes the rows a JSON-cache row of the insert type replaces; nothing for
// types that replace no row.
std::optional<std::pair<std::string, storage::SqlValue>> jsonReplacedRows(
    const std::string& table, unsigned inserType, const LumoJSONCacheRecord& info)
{
    // Types 0 and 3 replace by function code, type 1 by offline cache id. Another type, such as 2,
    // replaces nothing, so its insert leaves the earlier rows to the table's own constraints and
    // its delete does nothing.
    if (inserType == 0 || inserType == 3)
        return std::pair{"DELETE FROM " + table + " WHERE FUNCTIONCODE = ?", storage::textValue(info.functionCode)};
    if (inserType == 1)
        return std::pair{"DELETE FROM " + table + " WHERE OFFLINECACHEID = ?", storage::textValue(info.offlineCacheId)};
    return std::nullopt;
}

} // namespace

LumoCacheDatabase& LumoCacheDatabase::shareInstance()
{
    // Made on the first call and held by pointer, so no destructor runs for it at exit.
    static LumoCacheDatabase* instance = new LumoCacheDatabase();
    return *instance;
}

// Creates the push table alone; the read marks, the JSON cache and the beacon list have create
// methods of their own, which must run before those tables are used.
void LumoCacheDatabase::createDB()
{
    initDB();
    createTableName(kDateBaseApplePushLiseName, kPushColumns);
}

void LumoCacheDatabase::createTableName(const std::string& tableName, const std::vector<std::string>& rows)
{
    // The push and JSON inserts that use this table shape bind six values, so a list of another
    // length creates nothing, and the caller is not told.
    if (rows.size() != 6)
        return;
    createTextTable(tableName, rows);
}

// Push records -----------------------------------------------------------------------------------

void LumoCacheDatabase::insertCacheDBDateWithTableName(const std::string& tableName, LumoPushRecord& info)
{
    const auto table = quotedTable(tableName);
    if (!table)
        return;
    // Comes before the values are read, so that gaps are filled when str() is called. `info` is
    // the caller's own record, and what is filled in stays there.
    fillAbsentFields(info);
    const storage::SqlValue values[] = {info.lumoAppURI.str(), info.trainingClassId.str(), info.lessonId.str(),
        info.topicalId.str(), info.objType.str(), info.objIdText()};
    // OR REPLACE removes an older row only where the table has a unique or primary key that both
    // rows share.
    run("INSERT OR REPLACE INTO " + *table + " VALUES(?,?,?,?,?,?)", values);
}

std::optional<std::vector<LumoPushRecord>> LumoCacheDatabase::queryCacheDBAllDataWithTableName(const std::string& tableName)
{
    return queryRows<LumoPushRecord>(tableName, pushRecord);
}

std::optional<std::vector<LumoPushRecord>> LumoCacheDatabase::queryCacheDBAllData()
{
    return queryCacheDBAllDataWithTableName(kDateBaseApplePushLiseName);
}

std::vector<LumoPushRecord> LumoCacheDatabase::querySomeOneDateWithTableName(const std::string& tableName, const std::string& key)
{
    std::vector<LumoPushRecord> found;
    // A query without a result becomes an empty list, so callers cannot tell it from no match.
    // value_or yields a vector of its own, which lets matching records be moved out.
    for (auto& record : queryCacheDBAllDataWithTableName(tableName).value_or(std::vector<LumoPushRecord>{}))
        if (record.objIdText() == key)
            found.push_back(std::move(record));
    return found;
}

std::vector<LumoPushRecord> LumoCacheDatabase::querySomeOneDateWithKey(const std::string& key)
{
    return querySomeOneDateWithTableName(kDateBaseApplePushLiseName, key);
}

std::vector<LumoPushRecord> LumoCacheDatabase::queryTypeDateWithTableName(const std::string& tableName, const std::string& key)
{
    std::vector<LumoPushRecord> found;
    // The key is compared with the stored form. A record built by initWithDictionary holds a page
    // code, so "subjectInvite" does not find it but "MODEL_CONFIG_COMMUNITY" does.
    for (auto& record : queryCacheDBAllDataWithTableName(tableName).value_or(std::vector<LumoPushRecord>{}))
        if (record.objType == key)
            found.push_back(std::move(record));
    return found;
}

void LumoCacheDatabase::deleteTheRowWithTableName(const std::string& tableName, const std::string& key)
{
    if (const auto table = quotedTable(tableName)) {
        // The id is bound as text, in the form objIdText() gave it at the insert. Several rows
        // with that id go together.
        const storage::SqlValue value = key;
        run("DELETE FROM " + *table + " WHERE objId = ?", std::span(&value, 1));
    }
}

void LumoCacheDatabase::deleteTheRowWithKey(const std::string& key) { deleteTheRowWithTableName(kDateBaseApplePushLiseName, key); }

// The table name comes second here, while deleteTheRowWithTableName takes it first. Both
// parameters are strings, so a mix-up still compiles.
void LumoCacheDatabase::deleteAllKindRowWithIdentifier(const std::string& identifier, const std::string& tableName)
{
    if (const auto table = quotedTable(tableName)) {
        const storage::SqlValue kind = identifier;
        run("DELETE FROM " + *table + " WHERE objType = ?", std::span(&kind, 1));
    }
}

void LumoCacheDatabase::deleteAllKindRowWithKey(const std::string& key)
{
    deleteAllKindRowWithIdentifier(key, kDateBaseApplePushLiseName);
}

// `identifier` names the column to set and `objc` the column to match; `modifyString` and `key`
// are their values. With "objType", "NONE", "objId" and "42" in the order identifier,
// modifyString, objc, key, rows whose objId is "42" get the objType "NONE".
bool LumoCacheDatabase::modifyCacheDBDataWithTableName(const std::string& tableName,
    const foundation::Text& identifier, const foundation::Text& modifyString,
    const foundation::Text& objc, const foundation::Text& key)
{
    const auto table = quotedTable(tableName);
    if (!table || !modifyString.hasValue() || !key.hasValue())
        return false;
    // Column names cannot be bound like values and become part of the SQL text, so they have to
    // pass this check before they are quoted.
    if (!storage::isSafeName(identifier.str()) || !storage::isSafeName(objc.str()))
        return false;
    const storage::SqlValue values[] = {modifyString.str(), key.str()};
    return run("UPDATE " + *table + " SET " + storage::quotedName(identifier.str()) + " = ? WHERE " +
            storage::quotedName(objc.str()) + " = ?",
        values);
}

// Read marks -------------------------------------------------------------------------------------

void LumoCacheDatabase::createReadedCacheTable() { createTableName(DateBaseReadedListName, "USERID", "DetailId"); }

// The column names are free here, but the insert below and modifyJSONDataWithValue use USERID and
// DetailId by name, so a table meant for them needs those names.
void LumoCacheDatabase::createTableName(const std::string& tableName, const std::string& userId, const std::string& detailId)
{
    const std::string columns[] = {userId, detailId};
    createTextTable(tableName, columns);
}

void LumoCacheDatabase::insertCacheDBReadedDateWithTableName(const std::string& tableName, LumoReadMarkRecord& info)
{
    const auto table = quotedTable(tableName);
    if (!table)
        return;
    fillAbsentFields(info);
    const storage::SqlValue values[] = {info.userId.str(), info.detailId.str()};
    // Keeps one row per pair without relying on a table constraint: marking the same user and
    // detail a second time selects nothing to insert. The numbered parameters let two bound values
    // serve all four places, and as check and insert are one statement, no other writer can get in
    // between.
    run("INSERT INTO " + *table + " SELECT ?1, ?2 WHERE NOT EXISTS (SELECT 1 FROM " + *table +
            " WHERE USERID = ?1 AND DetailId = ?2)",
        values);
}

std::optional<std::vector<LumoReadMarkRecord>> LumoCacheDatabase::queryCacheDBAllReadedDataWithTableName(
    const std::string& tableName)
{
    return queryRows<LumoReadMarkRecord>(tableName, [](const storage::Statement& row) {
        // The mapping returns a plain record here; it is wrapped because queryRows takes a
        // function that may also give no record.
        return std::optional(LumoResultSetMapping::cacheDBReadedModelForColumn(row));
    });
}

std::optional<LumoReadMarkRecord> LumoCacheDatabase::queryCacheDBReadedDataWithTableName(
    const std::string& tableName, const foundation::Text& detailId)
{
    if (!detailId.hasValue())
        return std::nullopt;
    const auto marks = queryCacheDBAllReadedDataWithTableName(tableName);
    if (!marks)
        return std::nullopt;
    // Walks from the last row to the first, so with several marks for one detail the last one read
    // is returned.
    for (auto it = marks->rbegin(); it != marks->rend(); ++it)
        if (it->detailId == detailId.str())
            return *it;
    return std::nullopt;
}

// Looks by detail id alone; the user id of the mark is not compared. A missing id, a failed query
// and an unmarked detail all give false.
bool LumoCacheDatabase::isReadedForDetailId(const foundation::Text& detailId)
{
    return queryCacheDBReadedDataWithTableName(DateBaseReadedListName, detailId).has_value();
}

// Works on the read marks and not on the JSON cache: the value becomes the USERID of the rows that
// have this detail id.
void LumoCacheDatabase::modifyJSONDataWithValue(const std::string& value, const std::string& detailId)
{
    const storage::SqlValue values[] = {value, detailId};
    run(std::string("UPDATE ") + DateBaseReadedListName + " SET USERID = ? WHERE DetailId = ?", values);
}

// JSON cache -------------------------------------------------------------------------------------

void LumoCacheDatabase::createJSONCacheTable() { createTableName(DateBaseJSONCacheListName, kJSONCacheColumns); }

void LumoCacheDatabase::insertJSONDataWithWithInfo(LumoJSONCacheRecord& info, unsigned inserType)
{
    insertJSONDataWithWithTableName(DateBaseJSONCacheListName, info, inserType);
}

void LumoCacheDatabase::insertJSONDataWithWithTableName(
    const std::string& tableName, LumoJSONCacheRecord& info, unsigned inserType)
{
    const auto table = quotedTable(tableName);
    if (!table)
        return;
    // Has to come before jsonReplacedRows, so that the delete compares with the same filled value
    // that the insert will store.
    fillAbsentFields(info);
    // The transaction belongs to one connection, so both statements must run on this `db`; run()
    // of this class is not used here. Each early return below ends the transaction first.
    auto db = inits();
    if (!db.isOpen() || !db.begin())
        return;
    // The replaced rows go only when the new row is in: both in one transaction.
    if (const auto replaced = jsonReplacedRows(*table, inserType, info)) {
        // With type 0 and function code "A", the old "A" rows are deleted and the new one added.
        // If either step fails, the rollback brings the old rows back, so a failed refresh does
        // not cost the cached answer.
        if (!db.run(replaced->first, std::span(&replaced->second, 1)))
            return db.rollback();
    }
    // Follows the order of kJSONCacheColumns; a change there has to be made here as well.
    const storage::SqlValue values[] = {info.userId.str(), info.jsonString.str(), info.functionCode.str(),
        info.offlineCacheId.str(), info.jsonCacheId.str(), info.timestamp.str()};
    if (!db.run("INSERT OR REPLACE INTO " + *table + " VALUES(?, ?, ?, ?, ?, ?)", values))
        return db.rollback();
    if (!db.commit())
        db.rollback();
}

std::optional<std::vector<LumoJSONCacheRecord>> LumoCacheDatabase::queryJSONAllDataWithTableName(const std::string& tableName)
{
    return queryRows<LumoJSONCacheRecord>(tableName, jsonRecord);
}

std::optional<std::vector<LumoJSONCacheRecord>> LumoCacheDatabase::queryJSONAllData()
{
    return queryJSONAllDataWithTableName(DateBaseJSONCacheListName);
}

std::optional<foundation::Json> LumoCacheDatabase::queryJSONDataWithFunctionCode(const foundation::Text& functionCode)
{
    if (!functionCode.hasValue())
        return std::nullopt;
    const auto records = queryJSONAllData();
    if (!records)
        return std::nullopt;
    // The last row with the code decides. If its text does not parse, or is a bare value such as
    // 5, the answer is empty and older rows with the same code are not tried.
    for (auto it = records->rbegin(); it != records->rend(); ++it) {
        if (!(it->functionCode == functionCode.str()))
            continue;
        auto json = foundation::parseJson(it->jsonString.str());
        if (json.is_discarded() || !(json.is_object() || json.is_array()))
            return std::nullopt;
        return json;
    }
    return std::nullopt;
}

std::vector<LumoJSONCacheRecord> LumoCacheDatabase::queryJSONAllOfflineCacheData()
{
    std::vector<LumoJSONCacheRecord> offline;
    // A row counts as offline data when its offline cache id is present and not empty; the other
    // JSON rows are left out, and a failed query gives an empty list.
    for (auto& record : queryJSONAllData().value_or(std::vector<LumoJSONCacheRecord>{}))
        if (hasText(record.offlineCacheId))
            offline.push_back(std::move(record));
    return offline;
}

std::optional<LumoJSONCacheRecord> LumoCacheDatabase::queryJSONDataWithOfflineCacheId(
    const foundation::Text& offlineCacheId)
{
    if (!offlineCacheId.hasValue())
        return std::nullopt;
    auto offline = queryJSONAllOfflineCacheData();
    // The last row stored for the id wins. The list is local, so the record can be moved out of
    // it.
    for (auto it = offline.rbegin(); it != offline.rend(); ++it)
        if (it->offlineCacheId == offlineCacheId.str())
            return std::move(*it);
    return std::nullopt;
}

void LumoCacheDatabase::deleteJSONDataAllOfflineCacheWithCourses(const std::vector<std::string>& courses)
{
    // The rows are read again for each course, as a list apart from the table, so deleting during
    // the loop does not disturb it. One row with a JSON cache id is enough to delete the whole
    // course: type 1 removes the rows that share the offline cache id, also those without a JSON
    // cache id. A further match repeats the delete and finds nothing.
    for (const auto& course : courses)
        for (const auto& record : queryJSONAllOfflineCacheData())
            if (record.offlineCacheId == course && hasText(record.jsonCacheId))
                deleteJSONDataWithInserType(1, record);
}

void LumoCacheDatabase::deleteJSONDataWithInserType(unsigned inserType, const LumoJSONCacheRecord& info)
{
    deleteJSONDataWithTableName(DateBaseJSONCacheListName, inserType, info);
}

void LumoCacheDatabase::deleteJSONDataWithTableName(
    const std::string& tableName, unsigned inserType, const LumoJSONCacheRecord& info)
{
    const auto table = quotedTable(tableName);
    if (!table)
        return;
    // Uses the same rule as the insert, so a type deletes just the rows that inserting the record
    // with that type would have replaced.
    if (const auto replaced = jsonReplacedRows(*table, inserType, info))
        run(replaced->first, std::span(&replaced->second, 1));
}

bool LumoCacheDatabase::modifyJSONDataWithTableName(const std::string& tableName,
    const foundation::Text& value, const foundation::Text& key, unsigned inserType)
{
    const auto table = quotedTable(tableName);
    // The type selects a column here and not a set of rows: 1 sets JSONCACHEID, 2 sets TIMESTAMP.
    // Type 2, which replaces no row in the insert, is valid here, while 0 and 3 are refused.
    if (!table || !value.hasValue() || !key.hasValue() || (inserType != 1 && inserType != 2))
        return false;
    // The column name comes from two fixed literals, so it needs no name check. With type 1, value
    // "77" and key "c9", the rows whose OFFLINECACHEID is "c9" get the JSONCACHEID "77".
    const char* column = inserType == 1 ? "JSONCACHEID" : "TIMESTAMP";
    const storage::SqlValue values[] = {value.str(), key.str()};
    return run("UPDATE " + *table + " SET " + column + " = ? WHERE OFFLINECACHEID = ?", values);
}

bool LumoCacheDatabase::modifyJSONDataWithValue(
    const foundation::Text& value, const foundation::Text& key, unsigned inserType)
{
    return modifyJSONDataWithTableName(DateBaseJSONCacheListName, value, key, inserType);
}

// Beacon devices ---------------------------------------------------------------------------------

void LumoCacheDatabase::createIBeaconListTable()
{
    // The eight names pick the overload for beacon tables and set the column order that the beacon
    // insert relies on.
    createTableName(DateBaseIBeaconListName, "USERID", "UUID", "NAME", "MACADDRESS", "MAJOR", "MINOR", "TYPE",
        "DEVICERELATEID");
}

void LumoCacheDatabase::createTableName(const std::string& tableName, const std::string& userId,
    const std::string& uuid, const std::string& name, const std::string& macAddress, const std::string& major,
    const std::string& minor, const std::string& type, const std::string& deviceRelateId)
{
    // The parameters are all strings, so swapped arguments compile and would silently change the
    // column order.
    const std::string columns[] = {userId, uuid, name, macAddress, major, minor, type, deviceRelateId};
    createTextTable(tableName, columns);
}

void LumoCacheDatabase::insertCacheDBIBeaconDateWithInfo(LumoBeaconDeviceRecord& info)
{
    insertCacheDBIBeaconDateWithTableName(DateBaseIBeaconListName, info);
}

void LumoCacheDatabase::insertCacheDBIBeaconDateWithTableName(const std::string&, LumoBeaconDeviceRecord& info)
{
    fillAbsentFields(info);
    // Only the eight texts are stored. majorNew, minorNew and typeNew are left out, because they
    // can be worked out again from the texts.
    const storage::SqlValue values[] = {info.userId.str(), info.uuid.str(), info.name.str(), info.macAddress.str(),
        info.major.str(), info.minor.str(), info.type.str(), info.deviceRelateId.str()};
    run(std::string("INSERT INTO ") + DateBaseIBeaconListName + " VALUES (?, ?, ?, ?, ?, ?, ?, ?)", values);
}

std::optional<std::vector<LumoBeaconDeviceRecord>> LumoCacheDatabase::queryCacheDBAllIBeaconRecordsWithTableName(
    const std::string& tableName)
{
    return queryRows<LumoBeaconDeviceRecord>(tableName, beaconRecord);
}

std::vector<std::string> LumoCacheDatabase::queryCacheDBAllIBeaconUUID()
{
    std::vector<std::string> uuids;
    // Keeps the order of the rows and any repeated uuid, and passes over records without one. A
    // failed query gives an empty list.
    for (auto& record : queryCacheDBAllIBeaconRecordsWithTableName(DateBaseIBeaconListName).value_or(
             std::vector<LumoBeaconDeviceRecord>{}))
        if (record.uuid.hasValue())
            uuids.push_back(record.uuid.str());
    return uuids;
}

std::optional<LumoBeaconDeviceRecord> LumoCacheDatabase::lastIBeaconRecordWithUUID(const std::string& uuid)
{
    auto records = queryCacheDBAllIBeaconRecordsWithTableName(DateBaseIBeaconListName);
    if (!records)
        return std::nullopt;
    // Searches from the end, so when a uuid occurs in several rows the last one read is returned.
    // The comparison is exact, including upper and lower case.
    for (auto it = records->rbegin(); it != records->rend(); ++it)
        if (it->uuid == uuid)
            return std::move(*it);
    return std::nullopt;
}

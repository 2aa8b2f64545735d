#pragma once

// The one object through which the system uses the cache database: the draft tables it inherits,
// the push-record table (red points of remote notifications), the read marks, the JSON cache of
// server answers and the organisation's beacon devices. Six fixed-schema tables, all columns texts.
//
// The shared instance holds no state; each operation runs on its own connection (see
// LumoDraftDatabase). Absent fields are written as "NONE" and "NONE" reads back as no value.
// Removing a push-record kind removes the records of that kind; read marks are kept per user and
// item; a JSON-cache insert replaces the rows of its insert type in one transaction.
#include "storage/LumoBeaconDeviceRecord.h"
#include "storage/LumoDraftDatabase.h"
#include "storage/LumoJSONCacheRecord.h"
#include "storage/LumoPushRecord.h"
#include "storage/LumoReadMarkRecord.h"

#include <optional>
#include <string>
#include <vector>

class LumoCacheDatabase : public LumoDraftDatabase {
public:
    static constexpr const char* kDateBaseApplePushLiseName = "kDateBaseApplePushLiseName";
    static constexpr const char* DateBaseReadedListName = "DateBaseReadedListName";
    static constexpr const char* DateBaseJSONCacheListName = "DateBaseJSONCacheListName";
    static constexpr const char* DateBaseIBeaconListName = "DateBaseIBeaconListName";

    static LumoCacheDatabase& shareInstance();

    // Draft tables and the push-record table, where missing.
    void createDB();
    // A table of six text columns when it does not exist; nothing unless there are six names.
    void createTableName(const std::string& tableName, const std::vector<std::string>& rows);

    // Push records.
    void insertCacheDBDateWithTableName(const std::string& tableName, LumoPushRecord& info);
    std::optional<std::vector<LumoPushRecord>> queryCacheDBAllDataWithTableName(const std::string& tableName);
    std::optional<std::vector<LumoPushRecord>> queryCacheDBAllData();
    // The records whose objId, as decimal text, equals the key.
    std::vector<LumoPushRecord> querySomeOneDateWithTableName(const std::string& tableName, const std::string& key);
    std::vector<LumoPushRecord> querySomeOneDateWithKey(const std::string& key);
    // The records whose objType equals the key.
    std::vector<LumoPushRecord> queryTypeDateWithTableName(const std::string& tableName, const std::string& key);
    // Deletes every row with that objId, of whatever kind.
    void deleteTheRowWithTableName(const std::string& tableName, const std::string& key);
    void deleteTheRowWithKey(const std::string& key);
    // Deletes the records of one kind (page code), with or without an object id.
    void deleteAllKindRowWithIdentifier(const std::string& identifier, const std::string& tableName);
    void deleteAllKindRowWithKey(const std::string& key);
    // Sets the column `identifier` to `modifyString` in the rows whose column `objc` equals `key`.
    bool modifyCacheDBDataWithTableName(const std::string& tableName, const foundation::Text& identifier,
        const foundation::Text& modifyString, const foundation::Text& objc,
        const foundation::Text& key);

    // Read marks (Readed).
    void createReadedCacheTable();
    void createTableName(const std::string& tableName, const std::string& userId, const std::string& detailId);
    // Adds the mark unless that user already has a mark for that item.
    void insertCacheDBReadedDateWithTableName(const std::string& tableName, LumoReadMarkRecord& info);
    std::optional<std::vector<LumoReadMarkRecord>> queryCacheDBAllReadedDataWithTableName(const std::string& tableName);
    // The last mark of the item, by any user.
    std::optional<LumoReadMarkRecord> queryCacheDBReadedDataWithTableName(const std::string& tableName,
        const foundation::Text& detailId);
    bool isReadedForDetailId(const foundation::Text& detailId);
    void modifyJSONDataWithValue(const std::string& value, const std::string& detailId);

    // JSON cache (JSONCache). Insert types: 0 first page and 3 search answer (replace the rows of the
    // function code), 1 offline course row (replaces the rows of the offline cache id).
    void createJSONCacheTable();
    void insertJSONDataWithWithInfo(LumoJSONCacheRecord& info, unsigned inserType);
    void insertJSONDataWithWithTableName(const std::string& tableName, LumoJSONCacheRecord& info, unsigned inserType);
    std::optional<std::vector<LumoJSONCacheRecord>> queryJSONAllDataWithTableName(const std::string& tableName);
    std::optional<std::vector<LumoJSONCacheRecord>> queryJSONAllData();
    // The answer last cached under the function code, by any user; nothing when it is not JSON.
    std::optional<foundation::Json> queryJSONDataWithFunctionCode(const foundation::Text& functionCode);
    // The rows that have an offline cache id.
    std::vector<LumoJSONCacheRecord> queryJSONAllOfflineCacheData();
    std::optional<LumoJSONCacheRecord> queryJSONDataWithOfflineCacheId(const foundation::Text& offlineCacheId);
    // Deletes the offline rows of the courses whose JSON cache id is not empty.
    void deleteJSONDataAllOfflineCacheWithCourses(const std::vector<std::string>& courses);
    void deleteJSONDataWithInserType(unsigned inserType, const LumoJSONCacheRecord& info);
    void deleteJSONDataWithTableName(const std::string& tableName, unsigned inserType, const LumoJSONCacheRecord& info);
    // Type 1 sets JSONCACHEID, type 2 TIMESTAMP of the offline rows of the key.
    bool modifyJSONDataWithTableName(const std::string& tableName, const foundation::Text& value,
        const foundation::Text& key, unsigned inserType);
    bool modifyJSONDataWithValue(const foundation::Text& value, const foundation::Text& key,
        unsigned inserType);

    // Beacon devices (iBeacon).
    void createIBeaconListTable();
    void createTableName(const std::string& tableName, const std::string& userId, const std::string& uuid,
        const std::string& name, const std::string& macAddress, const std::string& major, const std::string& minor,
        const std::string& type, const std::string& deviceRelateId);
    void insertCacheDBIBeaconDateWithInfo(LumoBeaconDeviceRecord& info);
    // Adds the device to the beacon-device table (the name given is not used).
    void insertCacheDBIBeaconDateWithTableName(const std::string& tableName, LumoBeaconDeviceRecord& info);
    std::optional<std::vector<LumoBeaconDeviceRecord>> queryCacheDBAllIBeaconRecordsWithTableName(
        const std::string& tableName);
    // The stored devices as device records of the beacon subsystem (see toDeviceVo).
    template <class DeviceVo>
    std::optional<std::vector<DeviceVo>> queryCacheDBAllIBeaconDataWithTableName(const std::string& tableName)
    {
        auto records = queryCacheDBAllIBeaconRecordsWithTableName(tableName);
        if (!records)
            return std::nullopt;
        std::vector<DeviceVo> devices;
        devices.reserve(records->size());
        for (const auto& record : *records)
            devices.push_back(record.toDeviceVo<DeviceVo>());
        return devices;
    }
    template <class DeviceVo>
    std::optional<std::vector<DeviceVo>> queryCacheDBAllIBeaconData()
    {
        return queryCacheDBAllIBeaconDataWithTableName<DeviceVo>(DateBaseIBeaconListName);
    }
    // The UUID of every stored device, in stored order, duplicates kept; a device stored without
    // one has none to list.
    std::vector<std::string> queryCacheDBAllIBeaconUUID();
    template <class DeviceVo>
    std::optional<DeviceVo> queryCacheDBForIBeanconByUUID(const std::string& uuid)
    {
        auto record = lastIBeaconRecordWithUUID(uuid);
        if (!record)
            return std::nullopt;
        return record->toDeviceVo<DeviceVo>();
    }

private:
    LumoCacheDatabase() = default;

    std::optional<LumoBeaconDeviceRecord> lastIBeaconRecordWithUUID(const std::string& uuid);
};

#pragma once

// The one object through which the shell and the feature screens reach the cache database for
// session-wide chores: the cache tables at launch, emptying them when another user signs in,
// red points from stored push records, list answers cached as JSON, read marks, the
// organisation's beacon devices and the upload of courses read offline. It keeps no cache data
// itself; the tables and their statements are LumoCacheDatabase's.
//
// What it guarantees:
// - A launch empties the comment and reply drafts and keeps every other table.
// - Rows written here carry the session's user id; the offline read-mark upload reports only
//   the signed-in user's rows and deletes only what the service accepted.
// - Missing arguments make the JSON and read-mark operations do nothing; database errors are
//   not reported.
// Main thread; the upload's answer arrives there too.
#include "app/session/LumoIBeaconOrgConfigJSONModel.h"

#include "api/LumoNetworkRequest.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"
#include "platform/outside/MapLocationService.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class AppDelegateManager {
public:
    // The JSON-cache id of an offline course row that is cached but not read.
    static constexpr const char* kNotReadJsonCacheId = "isCache";
    // The page code whose red point is removed when its tab is selected.
    static constexpr const char* kCommunityPageCode = "MODEL_CONFIG_COMMUNITY";

    static AppDelegateManager& shareInstance();

    // --- Set-up and clearing ---

    // Creates the six cache tables where missing, then empties the two draft tables.
    void setupDB();
    // Empties all six tables: drafts of comments and replies, push records, JSON cache, read
    // marks and beacon devices, in that order.
    void cleanAll();
    void cleanCommentsList();
    void cleanReplyList();
    void cleanPushList();
    void cleanJSONList();
    void cleanReadedList();
    void cleanIBeaconList();
    void cleanCacheDBListForTableName(const std::string& tableName);

    // --- Red points ---

    // Posts NotificationCreateRedPoint for every stored push record, in stored order.
    void checkCacheDB();
    // Posts NotificationRemoveRedPoint for the first community record and deletes every record
    // of that kind.
    void updateRedPointCacheDB();
    // NO: checkCacheDB; YES: updateRedPointCacheDB. The message is {objType: the record's kind,
    // "NONE" without one; objId: the record's id, "" without one}.
    void checkRedPointIsRemoveSubjectInvite(bool removeSubjectInvite);

    // --- JSON cache and offline courses ---

    // Stores the answer as the JSON text of a row of the session's user, replacing the rows of
    // the insert type (see LumoCacheDatabase). Nothing unless the answer (not null) and the four
    // texts are present ("" counts as present), or when the answer cannot be written as JSON.
    static void insertJSONDataWithJson(const foundation::Json& json, unsigned sceneType,
        const foundation::Text& functionCode, const foundation::Text& offlineId, const foundation::Text& jsonId,
        const foundation::Text& timestamp);
    // The same with "" for the offline id, the JSON-cache id and the timestamp.
    void insertJSONDataWithJson(const foundation::Json& json, unsigned sceneType, const foundation::Text& functionCode);
    // A row from the keys JSONSTRING, FUNCTIONCODE, OFFLINECACHEID, JSONCACHEID and TIMESTAMP,
    // all but the JSON text read as "" when missing or empty.
    void insertJSONDataForParams(const foundation::Json& params, unsigned sceneType);
    // The cached answer of an offline course; nothing without a row or when it is not JSON.
    static std::optional<foundation::Json> getJsonForCourseId(const foundation::Value& courseId);
    // Sets the JSON-cache id and the timestamp of the course's offline row and marks the course
    // read; YES when both changes succeeded. NO, changing nothing, without a row or when the row
    // is cached but not read (kNotReadJsonCacheId).
    static bool modityJSONDataWithValue(
        const foundation::Text& value, const foundation::Value& courseId, const foundation::Text& timestamp);
    // Writes the course's offline row again with the time now and the JSON-cache id "" when it
    // is read, kNotReadJsonCacheId otherwise, and marks the course read.
    void modityReadedByDetailsInfo(const foundation::Value& courseId, bool isReaded);
    // Reports the signed-in user's offline course rows that were read (course id, timestamp
    // and JSON-cache id present) to the service; deletes them once the service accepts them
    // (flag true). A failure keeps them for the next sign-in. The request's transfer, or null
    // when there was nothing to send.
    LumoNetworkRequest::Transfer markOffLineCourseReaded();
    // The course ids of the last upload.
    const std::vector<std::string>& offlineIds() const { return offlineIds_; }

    // --- Read marks and beacon devices ---

    // A read mark of the session's user for the object id; nothing for an absent id.
    static void insertDateToReadedForCourseId(const foundation::Value& courseId);
    // Stores each device of the answer's configuration, in order.
    void insertIBeaconList(const LumoIBeaconOrgConfigJSONModel& model);
    // The UUID of every stored device, in stored order, duplicates kept.
    std::vector<std::string> getCacheDBAllUUID();
    // Closes the beacon manager.
    void close();

    // --- Location ---

    // The map service's location service, made on the first call with a delegate of this
    // object that takes no action on its events. Every call stops it and starts it again, so a
    // fresh search for the user begins at the service's own accuracy.
    std::shared_ptr<outside::MapLocationService> shareInstanceLocationService();

private:
    AppDelegateManager() = default;

    std::vector<std::string> offlineIds_;
    std::shared_ptr<outside::MapLocationServiceDelegate> locationDelegate_;
    std::shared_ptr<outside::MapLocationService> locationService_;
};

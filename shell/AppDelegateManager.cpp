/*
 * Manages the local tables for comments, replies, pushes, cached JSON, read marks and beacon
 * devices, and hands out the map location service. setupDB has to run before the other database
 * calls, since it creates the database and its tables. For courses read offline, a cached row is
 * given a state and a time, markOffLineCourseReaded uploads the signed-in user's rows, and the
 * server's confirmation deletes them. An absent course id ends a lookup before it reaches the
 * database. Stored pushes come back out as red-point notifications.
 */
#include "shell/AppDelegateManager.h"

#include "app/helpers/NSStringFiltration.h"
#include "app/helpers/NSStringJson.h"
#include "app/session/LoginResultInfo.h"
#include "app/session/LumoBeaconManager.h"
#include "app/session/LumoOfflineCoursesJSONBean.h"
#include "app/session/LumoUserOfflineCopy.h"

#include "api/LumoSharedRequestForCourse.h"
#include "storage/LumoCacheDatabase.h"
#include "ui/controls/LumoRedPointNotifications.h"
#include "ui/data/NSDateTimestamp.h"
#include "ui/data/NSObjectJsonModel.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/foundation/text/Conversions.h"
#include "platform/foundation/values/JsonReader.h"

#include <utility>

namespace {

using foundation::Json;
using foundation::Text;

LumoCacheDatabase& database() { return LumoCacheDatabase::shareInstance(); }

// The session's user id as a number (null when there is none).
Json sessionUserId() { return LoginResultInfo::sharedLoginResult()->userId.toJson(); }

// The object id in its text form; nothing when absent.
std::optional<std::string> idText(const foundation::Value& id)
{
    // Tells "no id" apart from any text, so the callers can stop instead of searching with an
    // empty key.
    if (id.isEmptyValue())
        return std::nullopt;
    return id.stringValue();
}

// The red-point message of a stored push record.
Json redPointMessage(const LumoPushRecord& record)
{
    // Both keys are filled even for an incomplete record: an empty type and a null id give "NONE"
    // and "", so an observer finds an entry under each.
    return Json{{"objType", record.objType.empty() ? std::string("NONE") : record.objType.str()},
        {"objId", record.objId.is_null() ? Json("") : record.objId}};
}

} // namespace

AppDelegateManager& AppDelegateManager::shareInstance()
{
    // Created at the first call and shared from then on; the language guarantees a single
    // initialisation even with several threads.
    static AppDelegateManager manager;
    return manager;
}

// Set-up and clearing ----------------------------------------------------------------------------

void AppDelegateManager::setupDB()
{
    // The database comes before its tables. Comments and replies are then emptied, so they do not
    // outlast a launch, whereas pushes, cached JSON, read marks and beacon devices stay until they
    // are cleared on their own or by cleanAll.
    database().createDB();
    database().createJSONCacheTable();
    database().createReadedCacheTable();
    database().createIBeaconListTable();
    cleanCommentsList();
    cleanReplyList();
}

void AppDelegateManager::cleanAll()
{
    cleanCommentsList();
    cleanReplyList();
    cleanPushList();
    cleanJSONList();
    cleanReadedList();
    cleanIBeaconList();
}

void AppDelegateManager::cleanCommentsList() { cleanCacheDBListForTableName(LumoCacheDatabase::kDateBaseCommentsListName); }
void AppDelegateManager::cleanReplyList() { cleanCacheDBListForTableName(LumoCacheDatabase::kDateBaseReplyListName); }
void AppDelegateManager::cleanPushList() { cleanCacheDBListForTableName(LumoCacheDatabase::kDateBaseApplePushLiseName); }
void AppDelegateManager::cleanJSONList() { cleanCacheDBListForTableName(LumoCacheDatabase::DateBaseJSONCacheListName); }
void AppDelegateManager::cleanReadedList() { cleanCacheDBListForTableName(LumoCacheDatabase::DateBaseReadedListName); }
void AppDelegateManager::cleanIBeaconList() { cleanCacheDBListForTableName(LumoCacheDatabase::DateBaseIBeaconListName); }

void AppDelegateManager::cleanCacheDBListForTableName(const std::string& tableName)
{
    database().clearTableWithTableName(tableName);
}

// Red points -------------------------------------------------------------------------------------

void AppDelegateManager::checkCacheDB() { checkRedPointIsRemoveSubjectInvite(false); }

void AppDelegateManager::updateRedPointCacheDB() { checkRedPointIsRemoveSubjectInvite(true); }

// With false, a red point is announced for each stored push and the table is left as it is. With
// true, only records of type kCommunityPageCode matter, and their red point is taken away.
void AppDelegateManager::checkRedPointIsRemoveSubjectInvite(bool removeSubjectInvite)
{
    // No result means there is nothing to announce or remove, so no notification is posted.
    const auto records = database().queryCacheDBAllData();
    if (!records)
        return;
    auto& center = foundation::NotificationCenter::defaultCenter();
    for (const LumoPushRecord& record : *records) {
        if (!removeSubjectInvite) {
            center.post(LumoRedPointNotifications::NotificationCreateRedPoint, redPointMessage(record));
            continue;
        }
        if (record.objType != kCommunityPageCode)
            continue;
        center.post(LumoRedPointNotifications::NotificationRemoveRedPoint, redPointMessage(record));
        // Deletes the rows of this type together, which is why one removal notice is enough and
        // the loop ends after the first match.
        database().deleteAllKindRowWithKey(record.objType);
        return;
    }
}

// JSON cache and offline courses -----------------------------------------------------------------

void AppDelegateManager::insertJSONDataWithJson(const Json& json, unsigned sceneType, const Text& functionCode,
    const Text& offlineId, const Text& jsonId, const Text& timestamp)
{
    // All the values are required: if one is missing, nothing is written, so no row is stored that
    // later lookups could not place.
    if (json.is_null() || functionCode.isNothing() || offlineId.isNothing() || jsonId.isNothing()
        || timestamp.isNothing())
        return;
    // The row holds JSON as text, and content that cannot be converted is dropped rather than
    // stored empty.
    const auto jsonString = NSStringJson::convertJsonToStringFromJSONObject(json);
    if (!jsonString)
        return;
    auto record = LumoJSONCacheRecord::initWithDictionary(Json{{"USERID", sessionUserId()},
        {"JSONSTRING", *jsonString}, {"FUNCTIONCODE", functionCode.str()}, {"OFFLINECACHEID", offlineId.str()},
        {"JSONCACHEID", jsonId.str()}, {"TIMESTAMP", timestamp.str()}});
    database().insertJSONDataWithWithInfo(record, sceneType);
}

// Shorter form for content without ids or a time; it needs only the function code and leaves the
// storing to LumoUserOfflineCopy.
void AppDelegateManager::insertJSONDataWithJson(const Json& json, unsigned sceneType, const Text& functionCode)
{
    if (functionCode.isNothing())
        return;
    LumoUserOfflineCopy::store(json, sceneType, functionCode.str());
}

void AppDelegateManager::insertJSONDataForParams(const Json& params, unsigned sceneType)
{
    const foundation::JsonReader reader(params);
    // A null text is swapped for a default one before it reaches the filter, so the filter never
    // receives a null.
    const auto filtered = [&](const char* key) {
        Text value = reader[key].text();
        return NSStringFiltration::filterLengthIsZeroForString(value.isNull() ? Text() : value);
    };
    Json row{{"USERID", sessionUserId()}, {"FUNCTIONCODE", filtered("FUNCTIONCODE")},
        {"OFFLINECACHEID", filtered("OFFLINECACHEID")}, {"JSONCACHEID", filtered("JSONCACHEID")},
        {"TIMESTAMP", filtered("TIMESTAMP")}};
    // The key is set only for a real string; otherwise the record is built without it. Unlike the
    // overload above, this one writes the row even when values are missing.
    if (reader["JSONSTRING"].json().is_string())
        row["JSONSTRING"] = reader["JSONSTRING"].json();
    auto record = LumoJSONCacheRecord::initWithDictionary(row);
    database().insertJSONDataWithWithInfo(record, sceneType);
}

// Returns nothing for an absent id or a course without a cached row; otherwise the stored text is
// turned back into JSON.
std::optional<Json> AppDelegateManager::getJsonForCourseId(const foundation::Value& courseId)
{
    const auto key = idText(courseId);
    if (!key)
        return std::nullopt;
    const auto row = database().queryJSONDataWithOfflineCacheId(*key);
    if (!row)
        return std::nullopt;
    return NSStringJson::convertJsonStringToJSONObjectFromJsonString(row->jsonString.str());
}

bool AppDelegateManager::modityJSONDataWithValue(
    const Text& value, const foundation::Value& courseId, const Text& timestamp)
{
    const auto key = idText(courseId);
    if (!key)
        return false;
    const auto row = database().queryJSONDataWithOfflineCacheId(*key);
    // A row still marked kNotReadJsonCacheId is left alone, and the method returns before a read
    // mark is made. modityReadedByDetailsInfo can replace that mark.
    if (!row || row->jsonCacheId == kNotReadJsonCacheId)
        return false;
    // The two results are stored before they are combined, so the time is written even if the
    // state could not be. The read mark follows in either case, and true means that both updates
    // succeeded.
    const bool stateSet = database().modifyJSONDataWithValue(value, *key, 1);
    const bool timeSet = database().modifyJSONDataWithValue(timestamp, *key, 2);
    insertDateToReadedForCourseId(courseId);
    return stateSet && timeSet;
}

void AppDelegateManager::modityReadedByDetailsInfo(const foundation::Value& courseId, bool isReaded)
{
    const std::string now = NSDateTimestamp::timestampString();
    if (const auto key = idText(courseId)) {
        if (auto row = database().queryJSONDataWithOfflineCacheId(*key)) {
            // The row is replaced, not updated: it is deleted while it still has its old values,
            // then changed and inserted again under the same type 1.
            database().deleteJSONDataWithInserType(1, *row);
            // The empty id also keeps the row out of the upload, because markOffLineCourseReaded
            // skips rows without one.
            row->jsonCacheId = isReaded ? "" : kNotReadJsonCacheId;
            row->timestamp = now;
            database().insertJSONDataWithWithInfo(*row, 1);
        }
    }
    insertDateToReadedForCourseId(courseId);
}

// Gathers finished offline readings into one request. A null transfer means that nothing was sent:
// no rows, no signed-in user, or no row fit to report.
LumoNetworkRequest::Transfer AppDelegateManager::markOffLineCourseReaded()
{
    const auto rows = database().queryJSONAllOfflineCacheData();
    if (rows.empty())
        return nullptr;
    Json entries = Json::array();
    offlineIds_.clear();
    // Rows carry the user who read the course. Only the signed-in user's rows are reported, so
    // a previous user's reading on this device is never sent as the current user's.
    const foundation::Number& userId = LoginResultInfo::sharedLoginResult()->userId;
    if (userId.isNothing())
        return nullptr;
    const std::string user = userId.stringValue();
    for (const LumoJSONCacheRecord& row : rows) {
        // Compared as text, since the row stores the user id in that form. Rows of other users are
        // passed over, not deleted.
        if (row.userId != user)
            continue;
        const long long courseId = foundation::integerValueOf(row.offlineCacheId.str());
        const long long readTime = foundation::integerValueOf(row.timestamp.str());
        // A course id or time of 0 cannot be reported, so the row is skipped and stays stored. A
        // row with course "12", time "1500" and a filled cache id becomes courseId 12 and readTime
        // 1500.
        if (courseId == 0 || readTime == 0 || row.jsonCacheId.empty())
            continue;
        entries.push_back(Json{{"courseId", courseId}, {"readTime", readTime}});
        // The id is kept in its stored text form, because the deletion after the answer looks the
        // rows up by it.
        offlineIds_.push_back(row.offlineCacheId.str());
    }
    if (entries.empty())
        return nullptr;

    // The answer deletes what this upload sent, even when another upload has begun meanwhile.
    return LumoSharedRequestForCourse::MarkOffLineCourseReadedWithOffLineCourses(
        foundation::Value::fromJson(entries),
        [sent = offlineIds_](const Json& answer) {
            const auto bean = foundation::objectCast<LumoOfflineCoursesJSONBean>(
                NSObjectJsonModel::resultObjectToBeanWithClass(foundation::classOf<LumoOfflineCoursesJSONBean>(), answer)
                    .object());
            // Rows go only after the server has confirmed them. A refused or unreadable answer,
            // like a network error, leaves them in place for a later upload.
            if (bean && bean->flag.boolValue())
                database().deleteJSONDataAllOfflineCacheWithCourses(sent);
        },
        [](const net::Error&, bool) {});
}

// Read marks and beacon devices ------------------------------------------------------------------

void AppDelegateManager::insertDateToReadedForCourseId(const foundation::Value& courseId)
{
    const auto detailId = idText(courseId);
    if (!detailId)
        return;
    // The mark belongs to the session's user; without one the user id is stored as null.
    auto mark = LumoReadMarkRecord::initWithDictionary(Json{{"USERID", sessionUserId()}, {"DetailId", *detailId}});
    database().insertCacheDBReadedDateWithTableName(LumoCacheDatabase::DateBaseReadedListName, mark);
}

void AppDelegateManager::insertIBeaconList(const LumoIBeaconOrgConfigJSONModel& model)
{
    if (!model.result)
        return;
    // Devices are added to the table without clearing it first, so a full replacement needs
    // cleanIBeaconList beforehand. Null entries in the list are skipped.
    for (const auto& device : model.result->orgDeviceVoList) {
        if (!device)
            continue;
        auto record = device->toIBeaconModel();
        database().insertCacheDBIBeaconDateWithInfo(record);
    }
}

std::vector<std::string> AppDelegateManager::getCacheDBAllUUID() { return database().queryCacheDBAllIBeaconUUID(); }

// Closes the beacon manager; the database stays open.
void AppDelegateManager::close() { LumoBeaconManager::shareIbeaconManager()->close(); }

// Location ---------------------------------------------------------------------------------------

std::shared_ptr<outside::MapLocationService> AppDelegateManager::shareInstanceLocationService()
{
    // The service is created on first use without a lock, so calls have to stay on one thread.
    LUMO_ASSERT_MAIN_THREAD();
    if (!locationService_) {
        // The delegate is held in a member next to the service, so it lives on after this call.
        locationDelegate_ = std::make_shared<outside::MapLocationServiceDelegate>();
        locationService_ = outside::MapLocationService::create();
        locationService_->setDelegate(locationDelegate_);
    }
    // Every call restarts the location updates, including those of a service that is already
    // running, so asking for it is more than a plain read.
    locationService_->stopUserLocationService();
    locationService_->startUserLocationService();
    return locationService_;
}

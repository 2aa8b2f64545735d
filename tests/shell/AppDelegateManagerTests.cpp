// The start-up housekeeping of the cache database: launch clearing, red points from stored
// push records, cached answers, offline course rows and their upload, read marks and beacons.
#include "shell/AppDelegateManager.h"

#include "app/session/LoginResultInfo.h"
#include "app/session/LumoBeaconManager.h"
#include "storage/Database.h"
#include "storage/LumoCacheDatabase.h"
#include "tests/api/ApiTest.h"
#include "ui/controls/LumoRedPointNotifications.h"

#include "platform/devices/location/LocationSource.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonModel.h"
#include "platform/outside/MapLocationService.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using foundation::Json;
using foundation::Text;
using foundation::Value;
using testsupport::Reply;

// One constant serves the stubbed route, the request lookup and the request count, so the three
// cannot drift apart.
constexpr const char* kUploadPath = "basicCourse/markOffLineCourseReaded";

// Runs each test as user 7 against the shared manager and database. Stored rows take their user id
// from the current sign-in, so a test can plant another user's rows by switching the sign-in for a
// moment.
class AppDelegateManagerTest : public apitest::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        signIn(7);
        manager().setupDB();
    }
    void TearDown() override
    {
        storage::Database::closeIdleConnections();
        // Drops the beacon manager a test may have installed, so the shared pointer does not carry
        // it into the next test.
        LumoBeaconManager::setShareIbeaconManager(nullptr);
        ApiTest::TearDown();
    }

    static AppDelegateManager& manager() { return AppDelegateManager::shareInstance(); }
    static LumoCacheDatabase& db() { return LumoCacheDatabase::shareInstance(); }
    // Changes only the user id on the shared login result. Rows inserted afterwards belong to this
    // user, while rows already stored keep their old owner.
    static void signIn(long long userId) { LoginResultInfo::sharedLoginResult()->userId = userId; }

    // One row in each of the six tables.
    static void fillEveryTable()
    {
        LumoDraftRecord comment;
        // The draft tables are probed by key, so "42" here and the reply index "1" below must
        // match the lookups in tablesWithRows.
        comment.posts = "42";
        db().insertDateIsReply(false, comment);
        LumoDraftRecord reply;
        reply.replyIndex = "1";
        db().insertDateIsReply(true, reply);
        pushRecord(Json{{"objType", "taskRedPoint"}, {"objId", 5}});
        // The empty offline id is a present text, which is enough for the row to be stored. An
        // absent one would be refused.
        AppDelegateManager::insertJSONDataWithJson(Json{{"page", 1}}, 0, "FUN_LIST", "", "", "");
        AppDelegateManager::insertDateToReadedForCourseId(Value(88));
        LumoBeaconDeviceRecord beacon;
        beacon.uuid = "FDA50693";
        db().insertCacheDBIBeaconDateWithInfo(beacon);
    }
    // Which of the six tables hold rows, in the order drafts of comments and replies, push
    // records, JSON cache, read marks, beacon devices.
    static std::vector<bool> tablesWithRows()
    {
        // The two draft tables are asked for one known key each, the other four for any row at
        // all. A query that yields no value counts as an empty table.
        return {db().queryDateWithTableName(LumoCacheDatabase::kDateBaseCommentsListName, "42", "").has_value(),
            db().queryDateWithTableName(LumoCacheDatabase::kDateBaseReplyListName, "", "1").has_value(),
            !db().queryCacheDBAllData().value_or(std::vector<LumoPushRecord>{}).empty(),
            !db().queryJSONAllData().value_or(std::vector<LumoJSONCacheRecord>{}).empty(),
            !db().queryCacheDBAllReadedDataWithTableName(LumoCacheDatabase::DateBaseReadedListName)
                 .value_or(std::vector<LumoReadMarkRecord>{})
                 .empty(),
            !db().queryCacheDBAllIBeaconUUID().empty()};
    }

    static void pushRecord(const Json& payload)
    {
        auto record = LumoPushRecord::initWithDictionary(payload);
        db().insertCacheDBDateWithTableName(LumoCacheDatabase::kDateBaseApplePushLiseName, record);
    }

    // An offline course row of the signed-in user (insert type 1).
    static void offlineRow(const std::string& courseId, const std::string& jsonCacheId, const std::string& timestamp)
    {
        // The course id goes in twice: as a text inside the cached JSON, which getJsonForCourseId
        // gives back, and as the offline id that identifies the row. The JSON cache id and the
        // timestamp together tell whether the course counts as read.
        AppDelegateManager::insertJSONDataWithJson(
            Json{{"courseId", courseId}}, 1, "FUN_OFFLINE", courseId, jsonCacheId, timestamp);
    }
    // Lists the rows of all users, not just the signed-in one, in the order the query returns
    // them.
    static std::vector<std::string> offlineCourses()
    {
        std::vector<std::string> ids;
        for (const auto& row : db().queryJSONAllOfflineCacheData())
            ids.push_back(row.offlineCacheId.str());
        return ids;
    }
    // Gives each mark as "user:item", for example "7:201", so a test checks the owner and the item
    // together.
    static std::vector<std::string> readMarks()
    {
        std::vector<std::string> marks;
        for (const auto& mark :
            db().queryCacheDBAllReadedDataWithTableName(LumoCacheDatabase::DateBaseReadedListName).value_or(
                std::vector<LumoReadMarkRecord>{}))
            marks.push_back(mark.userId.str() + ":" + mark.detailId.str());
        return marks;
    }

    // The red-point notifications posted while `action` runs, as "name objType objId".
    template <typename Action> static std::vector<std::string> redPoints(Action action)
    {
        std::vector<std::string> posted;
        auto& center = foundation::NotificationCenter::defaultCenter();
        // Only the address of this local matters: it identifies both observers, so that one call
        // can remove them together.
        const int owner = 0;
        for (const char* name :
            {LumoRedPointNotifications::NotificationCreateRedPoint, LumoRedPointNotifications::NotificationRemoveRedPoint})
            center.addObserver(
                name,
                [&posted, name](const foundation::Notification& note) {
                    const Json& message = note.object.value();
                    // The constants are compared by content, not by pointer. The id is dumped as
                    // JSON, so a number shows as 5 while a text would show with its quotes.
                    posted.push_back(std::string(name == std::string(LumoRedPointNotifications::NotificationCreateRedPoint)
                                             ? "create "
                                             : "remove ")
                        + message["objType"].get<std::string>() + " " + message["objId"].dump());
                },
                {}, &owner);
        action();
        // The observers hold a reference to the local list, so they have to go before it is
        // returned. It also means that only notifications delivered while the action runs are
        // counted.
        center.removeObservers(&owner);
        return posted;
    }
};

TEST_F(AppDelegateManagerTest, LaunchEmptiesTheDraftsOnlyAndCleanAllEmptiesEverything)
{
    fillEveryTable();
    // Proves that the helper really filled all six tables; without this the later false results
    // would say nothing.
    EXPECT_THAT(tablesWithRows(), ::testing::Each(true));

    // Stands for a second launch on a filled database. The first two entries are the drafts and
    // turn false; the four others must survive.
    manager().setupDB();
    EXPECT_THAT(tablesWithRows(), ::testing::ElementsAre(false, false, true, true, true, true));

    // The launch above removed the drafts, so they are put back to let cleanAll face six filled
    // tables.
    fillEveryTable();
    manager().cleanAll();
    EXPECT_THAT(tablesWithRows(), ::testing::Each(false));
}

TEST_F(AppDelegateManagerTest, StoredPushRecordsRaiseRedPointsAndTheCommunityTabRemovesItsKind)
{
    // The records cover each way a page is chosen: taskRedPoint goes to the job page,
    // subjectInvite to the community page, and a record without objType to NONE.
    pushRecord(Json{{"objType", "taskRedPoint"}, {"objId", 5}});
    pushRecord(Json{{"objType", "subjectInvite"}, {"objId", 6}});
    pushRecord(Json{{"objType", "subjectInvite"}, {"objId", 7}});
    pushRecord(Json{{"objId", 9}});
    pushRecord(Json{{"alert", "no kind, no object"}}); // its id reads back as 0

    EXPECT_THAT(redPoints([] { manager().checkCacheDB(); }),
        ::testing::ElementsAre("create MODEL_CONFIG_COMPANY_JOB_PAGE 5", "create MODEL_CONFIG_COMMUNITY 6",
            "create MODEL_CONFIG_COMMUNITY 7", "create NONE 9", "create NONE 0"));

    // Two community records, 6 and 7, are stored, but the single notification carries the id of
    // the first.
    EXPECT_THAT(redPoints([] { manager().updateRedPointCacheDB(); }),
        ::testing::ElementsAre("remove MODEL_CONFIG_COMMUNITY 6"))
        << "one removal for the kind";
    EXPECT_THAT(redPoints([] { manager().checkCacheDB(); }),
        ::testing::ElementsAre("create MODEL_CONFIG_COMPANY_JOB_PAGE 5", "create NONE 9", "create NONE 0"))
        << "every community record went, the others stay";
    // With no community record left, a repeated call posts nothing.
    EXPECT_THAT(redPoints([] { manager().updateRedPointCacheDB(); }), ::testing::IsEmpty());
}

TEST_F(AppDelegateManagerTest, AnAnswerIsCachedOnlyWithEveryKeyPresent)
{
    // The cases separate an absent text, a null text and an empty one. Text() and Text::null()
    // block the insert, while the empty offline id in the first case is accepted.
    const Json answer{{"result", {{"list", {1, 2}}}}};
    struct Case {
        const char* name;
        Json json;
        Text functionCode;
        Text offlineId;
        bool stored;
    };
    const Case cases[] = {
        {"all present", answer, "FUN_A", "", true},
        {"no function code", answer, Text(), "", false},
        {"a null function code", answer, Text::null(), "", false},
        {"no answer", Json(), "FUN_A", "", false},
        {"no offline id", answer, "FUN_A", Text(), false},
    };
    for (const Case& c : cases) {
        // Starting from an empty table makes the row count below the result of this case alone.
        manager().cleanJSONList();
        AppDelegateManager::insertJSONDataWithJson(c.json, 0, c.functionCode, c.offlineId, "", "");
        const auto rows = db().queryJSONAllData().value_or(std::vector<LumoJSONCacheRecord>{});
        // This must be fatal, because the checks below index the first row.
        ASSERT_EQ(rows.size(), c.stored ? 1u : 0u) << c.name;
        if (c.stored) {
            EXPECT_EQ(rows[0].userId, "7") << c.name;
            EXPECT_EQ(rows[0].functionCode, "FUN_A") << c.name;
            EXPECT_EQ(db().queryJSONDataWithFunctionCode("FUN_A"), answer) << c.name;
        }
    }

    // The short form caches a first page and replaces the earlier one of its function code.
    manager().insertJSONDataWithJson(Json{{"page", 1}}, 0, "FUN_B");
    // The same function code is used again, so the lookup must give page 2 and not the page 1
    // stored just before.
    manager().insertJSONDataWithJson(Json{{"page", 2}}, 0, "FUN_B");
    EXPECT_EQ(db().queryJSONDataWithFunctionCode("FUN_B"), (Json{{"page", 2}}));
    EXPECT_TRUE(offlineCourses().empty()) << "a first page is no offline row";
}

TEST_F(AppDelegateManagerTest, OfflineUploadSendsTheSignedInUsersReadRowsAndDeletesThemOnlyWhenAccepted)
{
    struct Case {
        const char* name;
        Reply reply;
        std::vector<std::string> left;
    };
    const std::vector<std::string> all{"101", "102", "103", "104", "105"};
    // The list in each case is what stays in the table. Acceptance deletes exactly the uploaded
    // rows 101 and 105; a false flag or a 500 answer leaves all five. A numeric flag of 1 counts
    // as true.
    const Case cases[] = {
        {"accepted", Reply::json({{"flag", true}, {"result", nullptr}}), {"102", "103", "104"}},
        {"accepted with a number", Reply::json({{"flag", 1}}), {"102", "103", "104"}},
        {"refused", Reply::json({{"flag", false}, {"msg", "稍后再试"}}), all},
        {"server error", Reply::withStatus(500), all},
    };
    for (const Case& c : cases) {
        manager().cleanJSONList();
        // Clears the earlier requests, so the last one found below belongs to this case.
        service.clearLog();
        service.on("POST", kUploadPath, c.reply);
        // A row is uploaded when it has a JSON cache id, a time other than 0 and the signed-in
        // user as owner. 101 and 105 meet all three; 102 fails on the time, 103 on the cache id
        // and 104 on the user.
        offlineRow("101", "j1", "1700000000001");
        offlineRow("102", "j2", "0"); // never read: no time
        offlineRow("103", "", "1700000000003"); // cached, not read
        signIn(8);
        offlineRow("104", "j4", "1700000000004"); // the earlier user's reading
        signIn(7);
        offlineRow("105", "j5", "1700000000005");

        const auto transfer = manager().markOffLineCourseReaded();
        ASSERT_NE(transfer, nullptr) << c.name;
        // The upload runs asynchronously, so the rows may be checked only after it has finished;
        // by then any deletion must be done too.
        ASSERT_TRUE(runUntil([&] { return transfer->isFinished(); }, 10)) << c.name;
        // Ids and times are stored as texts but sent as JSON numbers, in row order: "101" becomes
        // 101.
        EXPECT_EQ(service.last(kUploadPath).json()["offLineCourses"],
            Json::parse(R"([{"courseId": 101, "readTime": 1700000000001},
                            {"courseId": 105, "readTime": 1700000000005}])"))
            << c.name;
        // The manager still holds the uploaded ids after the transfer, as texts and whatever the
        // answer was.
        EXPECT_THAT(manager().offlineIds(), ::testing::ElementsAre("101", "105")) << c.name;
        EXPECT_EQ(offlineCourses(), c.left) << c.name;
    }
}

TEST_F(AppDelegateManagerTest, NothingToUploadSendsNothing)
{
    // The stub would accept an upload, so the zero count at the end shows that no request was
    // made, not that one failed.
    service.on("POST", kUploadPath, Reply::json({{"flag", true}}));
    EXPECT_EQ(manager().markOffLineCourseReaded(), nullptr) << "no rows";

    signIn(8);
    offlineRow("104", "j4", "1700000000004");
    signIn(7);
    offlineRow("102", "j2", "0");
    EXPECT_EQ(manager().markOffLineCourseReaded(), nullptr) << "only another user's or unread rows";

    // Rows 102 and 104 are still stored here, so the null result does not come from an empty
    // table.
    LoginResultInfo::sharedLoginResult()->resetInfo();
    EXPECT_EQ(manager().markOffLineCourseReaded(), nullptr) << "nobody signed in";
    EXPECT_EQ(service.count(kUploadPath), 0u);
}

TEST_F(AppDelegateManagerTest, AnOfflineRowIsMarkedReadUnlessItIsOnlyCached)
{
    // The two rows differ in their cache id: an empty one may be filled in later, while
    // kNotReadJsonCacheId blocks the change.
    offlineRow("201", "", "");
    offlineRow("202", AppDelegateManager::kNotReadJsonCacheId, "1700000000000");

    // Success replaces both the cache id and the time and also leaves a read mark for the course.
    EXPECT_TRUE(AppDelegateManager::modityJSONDataWithValue("j201", Value(201), "1700000009999"));
    const auto read = db().queryJSONDataWithOfflineCacheId("201");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->jsonCacheId, "j201");
    EXPECT_EQ(read->timestamp, "1700000009999");
    // The row was found by the number 201 above and is found by the text "201" here; both forms
    // name the same course.
    EXPECT_EQ(AppDelegateManager::getJsonForCourseId(Value("201")), (Json{{"courseId", "201"}}));

    // A refused change returns false and must leave the row as it was, with its old time
    // 1700000000000 and without a read mark.
    EXPECT_FALSE(AppDelegateManager::modityJSONDataWithValue("j202", Value(202), "1700000009999"));
    const auto cached = db().queryJSONDataWithOfflineCacheId("202");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->jsonCacheId, AppDelegateManager::kNotReadJsonCacheId);
    EXPECT_EQ(cached->timestamp, "1700000000000");

    EXPECT_FALSE(AppDelegateManager::modityJSONDataWithValue("j", Value(203), "1")) << "no row";
    EXPECT_FALSE(AppDelegateManager::getJsonForCourseId(Value(203)));
    EXPECT_THAT(readMarks(), ::testing::ElementsAre("7:201")) << "only the course that was read";
}

TEST_F(AppDelegateManagerTest, RewritingAnOfflineRowSetsItsStateAndTime)
{
    advance(1000);
    offlineRow("301", "j301", "1");
    // Passing false stores the not-read id in place of "j301" and the current time in place of
    // "1".
    manager().modityReadedByDetailsInfo(Value(301), false);
    auto row = db().queryJSONDataWithOfflineCacheId("301");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->jsonCacheId, AppDelegateManager::kNotReadJsonCacheId);
    // Exact equality works only while the clock stands still between the write and this check.
    EXPECT_EQ(row->timestamp, std::to_string(foundation::Date::now().milliseconds()));

    // Passing true empties the cache id and does not bring back "j301". As rows 103 and 201 show,
    // such a row is not uploaded yet but can still be given an id by modityJSONDataWithValue.
    manager().modityReadedByDetailsInfo(Value(301), true);
    row = db().queryJSONDataWithOfflineCacheId("301");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->jsonCacheId, "");
    EXPECT_EQ(offlineCourses(), std::vector<std::string>{"301"}) << "one row for the course";
    EXPECT_THAT(readMarks(), ::testing::ElementsAre("7:301"));
}

TEST_F(AppDelegateManagerTest, ReadMarksNeedAnIdAndAreKeptOncePerUserAndItem)
{
    // An absent id stores nothing. The number 41 and the text "41" are the same item, so the two
    // calls leave one mark.
    AppDelegateManager::insertDateToReadedForCourseId(Value());
    AppDelegateManager::insertDateToReadedForCourseId(Value(41));
    AppDelegateManager::insertDateToReadedForCourseId(Value("41"));
    signIn(8);
    AppDelegateManager::insertDateToReadedForCourseId(Value(42));
    EXPECT_THAT(readMarks(), ::testing::ElementsAre("7:41", "8:42"));
}

TEST_F(AppDelegateManagerTest, BeaconDevicesAreStoredInOrderWithTheirTexts)
{
    // The second device lacks most fields, and the third repeats the first one's uuid with another
    // minor, to show that rows are not merged by uuid.
    const auto model = foundation::JsonModel::fromJson<LumoIBeaconOrgConfigJSONModel>(Json::parse(R"({
        "flag": true,
        "result": {"orgDeviceVoList": [
            {"uuid": "U-1", "name": "Gate", "macAddress": "AA:01", "major": 10001, "minor": 2, "type": 1,
             "deviceRelateId": "r1"},
            {"uuid": "U-2", "name": "Hall"},
            {"uuid": "U-1", "name": "Gate again", "major": 10001, "minor": 3}
        ]}
    })"));
    ASSERT_NE(model, nullptr);
    manager().insertIBeaconList(*model);
    EXPECT_THAT(manager().getCacheDBAllUUID(), ::testing::ElementsAre("U-1", "U-2", "U-1"));

    const auto rows = db().queryCacheDBAllIBeaconRecordsWithTableName(LumoCacheDatabase::DateBaseIBeaconListName);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    const LumoBeaconDeviceRecord& first = (*rows)[0];
    // The answer names no user; the id comes from the sign-in.
    EXPECT_EQ(first.userId, "7");
    EXPECT_EQ(first.name, "Gate");
    EXPECT_EQ(first.macAddress, "AA:01");
    EXPECT_EQ(first.major, "10001");
    EXPECT_EQ(first.minor, "2");
    EXPECT_EQ(first.type, "1");
    EXPECT_EQ(first.deviceRelateId, "r1");
    // The major is kept twice: as the text "10001" and as a number in majorNew.
    EXPECT_EQ(first.majorNew.integerValue(), 10001);
    EXPECT_EQ((*rows)[1].name, "Hall");
    EXPECT_TRUE((*rows)[1].macAddress.isAbsent()) << "an absent text is stored as NONE and reads back absent";
    // A missing number turns into the text "0", unlike a missing text, which stays absent.
    EXPECT_EQ((*rows)[1].major, "0");
    EXPECT_EQ((*rows)[2].minor, "3");

    manager().cleanIBeaconList();
    EXPECT_TRUE(manager().getCacheDBAllUUID().empty());
}

TEST_F(AppDelegateManagerTest, CloseClosesTheBeaconManager)
{
    struct Beacons : LumoBeaconManager {
        // Turns the handler into a plain yes or no, so the test can tell whether one is still set.
        bool hasHandler() const { return static_cast<bool>(didBlueToothChangeState()); }
    };
    // The test keeps its own reference, so the object can still be inspected after close, whatever
    // happens to the shared pointer.
    auto beacons = std::make_shared<Beacons>();
    LumoBeaconManager::setShareIbeaconManager(beacons);
    beacons->setDidBlueToothChangeState([](long long) {});
    // Makes sure a handler was there first; otherwise the check after close would pass without
    // proving anything.
    ASSERT_TRUE(beacons->hasHandler());
    manager().close();
    EXPECT_FALSE(beacons->hasHandler());
}

TEST_F(AppDelegateManagerTest, TheLocationServiceIsMadeOnceAndRestartedByEveryCall)
{
    // Both the location source and the recorded map calls are shared, so they are reset to keep
    // earlier use out of the call list below.
    devices::LocationSource::shared().reset();
    outside::MapLocationService::reset();

    const auto service = manager().shareInstanceLocationService();
    ASSERT_TRUE(service);
    // Lets queued work run before the state is read.
    kit::testing::settle();
    EXPECT_TRUE(service->isLocating());
    EXPECT_EQ(manager().shareInstanceLocationService(), service) << "one service for the run";
    kit::testing::settle();
    // Each of the two calls stops the service before starting it, which gives two pairs in this
    // order.
    EXPECT_THAT(outside::MapLocationService::calls().names(),
        ::testing::ElementsAre("stopUserLocationService", "startUserLocationService", "stopUserLocationService",
            "startUserLocationService"));
    EXPECT_TRUE(service->isLocating()) << "a second call leaves it locating";

    // Its events reach a delegate that takes no action: a fix is kept and the search goes on.
    devices::Location location;
    location.coordinate = {31.2, 121.5};
    devices::LocationSource::shared().injectLocation(location);
    // The error comes after the fix and must neither erase the kept location nor end the search.
    devices::LocationSource::shared().injectError({0, "unknown"});
    kit::testing::settle();
    // Fatal, because the next line reads through the optional location.
    ASSERT_TRUE(service->userLocation().location);
    EXPECT_EQ(service->userLocation().location->coordinate.latitude, 31.2);
    EXPECT_TRUE(service->isLocating());
    // The manager keeps this service for the whole run, so it is stopped here rather than left
    // locating for later tests.
    service->stopUserLocationService();
    kit::testing::settle();
}

} // namespace

// Remote notifications kept per object id in the object store, one table per identifier.
#include "app/session/LumoRemoteNotifications.h"

#include "storage/Database.h"
#include "storage/NSObjectDB.h"
#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using foundation::Json;
using foundation::Value;

// Creates the tables for "u7" and "u8" before each test, so that saving and selecting under either
// identifier has a table to work on.
class RemoteNotificationsTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        LumoRemoteNotifications::createRemoteNotificationsUniqueIdent("u7");
        LumoRemoteNotifications::createRemoteNotificationsUniqueIdent("u8");
    }
    void TearDown() override
    {
        // Idle database connections are closed while the base fixture is still set up, before it
        // tears down.
        storage::Database::closeIdleConnections();
        AppTest::TearDown();
    }

    // Every stored record of the identifier as (id, payload title).
    static std::vector<std::pair<long long, std::string>> stored(std::string_view identifier)
    {
        std::vector<std::pair<long long, std::string>> rows;
        // The empty predicate selects every row of the identifier's table, so leftovers and
        // duplicates show up in the comparisons.
        const auto records = NSObjectDB::selectWithPredicate<LumoRemoteNotifications>({}, identifier);
        EXPECT_TRUE(records) << identifier;
        // A failed select has already been reported by the line above. Treating it as no rows lets
        // the test go on without reading a missing result.
        for (const auto& record : records.value_or(std::vector<LumoRemoteNotifications>{}))
            rows.emplace_back(record.objId.integerValue(), record.remoteInfo.json().value("title", ""));
        return rows;
    }
    // The nested part is there so that comparing a whole payload covers more than the title.
    static Json payload(const std::string& title) { return Json{{"title", title}, {"aps", {{"badge", 1}}}}; }
    using Rows = std::vector<std::pair<long long, std::string>>;
};

TEST_F(RemoteNotificationsTest, SavingAgainReplacesThePayloadOfTheOneRow)
{
    LumoRemoteNotifications::operationWithUniqueIdent("u7", Value(12), payload("first"));
    // The same id given as text finds the row stored from a number.
    LumoRemoteNotifications::operationWithUniqueIdent("u7", Value("12"), payload("second"));
    // One row, not two: the second save matched the first through the id, 12 as a number or as
    // text, and replaced its payload.
    EXPECT_EQ(stored("u7"), (Rows{{12, "second"}}));

    const auto found = LumoRemoteNotifications::remoteNotificationWithObjId(Value(12), "u7");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->remoteInfo.json(), payload("second")) << "the payload comes back whole";
    EXPECT_FALSE(LumoRemoteNotifications::remoteNotificationWithObjId(Value(13), "u7"));
}

TEST_F(RemoteNotificationsTest, IdentifiersAreApart)
{
    // The same id goes under both identifiers, so a save or delete that reached the wrong table
    // would change the other list.
    LumoRemoteNotifications::operationWithUniqueIdent("u7", Value(12), payload("for 7"));
    LumoRemoteNotifications::operationWithUniqueIdent("u8", Value(12), payload("for 8"));
    EXPECT_EQ(stored("u7"), (Rows{{12, "for 7"}}));
    EXPECT_EQ(stored("u8"), (Rows{{12, "for 8"}}));

    LumoRemoteNotifications::deleteRemoteByObjId(Value(12), "u8");
    EXPECT_EQ(stored("u7"), (Rows{{12, "for 7"}}));
    EXPECT_TRUE(stored("u8").empty());
    EXPECT_TRUE(LumoRemoteNotifications::selectWithObjId(Value(12), "u8").empty());
}

TEST_F(RemoteNotificationsTest, DeletingRemovesOnlyThatObjectsRows)
{
    for (int id : {11, 12, 13})
        LumoRemoteNotifications::operationWithUniqueIdent("u7", Value(id), payload("n" + std::to_string(id)));
    // Deleting by text matches the row saved from a number, and the neighbours 11 and 13 stay.
    LumoRemoteNotifications::deleteRemoteByObjId(Value("12"), "u7");
    EXPECT_EQ(stored("u7"), (Rows{{11, "n11"}, {13, "n13"}}));
}

TEST_F(RemoteNotificationsTest, AnIdHoldingQuotesMatchesNothingAndChangesNothing)
{
    LumoRemoteNotifications::operationWithUniqueIdent("u7", Value(11), payload("eleven"));
    // The payload holds an apostrophe too, so the rows compared below also show that quotes in
    // stored text come back unchanged.
    LumoRemoteNotifications::operationWithUniqueIdent("u7", Value(12), payload("it's here"));
    const Rows before{{11, "eleven"}, {12, "it's here"}};

    // Each id has to be compared as a plain value. Read as part of a statement, the first would
    // match every row and the second would drop the table.
    for (const char* id : {"11' OR '1'='1", "x'; DROP TABLE LumoRemoteNotificationsu7; --", "'"}) {
        EXPECT_TRUE(LumoRemoteNotifications::selectWithObjId(Value(id), "u7").empty()) << id;
        LumoRemoteNotifications::deleteRemoteByObjId(Value(id), "u7");
        // An empty record written over every row would blank both.
        LumoRemoteNotifications::updateWithRemoteNotification(LumoRemoteNotifications(), Value(id), "u7");
        // Compared after each id, so a failure names the one that changed the rows.
        EXPECT_EQ(stored("u7"), before) << id;
    }
}

} // namespace

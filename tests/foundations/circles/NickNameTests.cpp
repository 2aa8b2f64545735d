// The anonymous-name table on a real database file in the test's app home.
#include "foundations/circles/LumoNickName.h"

#include "app/common/LumoCommonMethod.h"
#include "storage/LumoDBPath.h"
#include "storage/NSObjectDB.h"

#include "platform/foundation/process/AppFolders.h"

#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using foundation::Number;
using foundation::Value;

// The tests write through the static calls of LumoNickName and read back both through them and
// through NSObjectDB. All of these share one database file, the one LumoDBPath names, so the path
// is the state that joins them.
class NickNameTest : public testsupport::AppTest {
protected:
    void TearDown() override
    {
        // The path sits in a shared instance and would outlast the test that moved it, so it is
        // reset before the base class tears down.
        LumoDBPath::instancePath().setDbPath("");
        AppTest::TearDown();
    }
    // The rows kept for the key, whatever their order.
    static std::size_t rowsOfKey(long long key)
    {
        // Reads the whole table and counts here, so a duplicate row shows up that a lookup
        // returning one index could hide. A failed select counts as 0.
        const auto rows = NSObjectDB::selectWithPredicate<LumoNickName>();
        if (!rows)
            return 0;
        std::size_t count = 0;
        for (const auto& row : *rows)
            count += row.userid.integerValue() == key ? 1 : 0;
        return count;
    }
};

TEST_F(NickNameTest, TheFirstProposedIndexIsKeptWhetherOrNotTheTabMadeTheTable)
{
    for (const bool tableMadeByTab : {false, true}) {
        SCOPED_TRACE(tableMadeByTab ? "table made by the circles tab" : "no table yet");
        // Each pass has a key of its own (502, then 501), so a row left by the first pass cannot
        // answer for the second.
        const long long key = tableMadeByTab ? 501 : 502;
        if (tableMadeByTab)
            NSObjectDB::createTable<LumoNickName>();
        EXPECT_EQ(LumoNickName::getNickNameInfo(Number(key), 7), 7);
        // The proposal 2 loses to the stored 7: a proposal counts only while the key has no row.
        EXPECT_EQ(LumoNickName::getNickNameInfo(Number(key), 2), 7);
        EXPECT_EQ(LumoNickName::getIdxWithUserId(Number(key)), 7);
        const auto record = LumoNickName::nickNamesUserId(Number(key));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->idx, 7);
        EXPECT_EQ(record->userid, Number(key));
        EXPECT_EQ(rowsOfKey(key), 1u) << "a key gets one row";
    }
}

TEST_F(NickNameTest, KeysMatchByIntegerValue)
{
    EXPECT_EQ(LumoNickName::getNickNameInfo(Number(12), 4), 4);
    // Were keys compared as text or by type, this would store and return the proposed 9.
    EXPECT_EQ(LumoNickName::getNickNameInfo(Value("12"), 9), 4);
    EXPECT_EQ(LumoNickName::getNickNameInfo(Value(12.0), 9), 4);
    EXPECT_EQ(LumoNickName::getIdxWithUserId(Value("12")), 4);
    EXPECT_EQ(rowsOfKey(12), 1u);

    // The other direction: the row is made from a text and found by a number.
    EXPECT_EQ(LumoNickName::getNickNameInfo(Value("13"), 5), 5);
    EXPECT_EQ(LumoNickName::getNickNameInfo(Number(13), 1), 5);
    EXPECT_EQ(rowsOfKey(13), 1u);
}

TEST_F(NickNameTest, TopicsGetIndependentIndexes)
{
    EXPECT_EQ(LumoNickName::getNickNameInfo(Number(701), 3), 3);
    EXPECT_EQ(LumoNickName::getNickNameInfo(Number(702), 11), 11);
    // The proposals are swapped, so a lookup that mixed up the two rows would show at once.
    EXPECT_EQ(LumoNickName::getNickNameInfo(Number(701), 11), 3);
    EXPECT_EQ(LumoNickName::getNickNameInfo(Number(702), 3), 11);
    EXPECT_FALSE(LumoNickName::nickNamesUserId(Number(703)));
    // An unknown key reads as index 0 here, while nickNamesUserId above returns an empty result
    // for it.
    EXPECT_EQ(LumoNickName::getIdxWithUserId(Number(703)), 0);
}

TEST_F(NickNameTest, KeysThatAreTextsFromTheServiceStayValues)
{
    // A text key is its integer value, bound as a value: what else it holds never reaches the
    // statement.
    EXPECT_EQ(LumoNickName::getNickNameInfo(Number(1), 6), 6);
    EXPECT_EQ(LumoNickName::getNickNameInfo(Number(2), 9), 9);
    // The integer value is that of the leading digits, 2, so the stored 9 comes back and not the
    // proposed 4.
    EXPECT_EQ(LumoNickName::getNickNameInfo(Value("2' OR '1'='1"), 4), 9);
    // Without leading digits the value is 0, so the proposed 5 is stored under key 0, as the
    // lookup of Number(0) confirms.
    EXPECT_EQ(LumoNickName::getNickNameInfo(Value("x'); DROP TABLE LumoNickName; --"), 5), 5);
    EXPECT_EQ(LumoNickName::getIdxWithUserId(Number(1)), 6);
    EXPECT_EQ(LumoNickName::getIdxWithUserId(Number(0)), 5);
    // A key without a value is never stored.
    EXPECT_EQ(LumoNickName::getNickNameInfo(Value(), 8), 0);
    EXPECT_EQ(LumoNickName::getNickNameInfo(Value::null(), 8), 0);
    EXPECT_FALSE(LumoNickName::nickNamesUserId(Value()));
    const auto rows = NSObjectDB::selectWithPredicate<LumoNickName>();
    ASSERT_TRUE(rows);
    // Keys 1, 2 and 0 make the three rows.
    EXPECT_EQ(rows->size(), 3u);
}

TEST_F(NickNameTest, TheIndexLivesInTheDatabaseFile)
{
    EXPECT_EQ(LumoNickName::getNickNameInfo(Number(88), 10), 10);
    // Another launch: a new home whose store is a copy of this file.
    const auto moved = home() / "relaunch.sqlite";
    // Copied after key 88 was stored, so the copy has that row; key 89 is later written to the
    // copy alone.
    std::filesystem::copy_file(foundation::AppFolders::documents() / "LumoData.sqlite", moved);
    LumoDBPath::instancePath().setDbPath(moved.string());
    EXPECT_EQ(LumoNickName::getNickNameInfo(Number(88), 1), 10);
    EXPECT_EQ(LumoNickName::getNickNameInfo(Number(89), 1), 1);

    LumoDBPath::instancePath().setDbPath("");
    EXPECT_FALSE(LumoNickName::nickNamesUserId(Number(89))) << "the copy is a file of its own";
}

TEST_F(NickNameTest, TheCommonOperationsNameAnAnonymousTopicFromTheTable)
{
    const Number topic(9001);
    // This call comes first because it stores the row that the record is read from. The picture
    // number is the index plus 5: index 3 gives "tx8".
    const auto name = LumoCommonMethod::randomNameWithId(topic);
    const auto record = LumoNickName::nickNamesUserId(topic);
    ASSERT_TRUE(record) << "the start-up put the table behind the names";
    EXPECT_EQ(LumoCommonMethod::randomImageNameWithId(topic), "tx" + std::to_string(5 + record->idx));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(LumoCommonMethod::randomNameWithId(topic), name);
        EXPECT_EQ(LumoCommonMethod::randomImageNameWithId(topic), "tx" + std::to_string(5 + record->idx));
    }
    EXPECT_EQ(rowsOfKey(9001), 1u);
}

} // namespace

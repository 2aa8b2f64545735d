/*
 * Exercises the app's SQLite cache: drafts, push records, read marks, cached JSON answers and
 * beacon devices, and its behaviour when the file is missing, locked or cannot be opened. The
 * fixture creates the file and its tables first, since inserts need them. Tests then write through
 * the shared LumoCacheDatabase and check either through its queries or with raw SQL on the same
 * file, which shows what the columns really hold. The two views differ on purpose: an absent value
 * is stored as the text "NONE" and comes back as no value, a zero or a placeholder.
 */
#include "storage/LumoCacheDatabase.h"

#include "storage/Database.h"
#include "tests/storage/SqliteProbe.h"
#include "tests/support/AppTest.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

using ::testing::ElementsAre;
using storagetest::Row;

namespace {

using foundation::Text;

// All tests share the one database object, so what separates them is the file under home() and the
// connections closed in TearDown.
class CacheDatabaseTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The file comes first, then the tables. These four calls together yield the six tables
        // that the first test looks for.
        db().createDB();
        db().createReadedCacheTable();
        db().createJSONCacheTable();
        db().createIBeaconListTable();
    }
    void TearDown() override
    {
        // Connections are kept between operations, so they are closed before the base fixture goes
        // down and none stays open on this test's file.
        storage::Database::closeIdleConnections();
        AppTest::TearDown();
    }

    static LumoCacheDatabase& db() { return LumoCacheDatabase::shareInstance(); }
    static std::filesystem::path file() { return LumoCacheDatabase::dataBasePath(); }
    // Reads the file without going through the class under test, so a mistake shared by its
    // writing and reading cannot hide.
    static std::vector<Row> rows(const std::string& sql) { return storagetest::rows(file(), sql); }

    // posts is the key of a comment draft and replyIndex the key of a reply draft; the other one
    // is stored but does not take part in the lookup.
    static LumoDraftRecord draft(Text content, Text posts, Text replyIndex, Text timestamp = "2026-01-01 08:00:00")
    {
        LumoDraftRecord record;
        record.uId = "7";
        record.content = std::move(content);
        record.posts = std::move(posts);
        record.replyIndex = std::move(replyIndex);
        record.timestamp = std::move(timestamp);
        return record;
    }
    // Takes the record by value because the insert fills in absent fields of the record it is
    // given; the caller's draft stays as it was.
    static void insertDraft(bool reply, LumoDraftRecord record) { db().insertDateIsReply(reply, record); }
};

// Drafts -----------------------------------------------------------------------------------------

TEST_F(CacheDatabaseTest, FileAndTablesAreCreatedOwnerOnly)
{
    EXPECT_EQ(file(), home() / "Documents" / "LumoDataBaseSql");
    // 0600 means read and write for the owner and nothing for others.
    EXPECT_EQ(storagetest::mode(file()), 0600u);
    for (const char* table : {"kDateBaseReplyListName", "kDateBaseCommentsListName", "kDateBaseApplePushLiseName",
             "DateBaseReadedListName", "DateBaseJSONCacheListName", "DateBaseIBeaconListName"})
        EXPECT_TRUE(db().isTableOK(table)) << table;
    EXPECT_FALSE(db().isTableOK("neverMade"));
    // The five columns are, in order, the text, the user, the time, posts and the reply index.
    EXPECT_THAT(rows("PRAGMA table_info(kDateBaseCommentsListName)").size(), 5u);
}

// Two drafts share posts "42". The later one wins although the lookup passes reply index "999",
// which neither row has.
TEST_F(CacheDatabaseTest, CommentLookupTakesTheLaterRowByPostsAndIgnoresReplyIndex)
{
    insertDraft(false, draft("first", "42", "1"));
    insertDraft(false, draft("second", "42", "2"));
    insertDraft(false, draft("other", "43", "1"));

    auto found = db().queryDateWithTableName(LumoCacheDatabase::kDateBaseCommentsListName, "42", "999");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->content, "second");
    EXPECT_FALSE(db().queryDateWithTableName(LumoCacheDatabase::kDateBaseCommentsListName, "44", "1"));
    // An absent key finds nothing; it does not match as "NONE" or as a wildcard.
    EXPECT_FALSE(db().queryDateWithTableName(LumoCacheDatabase::kDateBaseCommentsListName, Text(), "1"));
}

// The mirror image of the comment lookup: the key is the reply index, and among equal keys the
// earlier row wins. The argument order stays the same for both tables, posts first and reply index
// second.
TEST_F(CacheDatabaseTest, ReplyLookupTakesTheEarlierRowByReplyIndexAndIgnoresPosts)
{
    insertDraft(true, draft("first", "1", "42"));
    insertDraft(true, draft("second", "2", "42"));

    auto found = db().queryDateWithTableName(LumoCacheDatabase::kDateBaseReplyListName, "999", "42");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->content, "first");
    // "1" is the posts value of the first row, so a lookup that fell back to posts would find it.
    EXPECT_FALSE(db().queryDateWithTableName(LumoCacheDatabase::kDateBaseReplyListName, "1", Text()));
}

// The draft lookup works on the two draft tables alone. The id "42" exists in the push table, yet
// asking there gives nothing, and the push insert put nothing into the comment table.
TEST_F(CacheDatabaseTest, LookupInAnotherTableGivesNothing)
{
    LumoPushRecord push = LumoPushRecord::initWithDictionary({{"objId", "42"}, {"objType", "taskRedPoint"}});
    db().insertCacheDBDateWithTableName(LumoCacheDatabase::kDateBaseApplePushLiseName, push);
    EXPECT_FALSE(db().queryDateWithTableName(LumoCacheDatabase::kDateBaseApplePushLiseName, "42", "42"));
    EXPECT_FALSE(db().queryDateWithTableName(LumoCacheDatabase::kDateBaseCommentsListName, "42", "42"));
}

// Calls the insert directly, not through insertDraft(), because the change to the caller's own
// record is what is checked.
TEST_F(CacheDatabaseTest, AbsentFieldsAreWrittenAsNoneAndTheRecordIsFilledInPlace)
{
    auto record = draft("text", "42", Text(), Text());
    db().insertDateIsReply(false, record);
    EXPECT_EQ(record.timestamp, "NONE");
    EXPECT_EQ(record.replyIndex, "NONE");
    // The columns hold the word itself, not an SQL NULL, so raw SQL has to compare with 'NONE'.
    EXPECT_THAT(rows("SELECT TIMESTAMP, REPLYINDEX FROM kDateBaseCommentsListName"), ElementsAre(Row{"NONE", "NONE"}));

    // Read back, "NONE" is no value.
    auto found = db().queryDateWithTableName(LumoCacheDatabase::kDateBaseCommentsListName, "42", Text());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->timestamp, "");
}

// The text would end a string literal and start a second statement if it were pasted into the SQL.
// The doubled quotes added later check the opposite error, that escaping swallows or multiplies
// quotes already typed.
TEST_F(CacheDatabaseTest, DraftTextWithQuotesIsSavedUpdatedAndRestoredUnchanged)
{
    const std::string typed = "it's '); DROP TABLE kDateBaseCommentsListName; --";
    insertDraft(false, draft(typed, "42", ""));
    EXPECT_EQ(db().queryDateWithTableName(LumoCacheDatabase::kDateBaseCommentsListName, "42", "")->content, typed);

    const std::string changed = typed + " ''again''";
    db().modifyDataWithTableName(LumoCacheDatabase::kDateBaseCommentsListName, "CONTENTTEXT", changed, "42", "");
    EXPECT_EQ(db().queryDateWithTableName(LumoCacheDatabase::kDateBaseCommentsListName, "42", "")->content, changed);
}

// All calls go to the reply table, so the reply index must decide, and the values are crossed to
// catch a mix-up. Changing posts "42", reply index "3" hits just c, although a and b carry "42" as
// their reply index.
TEST_F(CacheDatabaseTest, ModifyAndDeleteUseTheKeyOfTheTable)
{
    insertDraft(true, draft("a", "1", "42"));
    insertDraft(true, draft("b", "2", "42"));
    insertDraft(true, draft("c", "42", "3"));

    db().modifyDataWithTableName(LumoCacheDatabase::kDateBaseReplyListName, "CONTENTTEXT", "changed", "42", "3");
    EXPECT_THAT(rows("SELECT CONTENTTEXT FROM kDateBaseReplyListName"), ElementsAre(Row{"a"}, Row{"b"}, Row{"changed"}));

    // The arguments are posts, table, reply index. Key "42" removes a and b, while the changed row
    // has reply index "3" and stays.
    db().deleteRowWithIdentifier("3", LumoCacheDatabase::kDateBaseReplyListName, "42");
    EXPECT_THAT(rows("SELECT CONTENTTEXT FROM kDateBaseReplyListName"), ElementsAre(Row{"changed"}));
}

// SQLite does not treat a blob and a text as equal even when their bytes agree, so a plain
// comparison with '42' would miss the key x'3432'. Update and delete have to match as the lookup
// does, or a draft could be found but neither changed nor removed.
TEST_F(CacheDatabaseTest, KeysLeftAsBlobsAreUpdatedAndDeletedAsTheLookupFindsThem)
{
    // A table another version left: the key of a comment draft as a blob, a reply's as a blob.
    ASSERT_TRUE(storagetest::exec(file(),
        "INSERT INTO kDateBaseCommentsListName VALUES('old', '7', 't', x'3432', 'NONE');"
        "INSERT INTO kDateBaseReplyListName VALUES('old reply', '7', 't', 'NONE', x'3433');"));
    const std::string comments = LumoCacheDatabase::kDateBaseCommentsListName;
    const std::string replies = LumoCacheDatabase::kDateBaseReplyListName;
    ASSERT_EQ(db().queryDateWithTableName(comments, "42", "").value().content, "old");

    db().modifyDataWithTableName(comments, "CONTENTTEXT", "typed", "42", "");
    db().modifyDataWithTableName(replies, "CONTENTTEXT", "typed reply", "", "43");
    EXPECT_EQ(db().queryDateWithTableName(comments, "42", "").value().content, "typed");
    EXPECT_EQ(db().queryDateWithTableName(replies, "", "43").value().content, "typed reply");

    db().deleteRowWithIdentifier("42", comments, "");
    db().deleteRowWithIdentifier("", replies, "43");
    EXPECT_FALSE(db().queryDateWithTableName(comments, "42", ""));
    EXPECT_FALSE(db().queryDateWithTableName(replies, "", "43"));
}

// SQLite cannot bind table and column names as parameters, so they become part of the statement
// text and have to be checked first. A name with a space, quote, semicolon or equals sign makes
// the call do nothing.
TEST_F(CacheDatabaseTest, NamesThatAreNotPlainNamesAreRefused)
{
    insertDraft(false, draft("kept", "42", ""));
    db().clearTableWithTableName("kDateBaseCommentsListName; DELETE FROM kDateBaseCommentsListName");
    db().clearTableWithTableName("kDateBaseCommentsListName\" --");
    db().modifyDataWithTableName(LumoCacheDatabase::kDateBaseCommentsListName, "CONTENTTEXT = 'x', POSTS", "y", "42", "");
    EXPECT_THAT(rows("SELECT CONTENTTEXT, POSTS FROM kDateBaseCommentsListName"), ElementsAre(Row{"kept", "42"}));
    // The name of the key column goes through the same check as the column being set, and the
    // refusal shows as false.
    EXPECT_FALSE(db().modifyCacheDBDataWithTableName(LumoCacheDatabase::kDateBaseApplePushLiseName, "objType",
        "x", "1 OR 1=1 --", "1"));

    // The plain name does clear the table, so the calls above failed because of their names and
    // not because clearing never works.
    db().clearTableWithTableName(LumoCacheDatabase::kDateBaseCommentsListName);
    EXPECT_TRUE(rows("SELECT * FROM kDateBaseCommentsListName").empty());
}

// Push records -----------------------------------------------------------------------------------

TEST_F(CacheDatabaseTest, NotificationKindsMapToPageCodes)
{
    // A page code given in place of a kind is kept, as MODEL_CONFIG_COMMUNITY shows. An unknown or
    // absent kind becomes "NONE", the same word the table uses for no value.
    const std::pair<Text, std::string> cases[] = {
        {"taskRedPoint", "MODEL_CONFIG_COMPANY_JOB_PAGE"},
        {"columnRedPoint", "FUN_STUDY_COURSE_PAGE_SHOTCUT_LM"},
        {"topicalRedPoint", "FUN_STUDY_COURSE_PAGE_SHOTCUT_ZT"},
        {"colnToplCourse", "MODEL_CONFIG_STUDY_COURSE_PAGE"},
        {"subjectReply", "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_MY_PARTICIPATE"},
        {"subjectInvite", "MODEL_CONFIG_COMMUNITY"},
        {"MODEL_CONFIG_COMMUNITY", "MODEL_CONFIG_COMMUNITY"},
        {"somethingElse", "NONE"},
        {Text(), "NONE"},
    };
    for (const auto& [kind, code] : cases)
        EXPECT_EQ(LumoPushRecord::checkFunctionCode(kind), code) << kind.str();
}

// Push records are not merged: the same record inserted twice gives two rows. The kind is turned
// into its page code before storing, so later queries by type have to use the code.
TEST_F(CacheDatabaseTest, PushRecordsAreStoredAndReadBackInOrder)
{
    // objId arrives here as a number and elsewhere as text; both end up as text in the column.
    auto record = LumoPushRecord::initWithDictionary(
        {{"objType", "columnRedPoint"}, {"objId", 42}, {"LumoAppURI", "lumo://course"}, {"LessonId", "5"}});
    db().insertCacheDBDateWithTableName(LumoCacheDatabase::kDateBaseApplePushLiseName, record);
    db().insertCacheDBDateWithTableName(LumoCacheDatabase::kDateBaseApplePushLiseName, record);
    auto bare = LumoPushRecord::initWithDictionary({{"objType", "taskRedPoint"}});
    db().insertCacheDBDateWithTableName(LumoCacheDatabase::kDateBaseApplePushLiseName, bare);

    // The fifth column holds the page code and the sixth the object id; keys missing from the
    // dictionary become "NONE".
    EXPECT_THAT(rows("SELECT * FROM kDateBaseApplePushLiseName"),
        ElementsAre(Row{"lumo://course", "NONE", "5", "NONE", "FUN_STUDY_COURSE_PAGE_SHOTCUT_LM", "42"},
            Row{"lumo://course", "NONE", "5", "NONE", "FUN_STUDY_COURSE_PAGE_SHOTCUT_LM", "42"},
            Row{"NONE", "NONE", "NONE", "NONE", "MODEL_CONFIG_COMPANY_JOB_PAGE", "NONE"}));

    auto all = db().queryCacheDBAllData();
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[0].objId, 42);
    EXPECT_EQ((*all)[0].lumoAppURI, "lumo://course");
    EXPECT_EQ((*all)[0].trainingClassId, "trainingClassId"); // "NONE" reads as no value
    // The id is read as a number, and "NONE" has no digits, so a record without an id gives 0.
    EXPECT_EQ((*all)[2].objId, 0);
    // A missing text field reads as its own field name, here "lumoAppURI", and not as empty text.
    EXPECT_EQ((*all)[2].lumoAppURI, "lumoAppURI");
    // Both copies of the doubled record are found by their id.
    EXPECT_EQ(db().querySomeOneDateWithKey("42").size(), 2u);
    EXPECT_EQ(db().queryTypeDateWithTableName(LumoCacheDatabase::kDateBaseApplePushLiseName,
                      "MODEL_CONFIG_COMPANY_JOB_PAGE").size(), 1u);
}

// The row is written with raw SQL because a record built from a dictionary would store "NONE" for
// what it lacks. Empty columns must read like missing ones.
TEST_F(CacheDatabaseTest, EmptyPushColumnsReadAsPlaceholders)
{
    storagetest::exec(file(), "INSERT INTO kDateBaseApplePushLiseName VALUES('', '', '', '', '', '12abc')");
    auto all = db().queryCacheDBAllData();
    ASSERT_TRUE(all && all->size() == 1);
    const auto& record = all->front();
    EXPECT_EQ(record.lumoAppURI, "lumoAppURI");
    EXPECT_EQ(record.trainingClassId, "trainingClassId");
    EXPECT_EQ(record.lessonId, "lessonId");
    EXPECT_EQ(record.topicalId, "topicalId");
    EXPECT_EQ(record.objType, "NONE");
    // The number is taken from the leading digits, so "12abc" gives 12.
    EXPECT_EQ(record.objId, 12);
}

// Four rows cover two kinds with an id and two without. Removing by kind must take the first and
// third and leave the task row, which shares id "42" with the first.
TEST_F(CacheDatabaseTest, RemovingAKindRemovesOnlyThatKindWithOrWithoutAnId)
{
    const foundation::Json notes[] = {
        {{"objType", "subjectInvite"}, {"objId", "42"}},
        {{"objType", "taskRedPoint"}, {"objId", "42"}},
        {{"objType", "subjectInvite"}},
        {{"objType", "columnRedPoint"}},
    };
    for (const auto& note : notes) {
        auto record = LumoPushRecord::initWithDictionary(note);
        db().insertCacheDBDateWithTableName(LumoCacheDatabase::kDateBaseApplePushLiseName, record);
    }
    // The key is the stored page code, not "subjectInvite", the kind the notification carried.
    db().deleteAllKindRowWithKey("MODEL_CONFIG_COMMUNITY");
    EXPECT_THAT(rows("SELECT objType, objId FROM kDateBaseApplePushLiseName"),
        ElementsAre(Row{"MODEL_CONFIG_COMPANY_JOB_PAGE", "42"}, Row{"FUN_STUDY_COURSE_PAGE_SHOTCUT_LM", "NONE"}));

    // Deleting by object id still takes every kind of that id.
    db().deleteTheRowWithKey("42");
    EXPECT_THAT(rows("SELECT objType FROM kDateBaseApplePushLiseName"), ElementsAre(Row{"FUN_STUDY_COURSE_PAGE_SHOTCUT_LM"}));
}

// A wrong number of names creates no table at all, neither a narrower one nor one with the surplus
// names dropped.
TEST_F(CacheDatabaseTest, SixColumnTablesNeedExactlySixNames)
{
    db().createTableName("FiveColumns", {"a", "b", "c", "d", "e"});
    db().createTableName("SevenColumns", {"a", "b", "c", "d", "e", "f", "g"});
    db().createTableName("SixColumns", {"a", "b", "c", "d", "e", "f"});
    EXPECT_FALSE(db().isTableOK("FiveColumns"));
    EXPECT_FALSE(db().isTableOK("SevenColumns"));
    EXPECT_TRUE(db().isTableOK("SixColumns"));
}

// The arguments are the table, the column to set, its new value, then the key column and its
// value. The result is true for a change that was made and false for an absent value or an unknown
// column.
TEST_F(CacheDatabaseTest, ModifyCacheDataSetsAColumnOfTheKeyRows)
{
    auto record = LumoPushRecord::initWithDictionary({{"objType", "taskRedPoint"}, {"objId", "7"}});
    db().insertCacheDBDateWithTableName(LumoCacheDatabase::kDateBaseApplePushLiseName, record);
    EXPECT_TRUE(db().modifyCacheDBDataWithTableName(
        LumoCacheDatabase::kDateBaseApplePushLiseName, "LessonId", "it's 9", "objId", "7"));
    EXPECT_THAT(rows("SELECT LessonId FROM kDateBaseApplePushLiseName"), ElementsAre(Row{"it's 9"}));
    EXPECT_FALSE(db().modifyCacheDBDataWithTableName(
        LumoCacheDatabase::kDateBaseApplePushLiseName, "LessonId", Text(), "objId", "7"));
    // This name is plain and so passes the name check; the failure comes from the table lacking
    // the column.
    EXPECT_FALSE(db().modifyCacheDBDataWithTableName(
        LumoCacheDatabase::kDateBaseApplePushLiseName, "NoSuchColumn", "x", "objId", "7"));
}

// Read marks -------------------------------------------------------------------------------------

TEST_F(CacheDatabaseTest, ReadMarksAreKeptOncePerUserAndItem)
{
    // The pair "7" and "100" comes twice and is kept once. Either half may repeat: user "8" with
    // "100" and user "7" with "101" get rows of their own.
    for (auto [user, item] : {std::pair{"7", "100"}, {"7", "100"}, {"8", "100"}, {"7", "101"}}) {
        LumoReadMarkRecord mark{user, item};
        db().insertCacheDBReadedDateWithTableName(LumoCacheDatabase::DateBaseReadedListName, mark);
    }
    EXPECT_THAT(rows("SELECT USERID, DetailId FROM DateBaseReadedListName"),
        ElementsAre(Row{"7", "100"}, Row{"8", "100"}, Row{"7", "101"}));
    // Asks by item alone; the user is not part of the question.
    EXPECT_TRUE(db().isReadedForDetailId("101"));
    EXPECT_FALSE(db().isReadedForDetailId("102"));
    // Two users have marked item "100"; the later row, that of user "8", is returned.
    EXPECT_EQ(db().queryCacheDBReadedDataWithTableName(LumoCacheDatabase::DateBaseReadedListName, "100")->userId, "8");

    LumoReadMarkRecord anonymous{Text(), "103"};
    db().insertCacheDBReadedDateWithTableName(LumoCacheDatabase::DateBaseReadedListName, anonymous);
    auto all = db().queryCacheDBAllReadedDataWithTableName(LumoCacheDatabase::DateBaseReadedListName);
    // Three rows from the loop plus the anonymous one: a mark without a user is stored, not
    // dropped.
    ASSERT_TRUE(all && all->size() == 4);
    EXPECT_TRUE(all->back().userId.isAbsent()); // stored as "NONE", read as no value
}

// JSON cache -------------------------------------------------------------------------------------

class JSONCacheTest : public CacheDatabaseTest {
protected:
    // course ends up in offlineCacheId and state in jsonCacheId, which matters when reading the
    // queries below.
    static LumoJSONCacheRecord record(Text user, Text json, Text code, Text course, Text state, Text time)
    {
        LumoJSONCacheRecord r;
        r.userId = std::move(user);
        r.jsonString = std::move(json);
        r.functionCode = std::move(code);
        r.offlineCacheId = std::move(course);
        r.jsonCacheId = std::move(state);
        r.timestamp = std::move(time);
        return r;
    }
    // The answer is stored as indented text over several lines, so the queries have to parse it
    // back to an equal value and cannot rely on a compact form.
    static LumoJSONCacheRecord firstPage(const std::string& code, const foundation::Json& answer, const std::string& user = "7")
    {
        return record(user, answer.dump(4), code, "", "", "");
    }
    // An offline row has no function code; the course is its key and the state says how far it has
    // come.
    static LumoJSONCacheRecord offline(Text course, Text state, Text time = "1700000000000")
    {
        return record("7", "{}", "", std::move(course), std::move(state), std::move(time));
    }
    // The type picks the key under which an older row is replaced: here 0 and 3 go with rows keyed
    // by function code, and 1 with rows keyed by course. The record is taken by value, so callers
    // can pass temporaries.
    static void insert(LumoJSONCacheRecord record, unsigned type) { db().insertJSONDataWithWithInfo(record, type); }
};

// Five inserts leave three rows, one for each function code. The user is not part of the key, so
// the answer stored for user "8" takes the place of the one for user "7".
TEST_F(JSONCacheTest, FirstPagesAreKeptOncePerFunctionCode)
{
    insert(firstPage("FUN_A", {{"page", 1}}), 0);
    insert(firstPage("FUN_B", foundation::Json::array({1, 2})), 0);
    insert(firstPage("FUN_A", {{"page", 2}}, "8"), 0);
    insert(firstPage("FUN_SEARCH", {{"q", 1}}), 3);
    insert(firstPage("FUN_SEARCH", {{"q", 2}}), 3);

    EXPECT_EQ(rows("SELECT * FROM DateBaseJSONCacheListName").size(), 3u);
    EXPECT_EQ(db().queryJSONDataWithFunctionCode("FUN_A"), (foundation::Json{{"page", 2}})); // another user's answer
    EXPECT_EQ(db().queryJSONDataWithFunctionCode("FUN_B"), foundation::Json::array({1, 2}));
    EXPECT_EQ(db().queryJSONDataWithFunctionCode("FUN_SEARCH"), (foundation::Json{{"q", 2}}));
    EXPECT_FALSE(db().queryJSONDataWithFunctionCode("FUN_C"));
    EXPECT_FALSE(db().queryJSONDataWithFunctionCode(Text()));
}

// The text is stored as it is and fails only when parsed; the query then reports nothing and does
// not throw.
TEST_F(JSONCacheTest, TextThatIsNotJSONGivesNothing)
{
    auto record = firstPage("FUN_A", {});
    record.jsonString = "not json {";
    insert(record, 0);
    EXPECT_FALSE(db().queryJSONDataWithFunctionCode("FUN_A"));
}

// Storing a page removes the old row and inserts the new one, so both steps have to succeed or
// fail together. Otherwise a failed insert would lose the page that was there.
TEST_F(JSONCacheTest, AFailedInsertKeepsTheRowsItWouldReplace)
{
    insert(firstPage("FUN_A", {{"page", 1}}), 0);
    // The trigger lets the insert fail on demand, for the user "refused". RAISE(ABORT) undoes the
    // failing statement but leaves a surrounding transaction open, so the class has to roll back
    // itself.
    ASSERT_TRUE(storagetest::exec(file(), "CREATE TRIGGER refuse BEFORE INSERT ON DateBaseJSONCacheListName "
                                          "WHEN NEW.USERID = 'refused' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    insert(firstPage("FUN_A", {{"page", 2}}, "refused"), 0);
    EXPECT_EQ(db().queryJSONDataWithFunctionCode("FUN_A"), (foundation::Json{{"page", 1}}));

    // The connection is usable afterwards, with no transaction left open.
    insert(firstPage("FUN_A", {{"page", 3}}), 0);
    EXPECT_EQ(db().queryJSONDataWithFunctionCode("FUN_A"), (foundation::Json{{"page", 3}}));
}

// Offline rows and first pages share one table, so inserting, listing and deleting one sort must
// leave the other alone.
TEST_F(JSONCacheTest, OfflineRowsAreKeptByCourseAndNeverTouchFirstPages)
{
    insert(firstPage("FUN_A", {{"page", 1}}), 0);
    insert(offline("100", ""), 1);
    insert(offline("100", "isCache"), 1);
    insert(offline("101", "read"), 1);
    auto noCourse = offline(Text(), "x");
    insert(noCourse, 2); // stored with "NONE": not an offline row when read back

    auto rowsOffline = db().queryJSONAllOfflineCacheData();
    // Course "100" was stored twice and its second state replaced the first. With "101" that makes
    // two; the first page and the row without a course are not listed.
    ASSERT_EQ(rowsOffline.size(), 2u);
    EXPECT_EQ(rowsOffline[0].offlineCacheId, "100");
    EXPECT_EQ(rowsOffline[0].jsonCacheId, "isCache");
    EXPECT_EQ(db().queryJSONDataWithOfflineCacheId("101")->jsonCacheId, "read");
    EXPECT_FALSE(db().queryJSONDataWithOfflineCacheId("102"));

    // The last argument picks the column: 1 sets the state and 2 the time. Another number, such as
    // 3, or an absent value is refused with false.
    EXPECT_TRUE(db().modifyJSONDataWithValue("done", "100", 1));
    EXPECT_TRUE(db().modifyJSONDataWithValue("1800000000000", "100", 2));
    EXPECT_FALSE(db().modifyJSONDataWithValue("x", "100", 3));
    EXPECT_FALSE(db().modifyJSONDataWithValue(Text(), "100", 1));
    auto changed = db().queryJSONDataWithOfflineCacheId("100");
    EXPECT_EQ(changed->jsonCacheId, "done");
    EXPECT_EQ(changed->timestamp, "1800000000000");

    // The row is chosen by the course in the record handed over, here the one just read back.
    db().deleteJSONDataWithInserType(1, *changed);
    EXPECT_FALSE(db().queryJSONDataWithOfflineCacheId("100"));
    EXPECT_TRUE(db().queryJSONDataWithFunctionCode("FUN_A"));
}

// "100" is named and has a state, so it goes. "101" is named but its state is empty, so it stays,
// and "102" stays because it is not named.
TEST_F(JSONCacheTest, UploadedCoursesLoseOnlyTheirRowsWithAState)
{
    insert(offline("100", "read"), 1);
    insert(offline("101", ""), 1);
    insert(offline("102", "read"), 1);
    db().deleteJSONDataAllOfflineCacheWithCourses({"100", "101"});
    EXPECT_THAT(rows("SELECT OFFLINECACHEID FROM DateBaseJSONCacheListName"), ElementsAre(Row{"101"}, Row{"102"}));
}

// Beacon devices ---------------------------------------------------------------------------------

struct DeviceVo {
    // The beacon queries are templates over the caller's device type. The table holds text, so
    // filling this type includes turning major, minor and type into numbers.
    Text uuid, name, macAddress, deviceRelateId;
    foundation::Number major, minor, type;
};

// The second record has just a uuid, the same as the first. Both rows are kept, which lets one
// test cover duplicates and missing values.
TEST_F(CacheDatabaseTest, BeaconRowsReadBackAsDevicesWithNumbers)
{
    LumoBeaconDeviceRecord first;
    first.userId = "7";
    first.uuid = "FDA50693-A4E2-4FB1-AFCF-C6EB07647825";
    first.name = "door";
    first.major = "10001";
    first.minor = "2";
    first.type = "1";
    db().insertCacheDBIBeaconDateWithInfo(first);
    LumoBeaconDeviceRecord second;
    second.uuid = first.uuid;
    db().insertCacheDBIBeaconDateWithInfo(second);

    EXPECT_THAT(rows("SELECT MACADDRESS, MAJOR FROM DateBaseIBeaconListName"),
        ElementsAre(Row{"NONE", "10001"}, Row{"NONE", "NONE"}));
    auto devices = db().queryCacheDBAllIBeaconData<DeviceVo>();
    ASSERT_TRUE(devices && devices->size() == 2);
    EXPECT_EQ((*devices)[0].name, "door");
    EXPECT_EQ((*devices)[0].major, 10001);
    EXPECT_EQ((*devices)[0].minor, 2);
    EXPECT_EQ((*devices)[0].type, 1);
    // "NONE" read as a number gives 0, while in a text member it reads as absent.
    EXPECT_EQ((*devices)[1].major.integerValue(), 0);
    EXPECT_TRUE((*devices)[1].macAddress.isAbsent());
    // The list has one entry for each row and not for each distinct uuid, so a caller has to
    // expect repeats.
    EXPECT_THAT(db().queryCacheDBAllIBeaconUUID(), ElementsAre(first.uuid.str(), first.uuid.str()));
    EXPECT_TRUE(db().queryCacheDBForIBeanconByUUID<DeviceVo>(first.uuid)->name.isAbsent()); // the later one
    EXPECT_FALSE(db().queryCacheDBForIBeanconByUUID<DeviceVo>("other"));

    // Clearing removes the rows; the query afterwards gives an empty list.
    db().clearTableWithTableName(LumoCacheDatabase::DateBaseIBeaconListName);
    EXPECT_TRUE(db().queryCacheDBAllIBeaconUUID().empty());
}

// Connections ------------------------------------------------------------------------------------

TEST_F(CacheDatabaseTest, AFileRemovedBetweenOperationsIsMadeAgain)
{
    LumoReadMarkRecord mark{"7", "100"};
    db().insertCacheDBReadedDateWithTableName(LumoCacheDatabase::DateBaseReadedListName, mark);
    // A connection left open on a deleted file would go on working with data that no longer has a
    // name on disk, so the class has to notice that the path is gone.
    std::filesystem::remove(file());

    // This query is what brings the file back. It finds no mark, because the new file starts
    // empty.
    EXPECT_FALSE(db().isReadedForDetailId("100"));
    EXPECT_TRUE(std::filesystem::exists(file()));
    // The file is made again but its tables are not; they have to be created once more before an
    // insert can succeed.
    EXPECT_FALSE(db().isTableOK(LumoCacheDatabase::DateBaseReadedListName));
    db().createReadedCacheTable();
    db().insertCacheDBReadedDateWithTableName(LumoCacheDatabase::DateBaseReadedListName, mark);
    EXPECT_THAT(rows("SELECT DetailId FROM DateBaseReadedListName"), ElementsAre(Row{"100"}));
}

// A directory at the path makes opening fail. No call may throw or crash: lookups give nothing,
// changes give false and the uuid list is empty.
TEST_F(CacheDatabaseTest, AFileThatCannotBeOpenedMakesEveryOperationDoNothing)
{
    std::filesystem::remove(file());
    std::filesystem::create_directory(file());
    LumoReadMarkRecord mark{"7", "100"};
    db().insertCacheDBReadedDateWithTableName(LumoCacheDatabase::DateBaseReadedListName, mark);
    EXPECT_FALSE(db().queryCacheDBAllData());
    EXPECT_FALSE(db().queryJSONAllData());
    EXPECT_FALSE(db().queryDateWithTableName(LumoCacheDatabase::kDateBaseCommentsListName, "1", "1"));
    EXPECT_FALSE(db().modifyJSONDataWithValue("x", "1", 1));
    EXPECT_TRUE(db().queryCacheDBAllIBeaconUUID().empty());
    EXPECT_FALSE(db().isTableOK(LumoCacheDatabase::DateBaseReadedListName));
}

// Another connection holds the file exclusively for about 100 ms. The insert has to wait for the
// lock and then go through, not fail at once as busy.
TEST_F(CacheDatabaseTest, ABrieflyLockedFileDoesNotFailAStatement)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The lock is released from a second thread because the insert blocks this one while it waits.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    LumoReadMarkRecord mark{"7", "100"};
    db().insertCacheDBReadedDateWithTableName(LumoCacheDatabase::DateBaseReadedListName, mark);
    // The thread still uses the other connection until its COMMIT is done, so it is joined before
    // that connection is closed.
    release.join();
    sqlite3_close(other);
    // The insert reports no result, so finding the mark is the proof that it was written.
    EXPECT_TRUE(db().isReadedForDetailId("100"));
}

} // namespace

/*
 * Checks the object store from C++ structs down to SQLite: records described with Boost.Describe
 * get tables and are saved, selected, updated and deleted through NSObjectDB, and the file is then
 * probed with plain SQL. The described member list of a struct decides the columns and which names
 * can be read or set. Tables are created before records are saved, and per-user tables take a
 * suffix from uniqueString. The last tests turn to NSObjectModelOperation, which reads and sets
 * properties by name, and to NSObjectDBState, which keeps an executor and a path on a record.
 */
#include "storage/NSObjectDB.h"
#include "storage/NSObjectDBState.h"
#include "storage/NSObjectModelOperation.h"

#include "storage/Database.h"
#include "storage/StoredValues.h"
#include "storage/LumoCurrentUser.h"
#include "storage/LumoDBPath.h"
#include "tests/storage/SqliteProbe.h"
#include "tests/storage/SignedInStoreTest.h"

#include "platform/foundation/values/Image.h"

#include <gmock/gmock.h>

using storagetest::Row;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A record with a property of every kind the store knows.
struct StoreSample : foundation::Object {
    LUMO_OBJECT(StoreSample)
    foundation::Number count;
    long long big = 0;
    int small = 0;
    bool flag = false;
    double ratio = 0;
    float rate = 0;
    foundation::Text name;
    foundation::JsonList list;
    foundation::JsonDictionary map;
    std::optional<foundation::Bytes> data;
    std::shared_ptr<foundation::Image> picture;
    std::optional<foundation::Date> when;
    char letter = 'x';
    // Gets a TEXT column although the map of property types leaves it out.
    foundation::Json untyped;
};
// The store sees what is listed here, not the struct body, and takes the columns in this order. A
// new member has no column and is not saved until it is added to the list.
BOOST_DESCRIBE_STRUCT(StoreSample, (foundation::Object),
    (count, big, small, flag, ratio, rate, name, list, map, data, picture, when, letter, untyped))

struct StoreDerived : StoreSample {
    LUMO_OBJECT(StoreDerived)
    foundation::Text extra;
};
// Only extra is listed; the members of StoreSample are described with that struct and get no
// columns in StoreDerived's table.
BOOST_DESCRIBE_STRUCT(StoreDerived, (StoreSample), (extra))

struct StoreAnswer : foundation::Object {
    LUMO_OBJECT(StoreAnswer)
    foundation::Text probId;
    foundation::Text probResult;
    foundation::Number usedTime;
};
BOOST_DESCRIBE_STRUCT(StoreAnswer, (foundation::Object), (probId, probResult, usedTime))

// A record that keeps the store's state on itself.
struct StoreKept : foundation::Object, NSObjectDBState {
    LUMO_OBJECT(StoreKept)
    foundation::Text probId;
};
// NSObjectDBState is left out of the described bases, so the executor and path it keeps are not
// seen as properties of the record.
BOOST_DESCRIBE_STRUCT(StoreKept, (foundation::Object), (probId))

namespace {

class ObjectStoreTest : public SignedInStoreTest {
protected:
    // Asks the store at each call, so a held path set in between also moves rows() to the other
    // file.
    std::filesystem::path file() const { return NSObjectDB::dbPath(); }
    std::vector<Row> rows(const std::string& sql) const { return storagetest::rows(file(), sql); }

    static StoreAnswer answer(std::string probId, std::string result)
    {
        StoreAnswer a;
        a.probId = std::move(probId);
        a.probResult = std::move(result);
        a.usedTime = 12;
        return a;
    }

    std::vector<LumoDBError> errors;
    LumoDBErrorCallback record = [this](const LumoDBError& e) { errors.push_back(e); };
};

TEST_F(ObjectStoreTest, TableHasTheClassesOwnPropertiesTypedByTheTypeMap)
{
    NSObjectDB::createTable<StoreSample>();
    NSObjectDB::createTable<StoreDerived>();
    EXPECT_EQ(file(), home() / "Documents" / "LumoData.sqlite");
    EXPECT_EQ(storagetest::mode(file()), 0600u);
    EXPECT_THAT(rows("SELECT name, type FROM pragma_table_info('StoreSample')"),
        ElementsAre(Row{"id", "INTEGER"}, Row{"count", "INT"}, Row{"big", "LONG"}, Row{"small", "INT"},
            Row{"flag", "BOOL"}, Row{"ratio", "DOUBLE"}, Row{"rate", "FLOAT"}, Row{"name", "TEXT"}, Row{"list", "TEXT"},
            Row{"map", "TEXT"}, Row{"data", "BLOB"}, Row{"picture", "BLOB"}, Row{"when", "TEXT"}, Row{"letter", "TEXT"},
            Row{"untyped", "TEXT"}));
    EXPECT_THAT(rows("SELECT name FROM pragma_table_info('StoreDerived')"), ElementsAre(Row{"id"}, Row{"extra"}));
}

TEST_F(ObjectStoreTest, AbsentPropertiesAreNullAndComeBackAbsent)
{
    NSObjectDB::createTable<StoreSample>();
    StoreSample sample;
    sample.big = 3;
    sample.letter = 'q';
    NSObjectDB::saveWithIfError(sample, record);
    NSObjectDB::saveWithIfError(sample, record);
    EXPECT_TRUE(errors.empty());
    // Seven columns are asked for and seven nulls expected, letter among them although it was set
    // to 'q'. The column when needs its quotes because WHEN is an SQL keyword.
    EXPECT_THAT(rows("SELECT count, name, list, data, picture, \"when\", letter FROM StoreSample WHERE id = 1"),
        ElementsAre(Row(7, std::nullopt)));

    auto found = NSObjectDB::selectWithPredicate<StoreSample>();
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 2u); // every save adds a row
    const auto& back = found->front();
    EXPECT_TRUE(back.count.isAbsent());
    EXPECT_TRUE(back.name.isAbsent());
    EXPECT_TRUE(back.list.isAbsent());
    EXPECT_FALSE(back.data);
    EXPECT_FALSE(back.picture);
    EXPECT_EQ(back.big, 3);
    EXPECT_EQ(back.letter, 'x'); // a char is never written nor read
}

TEST_F(ObjectStoreTest, ValuesRoundTrip)
{
    NSObjectDB::createTable<StoreSample>();
    StoreSample sample;
    sample.count = 5'000'000'000LL;
    sample.big = 9'000'000'000LL;
    sample.small = -3;
    sample.flag = true;
    sample.ratio = 0.1;
    // A float is written with three decimals, so 1.23456 is stored as 1.235 and the lost digits do
    // not come back; a double such as 0.1 is kept in full.
    sample.rate = 1.23456f;
    sample.name = "it's";
    sample.list = foundation::Json::array({1, 2, 3});
    sample.map = foundation::Json{{"a", 1}, {"b", "x"}};
    // Present but empty, which has to stay distinct from the absent data of the previous test: a
    // zero-length blob is stored, not a null.
    sample.data = foundation::Bytes{};
    const foundation::Bytes png{0x89, 'P', 'N', 'G', 1, 2, 3};
    sample.picture = std::make_shared<foundation::EncodedImage>(png);
    sample.when = foundation::Date(1767225600);
    sample.untyped = foundation::Json{{"k", true}};
    NSObjectDB::saveWithIfError(sample, record);
    ASSERT_TRUE(errors.empty()) << errors[0].message;

    EXPECT_THAT(rows("SELECT rate, typeof(data), length(picture) FROM StoreSample"), ElementsAre(Row{"1.235", "blob", "7"}));
    const auto listText = rows("SELECT list FROM StoreSample")[0][0].value_or("");
    EXPECT_EQ(foundation::Json::parse(listText), foundation::Json::array({1, 2, 3}));
    EXPECT_THAT(listText, HasSubstr("\n")); // pretty-printed

    auto found = NSObjectDB::selectWithPredicate<StoreSample>();
    ASSERT_TRUE(found && found->size() == 1);
    const auto& back = found->front();
    EXPECT_EQ(back.count.integerValue(), 5'000'000'000LL);
    EXPECT_EQ(back.big, 9'000'000'000LL);
    EXPECT_EQ(back.small, -3);
    EXPECT_TRUE(back.flag);
    EXPECT_EQ(back.ratio, 0.1);
    EXPECT_FLOAT_EQ(back.rate, 1.235f);
    EXPECT_EQ(back.name, "it's");
    EXPECT_EQ(back.list.json(), foundation::Json::array({1, 2, 3}));
    EXPECT_EQ(back.map.json(), (foundation::Json{{"a", 1}, {"b", "x"}}));
    EXPECT_EQ(back.data, foundation::Bytes{}); // empty bytes, not nothing
    ASSERT_TRUE(back.picture);
    EXPECT_EQ(back.picture->pngData(), png);
    EXPECT_EQ(back.when, foundation::Date(1767225600));
}

TEST_F(ObjectStoreTest, InvalidTextsInListsAndRecordsAreStoredAsReplacementCharacters)
{
    using foundation::Value;
    // The byte 0x97 on its own is a UTF-8 continuation byte with no lead byte, so the text is
    // invalid and JSON, which is UTF-8, cannot carry it.
    auto bad = std::make_shared<StoreAnswer>(answer("p\x97", "A"));
    // The bad byte sits in an array element, in a dictionary key and in a property of a nested
    // record. The record is matched by its probId alone, as its full text is not fixed here.
    const std::pair<Value, std::string> cases[] = {
        {Value(Value::Array{Value("ok"), Value("bad \x97")}), "[\n  \"ok\",\n  \"bad \uFFFD\"\n]"},
        {Value(Value::Dictionary{{"k\x97", Value(1)}}), "{\n  \"k\uFFFD\": 1\n}"},
        {Value(bad), "\"p\uFFFD\""},
    };
    for (const auto& [value, written] : cases) {
        storage::SqlValue stored;
        ASSERT_NO_THROW(stored = storage::sqlValueOf(value));
        const auto* text = std::get_if<std::string>(&stored);
        ASSERT_TRUE(text);
        EXPECT_THAT(*text, HasSubstr(written));
    }

    NSObjectDB::createTable<StoreSample>();
    StoreSample sample;
    // The same through a whole save and load. The replacement is lasting: what comes back is
    // U+FFFD, not the byte that was saved.
    sample.list = foundation::Json::array({"ok", "bad \x97"});
    sample.map = foundation::Json{{"k\x97", "v"}};
    NSObjectDB::saveWithIfError(sample, record);
    ASSERT_TRUE(errors.empty()) << errors[0].message;
    auto found = NSObjectDB::selectWithPredicate<StoreSample>();
    ASSERT_TRUE(found && found->size() == 1);
    EXPECT_EQ(found->front().list.json(), foundation::Json::array({"ok", "bad \uFFFD"}));
    EXPECT_EQ(found->front().map.json(), (foundation::Json{{"k\uFFFD", "v"}}));
}

TEST_F(ObjectStoreTest, PerUserTablesByUniqueString)
{
    // The suffix joins the user's part and the identifier with an underscore, and a number and its
    // text give the same one.
    EXPECT_EQ(NSObjectDB::uniqueString(42), "7_42");
    const auto suffix = NSObjectDB::uniqueString("42");

    // No table exists yet, so the result is an empty optional. A table without matching rows gives
    // an empty vector instead, which callers can tell apart.
    auto never = NSObjectDB::selectWithPredicate<StoreAnswer>({}, suffix, record);
    EXPECT_FALSE(never);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].message, HasSubstr("no such table: StoreAnswer7_42"));

    NSObjectDB::createTableUniqueIdent<StoreAnswer>(suffix);
    NSObjectDB::saveUniqueIdent(answer("p1", "A"), suffix, record);
    NSObjectDB::saveUniqueIdent(answer("p2", "B"), suffix, record);
    // The update writes the whole record over the matching row: p2 goes from B to it's C, and the
    // apostrophe needs no escaping by the caller.
    EXPECT_TRUE(NSObjectDB::updateWithPredicate(
        answer("p2", "it's C"), LumoPredicate::predicateWithFormat("probId = '%@'", "p2"), suffix, record));
    EXPECT_THAT(rows("SELECT probId, probResult FROM StoreAnswer7_42"), ElementsAre(Row{"p1", "A"}, Row{"p2", "it's C"}));

    auto one = NSObjectDB::selectWithPredicate<StoreAnswer>(LumoPredicate::predicateWithFormat("probId = '%@'", "p1"), suffix);
    ASSERT_TRUE(one && one->size() == 1);
    EXPECT_EQ(one->front().usedTime.integerValue(), 12);

    EXPECT_TRUE(NSObjectDB::deleteWithPredicate<StoreAnswer>(
        LumoPredicate::predicateWithFormat("WHERE probId = '%@'", "p1"), suffix, record));
    EXPECT_EQ(NSObjectDB::selectWithPredicate<StoreAnswer>({}, suffix)->size(), 1u);
    // The second drop fails because the table is gone. It takes no callback, so the single error
    // is still the one from the first select.
    EXPECT_TRUE(NSObjectDB::dropTableWithUnique<StoreAnswer>(suffix));
    EXPECT_FALSE(NSObjectDB::dropTableWithUnique<StoreAnswer>(suffix));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ObjectStoreTest, WithoutAUserThePerUserTableIsRefused)
{
    // An empty provider means nobody is signed in. uniqueString still returns a text, but its
    // parentheses are not allowed in a table name, so no table is made for a missing user.
    LumoCurrentUser::setProvider({});
    const auto suffix = NSObjectDB::uniqueString(42);
    EXPECT_EQ(suffix, "(null)_42");
    NSObjectDB::createTableUniqueIdent<StoreAnswer>(suffix);
    NSObjectDB::saveUniqueIdent(answer("p1", "A"), suffix, record);
    EXPECT_FALSE(NSObjectDB::selectWithPredicate<StoreAnswer>({}, suffix, record));
    // The save and the select report one error each; createTableUniqueIdent takes no callback and
    // fails silently.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].message, "invalid table name");
    EXPECT_TRUE(rows("SELECT name FROM sqlite_master WHERE name LIKE 'StoreAnswer%'").empty());
}

TEST_F(ObjectStoreTest, UpdatesNeedAConditionAndDeletesWithoutOneTakeEverything)
{
    NSObjectDB::createTable<StoreAnswer>();
    NSObjectDB::saveWithIfError(answer("p1", "A"));
    NSObjectDB::saveWithIfError(answer("p2", "B"));
    // Has to fail, or this one record would overwrite both p1 and p2.
    EXPECT_FALSE(NSObjectDB::updateWithPredicate(answer("p3", "C"), {}, record));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_THAT(rows("SELECT probId FROM StoreAnswer"), ElementsAre(Row{"p1"}, Row{"p2"}));

    EXPECT_TRUE(NSObjectDB::deleteWithPredicate<StoreAnswer>({}));
    EXPECT_TRUE(NSObjectDB::selectWithPredicate<StoreAnswer>()->empty());
    EXPECT_TRUE(NSObjectDB::dropTable<StoreAnswer>());
    EXPECT_FALSE(NSObjectDB::selectWithPredicate<StoreAnswer>());
}

TEST_F(ObjectStoreTest, AModelThatGainedAPropertyKeepsSavingAndUpdating)
{
    // Stands for a file written when the model had only probId. The save meets the missing
    // probResult and usedTime columns and adds them, so the later update finds them in place.
    ASSERT_TRUE(storagetest::exec(file(), "CREATE TABLE StoreAnswer(id integer primary key autoincrement, probId TEXT)"));
    NSObjectDB::saveWithIfError(answer("p1", "A"), record);
    EXPECT_TRUE(NSObjectDB::updateWithPredicate(
        answer("p1", "B"), LumoPredicate::predicateWithFormat("probId = '%@'", "p1"), record));
    EXPECT_TRUE(errors.empty());
    auto found = NSObjectDB::selectWithPredicate<StoreAnswer>();
    ASSERT_TRUE(found && found->size() == 1);
    EXPECT_EQ(found->front().probResult, "B");
    EXPECT_THAT(rows("SELECT type FROM pragma_table_info('StoreAnswer') WHERE name = 'usedTime'"), ElementsAre(Row{"INT"}));
}

TEST_F(ObjectStoreTest, ALostPropertysColumnIsIgnored)
{
    ASSERT_TRUE(storagetest::exec(file(), "CREATE TABLE StoreAnswer(id integer primary key autoincrement, probId TEXT, "
                                          "probResult TEXT, usedTime INT, gone TEXT)"));
    ASSERT_TRUE(storagetest::exec(file(), "INSERT INTO StoreAnswer(probId, gone) VALUES ('p1', 'old')"));
    auto found = NSObjectDB::selectWithPredicate<StoreAnswer>();
    ASSERT_TRUE(found && found->size() == 1);
    EXPECT_EQ(found->front().probId, "p1");
}

TEST_F(ObjectStoreTest, TheHeldPathWins)
{
    const auto other = home() / "elsewhere.sqlite";
    LumoDBPath::instancePath(other.string());
    NSObjectDB::createTable<StoreAnswer>();
    // Reset before file() is asked, since file() would otherwise name the held path. The path is
    // set through a static call, so leaving it in place could also reach tests that run later.
    LumoDBPath::instancePath("");
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(ObjectStoreTest, ModelOperations)
{
    StoreSample sample;
    sample.count = 3;
    // Reading by name rounds to three decimals as well, so 2.0004 comes out as 2.0 below.
    sample.rate = 2.0004f;
    sample.name = "n";

    EXPECT_THAT(NSObjectModelOperation::getAllPropertyName(sample),
        ElementsAre("count", "big", "small", "flag", "ratio", "rate", "name", "list", "map", "data", "picture", "when",
            "letter", "untyped"));
    const auto types = NSObjectModelOperation::getAllPropertyNameAndType(foundation::classOf<StoreSample>());
    EXPECT_EQ(types.at("count"), "NSNumber");
    EXPECT_EQ(types.at("big"), "q");
    EXPECT_FALSE(types.contains("untyped"));
    EXPECT_EQ(NSObjectModelOperation::getTypeNameWith(sample, "rate"), "FLOAT");
    EXPECT_EQ(NSObjectModelOperation::getTypeNameWith(sample, "nothing"), "TEXT");

    EXPECT_EQ(NSObjectModelOperation::getResultWithPropertName(sample, "rate").doubleValue(), 2.0);
    EXPECT_TRUE(NSObjectModelOperation::getResultWithPropertName(sample, "letter").isNothing());
    EXPECT_TRUE(NSObjectModelOperation::getResultWithPropertName(sample, "nothing").isNothing());
    const auto map = NSObjectModelOperation::getDic(sample);
    // Each property has an entry, even one without a value, so the positions follow the described
    // order: count is 0 and list is 7.
    ASSERT_EQ(map.size(), 14u);
    EXPECT_EQ(map[0].first, "count");
    EXPECT_EQ(map[0].second.intValue(), 3);
    EXPECT_TRUE(map[7].second.isNull()); // list: nothing

    // A text given to a list property is parsed as JSON, which is the form a list has in its TEXT
    // column.
    NSObjectModelOperation::setValue(sample, foundation::Value("[1,2]"), "list");
    EXPECT_EQ(sample.list.json(), foundation::Json::array({1, 2}));
    NSObjectModelOperation::setValue(sample, foundation::Value("text"), "big");
    EXPECT_EQ(sample.big, 0); // a scalar takes only numbers

    auto made = NSObjectModelOperation::modelWithDictory<StoreSample>(
        {{"big", foundation::Value(12)}, {"flag", foundation::Value(true)}, {"name", foundation::Value("x")}, {"zz", foundation::Value(1)}});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->big, 12);
    EXPECT_FALSE(made->flag); // "B" is not among the kinds it sets
    EXPECT_EQ(made->name, "x");
}

TEST_F(ObjectStoreTest, SelectorsReachOnlyDeclaredPropertiesAndTheirOwnClass)
{
    StoreDerived derived;
    derived.name = "old";
    derived.big = 4;
    // Pairs a property with the selector names expected for it. The getter is the property name;
    // the setter is set, the name with its first letter in upper case and a colon, so big gives
    // setBig:.
    struct Case {
        const char* property;
        const char* getter;
        const char* setter;
        foundation::Value value;
    };
    const std::vector<Case> cases{
        {"name", "name", "setName:", foundation::Value("new")},
        {"big", "big", "setBig:", foundation::Value(9)},
        {"extra", "extra", "setExtra:", foundation::Value("x")},
    };
    // name and big are inherited and extra is the class's own, so the lookup has to go through the
    // base classes too, unlike the table columns of StoreDerived.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        const auto get = NSObjectModelOperation::createGetSelectorWith(derived, c.property);
        const auto set = NSObjectModelOperation::createSetSEL(derived, c.property);
        ASSERT_TRUE(get && set);
        EXPECT_EQ(get.name(), c.getter);
        EXPECT_EQ(set.name(), c.setter);
        EXPECT_TRUE(set.perform(derived, c.value));
        EXPECT_EQ(get.perform(derived), c.value);
    }

    // Names from data that are not declared properties reach nothing.
    for (const char* name : {"", "nothing", "Name", "setName:", "name ", "objectClass", "~StoreSample", "id"}) {
        SCOPED_TRACE(name);
        // The match is exact, including case and spaces, and against property names alone:
        // setName: is a selector name and id is a column, so neither is found.
        const auto get = NSObjectModelOperation::createGetSelectorWith(derived, name);
        const auto set = NSObjectModelOperation::createSetSEL(derived, name);
        EXPECT_FALSE(get);
        EXPECT_FALSE(set);
        // An empty selector can still be performed: reading gives nothing and setting returns
        // false without touching the record.
        EXPECT_TRUE(get.perform(derived).isNothing());
        EXPECT_FALSE(set.perform(derived, foundation::Value("x")));
    }
    EXPECT_EQ(derived.name, "new");

    // A selector works on its class and classes derived from it, never on another class.
    const auto setExtra = NSObjectModelOperation::createSetSEL(derived, "extra");
    StoreSample sample;
    StoreAnswer answer;
    // StoreSample has no extra, so a selector made for StoreDerived must refuse it; writing would
    // reach for a member the object does not have.
    EXPECT_FALSE(setExtra.perform(sample, foundation::Value("x")));
    EXPECT_FALSE(NSObjectModelOperation::createSetSEL(sample, "name").perform(answer, foundation::Value("x")));
    EXPECT_TRUE(answer.probId.isAbsent());
    EXPECT_TRUE(NSObjectModelOperation::createGetSelectorWith(sample, "name").perform(answer).isNothing());
    EXPECT_TRUE(NSObjectModelOperation::createSetSEL(sample, "name").perform(derived, foundation::Value("via base")));
    EXPECT_EQ(derived.name, "via base");

    // A value that does not fit the property changes nothing.
    const foundation::Value list(foundation::Value::Array{foundation::Value(1)});
    // An array cannot become a long long, so big keeps the 9 set in the loop above.
    EXPECT_FALSE(NSObjectModelOperation::createSetSEL(derived, "big").perform(derived, list));
    EXPECT_EQ(derived.big, 9);
}

TEST_F(ObjectStoreTest, AKeptExecutorOrFilePathNeverSendsARecordElsewhere)
{
    const auto elsewhere = (home() / "elsewhere.sqlite").string();
    const auto pathFile = (home() / "path.sqlite").string();
    StoreKept kept;
    kept.probId = "p1";
    EXPECT_FALSE(kept.keptExecute());
    kept.setExecute(LumoDBDataExecute::dataBaseWith(elsewhere));
    kept.setFilePath(pathFile);
    EXPECT_EQ(kept.keptExecute()->sqlPath(), elsewhere);
    EXPECT_EQ(kept.filePath(), pathFile);

    // Asking for the executor makes one for the store's file and keeps it instead.
    EXPECT_EQ(kept.execute().sqlPath(), file().string());
    EXPECT_EQ(kept.keptExecute()->sqlPath(), file().string());

    // Put back because execute() has just replaced it; the save must be made with the foreign
    // executor still on the record.
    kept.setExecute(LumoDBDataExecute::dataBaseWith(elsewhere));
    NSObjectDB::createTable<StoreKept>();
    NSObjectDB::saveWithIfError(kept, record);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(rows("SELECT probId FROM StoreKept").size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
    EXPECT_FALSE(std::filesystem::exists(pathFile));

    // The executor follows the store's file when the held path changes.
    const auto held = (home() / "held.sqlite").string();
    LumoDBPath::instancePath(held);
    EXPECT_EQ(kept.execute().sqlPath(), held);
    // Letting go of the held path takes the executor back to the default file, so execute() must
    // look at the store's path at each call, not just when it first makes one.
    LumoDBPath::instancePath("");
    EXPECT_EQ(kept.execute().sqlPath(), file().string());
}

} // namespace

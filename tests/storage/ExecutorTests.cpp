/*
 * Drives LumoDBDataExecute against a real SQLite file under the test's home directory and checks
 * return values, reported errors and, through SqliteProbe, what the file then holds. The fixture
 * shares one six-column layout, one executor and one error list with the test bodies. Values go in
 * by position in the layout's order, without an id, and rows come back with the id in front. A
 * table has to be created before rows can be saved or read.
 */
#include "storage/LumoDBDataExecute.h"

#include "storage/LumoDBPath.h"
#include "tests/storage/SqliteProbe.h"
#include "tests/support/AppTest.h"

#include <gmock/gmock.h>

#include <limits>

using storage::SqlValue;
using storagetest::Row;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class ExecutorTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        execute = LumoDBDataExecute::dataBaseWith(LumoDBPath::databasePath());
        // The second argument is a property type code, not an SQL type. It decides the declared
        // column type: i gives INT, q LONG, d DOUBLE, NSNumber INT, NSString TEXT and NSData BLOB.
        layout.addColumn("count", "i");
        layout.addColumn("big", "q");
        layout.addColumn("ratio", "d");
        layout.addColumn("number", "NSNumber");
        layout.addColumn("text", "NSString");
        layout.addColumn("bytes", "NSData");
    }
    void TearDown() override
    {
        // Runs first so that no idle connection still holds this test's file when the base class
        // takes its set-up down.
        storage::Database::closeIdleConnections();
        AppTest::TearDown();
    }

    // Reads each column by its position: index 0 is the id, 1 count, 2 big, 3 ratio, 4 number, 5
    // text and 6 bytes. The tests index rows by these numbers.
    std::vector<std::vector<SqlValue>> selectAll(const LumoPredicate& predicate = {}, const LumoDBErrorCallback& error = {})
    {
        std::vector<std::vector<SqlValue>> rows;
        const bool ok = execute.select(layout, "", predicate, error, [&](const storage::Statement& row, auto columns) {
            std::vector<SqlValue> values;
            for (std::size_t i = 0; i < columns.size(); ++i)
                values.push_back(LumoDBDataExecute::columnValue(row, static_cast<int>(i)));
            rows.push_back(std::move(values));
        });
        // A select can fail after some rows were delivered, so the partial result is thrown away.
        // A failure and an empty table then look alike here, and only a passed error callback
        // tells them apart.
        if (!ok)
            rows.clear();
        return rows;
    }
    bool insert(std::vector<SqlValue> values, const LumoDBErrorCallback& error = {})
    {
        return execute.insert(layout, "", values, error);
    }

    storage::ModelLayout layout{"Sample", {}};
    LumoDBDataExecute execute{""};
    std::vector<LumoDBError> errors;
    // Captures this, so it must not outlive the fixture. Errors are collected only for calls that
    // are handed this callback.
    LumoDBErrorCallback record = [this](const LumoDBError& e) { errors.push_back(e); };
};

TEST_F(ExecutorTest, TheFileIsMadeByTheFirstStatementOwnerOnly)
{
    const auto file = home() / "Documents" / "LumoData.sqlite";
    EXPECT_EQ(LumoDBPath::databasePath(), file.string());
    EXPECT_FALSE(std::filesystem::exists(file));
    execute.createTable(layout);
    EXPECT_EQ(storagetest::mode(file), 0600u);
    EXPECT_THAT(storagetest::rows(file, "SELECT name, type FROM pragma_table_info('Sample')"),
        ElementsAre(Row{"id", "INTEGER"}, Row{"count", "INT"}, Row{"big", "LONG"}, Row{"ratio", "DOUBLE"},
            Row{"number", "INT"}, Row{"text", "TEXT"}, Row{"bytes", "BLOB"}));
}

TEST_F(ExecutorTest, ValuesComeBackByTheReadingRules)
{
    execute.createTable(layout);
    const std::int64_t fiveBillion = 5'000'000'000;
    // Five billion does not fit 32 bits, yet it goes into number, which is declared INT: SQLite
    // stores integers of up to 64 bits whatever the declared type says. The empty blob is a value
    // of its own, not a null.
    ASSERT_TRUE(insert({std::int64_t{1}, fiveBillion, 0.1, fiveBillion, std::string("it's"), storage::Blob{}}));
    ASSERT_TRUE(insert({std::monostate{}, std::monostate{}, std::monostate{}, std::string("12abc"), std::monostate{},
        storage::Blob{1, 2}}));
    ASSERT_TRUE(insert({std::int64_t{3}, std::int64_t{0}, 0.0, std::string("abc"), std::string(""), std::monostate{}}));

    const auto rows = selectAll();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<SqlValue>{std::int64_t{1}, std::int64_t{1}, fiveBillion, 0.1, fiveBillion,
                           std::string("it's"), storage::Blob{}}));
    // Text in a column declared INT reads as its leading number.
    EXPECT_EQ(rows[1][4], SqlValue(12.0));
    EXPECT_EQ(rows[1][6], SqlValue(storage::Blob{1, 2}));
    EXPECT_EQ(rows[2][4], SqlValue(0.0));
    EXPECT_EQ(rows[2][6], SqlValue());
}

TEST_F(ExecutorTest, ConditionsOrderingAndDeletes)
{
    execute.createTable(layout);
    // Inserting 3, 1, 2 makes the stored order differ from the descending order 3, 2, 1, so the
    // check on the last row fails if the ordering is dropped.
    for (std::int64_t n : {3, 1, 2})
        insert({n, n, 0.0, n, std::string("row"), storage::Blob{}});

    EXPECT_EQ(selectAll(LumoPredicate::predicateWithFormat("count = '%@'", 2)).size(), 1u);
    auto ordered = selectAll(LumoPredicate::predicateWithString("", "count DESC"));
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0][1], SqlValue(std::int64_t{3}));
    EXPECT_EQ(ordered[2][1], SqlValue(std::int64_t{1}));

    EXPECT_TRUE(execute.remove(layout, "", LumoPredicate::predicateWithFormat("WHERE count = '%@'", 3), record));
    EXPECT_EQ(selectAll().size(), 2u);
    EXPECT_TRUE(execute.remove(layout, "", {}, record));
    EXPECT_TRUE(selectAll().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ExecutorTest, AnUpdateWithoutAConditionFails)
{
    execute.createTable(layout);
    insert({std::int64_t{1}, std::int64_t{1}, 0.0, std::int64_t{1}, std::string("old"), storage::Blob{}});
    const std::vector<SqlValue> values{std::int64_t{2}, std::int64_t{2}, 0.0, std::int64_t{2}, std::string("new"), storage::Blob{}};

    // With an empty predicate the text ends right after WHERE, which is not valid SQL, so no row
    // is changed. Select and remove differ: for them an empty predicate means all rows.
    EXPECT_FALSE(execute.update(layout, "", values, {}, record));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].sqlString, "UPDATE \"Sample\" set \"count\" = ?, \"big\" = ?, \"ratio\" = ?, \"number\" = ?, \"text\" = ?, \"bytes\" = ? WHERE ");

    EXPECT_TRUE(execute.update(layout, "", values, LumoPredicate::predicateWithFormat("count = '%@'", 1), record));
    EXPECT_EQ(selectAll()[0][5], SqlValue(std::string("new")));
}

TEST_F(ExecutorTest, ARefusedPredicateIsReportedAndRunsNothing)
{
    execute.createTable(layout);
    insert({std::int64_t{1}, std::int64_t{1}, 0.0, std::int64_t{1}, std::string("kept"), storage::Blob{}});
    // NaN has no integer value and 1e300 is far beyond 64 bits, so neither can fill an integer
    // placeholder. Building the predicate does not fail; the refusal shows up when a statement is
    // asked to use it.
    const auto byNan = LumoPredicate::predicateWithFormat("count = %d", std::numeric_limits<double>::quiet_NaN());
    const auto byHuge = LumoPredicate::predicateWithFormat("WHERE big < %lld", 1e300);
    const std::vector<SqlValue> values{std::int64_t{2}, std::int64_t{2}, 0.0, std::int64_t{2}, std::string("new"), storage::Blob{}};

    int delivered = 0;
    EXPECT_FALSE(execute.select(layout, "", byNan, record, [&](auto&, auto) { ++delivered; }));
    EXPECT_FALSE(execute.update(layout, "", values, byNan, record));
    EXPECT_FALSE(execute.remove(layout, "", byHuge, record));
    EXPECT_EQ(delivered, 0);
    ASSERT_EQ(errors.size(), 3u);
    for (const auto& error : errors) {
        EXPECT_EQ(error.code, 21); // SQLITE_MISUSE
        EXPECT_THAT(error.message, HasSubstr("out of range"));
    }
    EXPECT_EQ(errors[0].sqlString, "SELECT * FROM \"Sample\" WHERE count = ?");
    EXPECT_EQ(errors[2].sqlString, "DELETE FROM \"Sample\" WHERE big < ?");
    const auto rows = selectAll();
    ASSERT_EQ(rows.size(), 1u) << "nothing deleted";
    EXPECT_EQ(rows[0][5], SqlValue(std::string("kept"))) << "nothing updated";
}

TEST_F(ExecutorTest, AValueWithANulByteInsideAQuotedTextFindsItsRow)
{
    execute.createTable(layout);
    // The length is given because the constructor from a plain C string would stop at the NUL and
    // keep only ab.
    const std::string withNul("ab\0cd", 5);
    insert({std::int64_t{1}, std::int64_t{1}, 0.0, std::int64_t{1}, withNul, storage::Blob{}});
    insert({std::int64_t{2}, std::int64_t{2}, 0.0, std::int64_t{2}, std::string("xyz"), storage::Blob{}});

    // In the format %% stands for one percent sign and %@ for the value, so the pattern is the
    // three bytes b, NUL, c with a wildcard on either side.
    const auto rows = selectAll(LumoPredicate::predicateWithFormat("text LIKE '%%%@%%'", std::string("b\0c", 3)), record);
    EXPECT_TRUE(errors.empty()) << errors.front().message;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][5], SqlValue(withNul)) << "the text comes back whole";
    EXPECT_EQ(selectAll(LumoPredicate::predicateWithFormat("text = 'a%@'", std::string("b\0cd", 4)), record).size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ExecutorTest, MissingTablesAreReportedWithTheStatement)
{
    EXPECT_TRUE(selectAll({}, record).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, 1);
    EXPECT_THAT(errors[0].message, HasSubstr("no such table"));
    EXPECT_EQ(errors[0].domain(), errors[0].message);
    EXPECT_EQ(errors[0].sqlString, "SELECT * FROM \"Sample\"");

    EXPECT_FALSE(insert({std::int64_t{1}}, record));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_FALSE(execute.dropTabelWith("Sample"));
}

TEST_F(ExecutorTest, AFileThatCannotBeOpenedIsReported)
{
    execute = LumoDBDataExecute::dataBaseWith((home() / "missing" / "LumoData.sqlite").string());
    EXPECT_FALSE(execute.openDB());
    EXPECT_FALSE(insert({std::int64_t{1}}, record));
    EXPECT_FALSE(execute.select(layout, "", {}, record, [](auto&, auto) {}));
    // Two errors for three failures: openDB takes no callback and reports by its return value
    // alone.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].code, 14); // SQLITE_CANTOPEN
    EXPECT_EQ(errors[0].sqlString, "INSERT INTO \"Sample\"(\"count\",\"big\",\"ratio\",\"number\",\"text\",\"bytes\") VALUES (?,?,?,?,?,?)");
    EXPECT_FALSE(std::filesystem::exists(home() / "missing"));
}

TEST_F(ExecutorTest, SuffixesThatAreNotPlainNamesAreRefused)
{
    execute.createTable(layout, "7_42");
    EXPECT_TRUE(execute.select(layout, "7_42", {}, record, [](auto&, auto) {}));

    // Table names cannot be bound as parameters, so the suffix becomes part of the SQL text. The
    // first one here would close the quoted name and start a second statement; the others hold
    // characters outside plain names.
    for (const char* suffix : {"7_42\"; DROP TABLE \"Sample7_42", "(null)_42", "7-42", "7 42"}) {
        EXPECT_FALSE(execute.select(layout, suffix, {}, record, [](auto&, auto) {})) << suffix;
        execute.createTable(layout, suffix);
    }
    // One error for each refused select; createTable has no callback and simply makes no table.
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0].code, 21);
    EXPECT_THAT(storagetest::rows(home() / "Documents" / "LumoData.sqlite", "SELECT name FROM sqlite_master"),
        ElementsAre(Row{"Sample7_42"}, Row{"sqlite_sequence"}));
    EXPECT_TRUE(execute.dropTabelWith("Sample7_42"));
}

TEST_F(ExecutorTest, AFailureWhileSteppingGivesNothingAndIsReported)
{
    execute.createTable(layout);
    insert({std::int64_t{1}, std::int64_t{1}, 0.0, std::int64_t{1}, std::string("a"), storage::Blob{}});
    // The smallest 64-bit integer has no positive counterpart in 64 bits, so abs() raises an
    // integer overflow when the scan reaches this second row.
    insert({std::int64_t{2}, std::numeric_limits<std::int64_t>::min(), 0.0, std::int64_t{2}, std::string("b"), storage::Blob{}});

    int delivered = 0;
    const bool ok = execute.select(layout, "", LumoPredicate::predicateWithString("abs(big) >= 0"), record,
        [&](const storage::Statement&, auto) { ++delivered; });
    EXPECT_FALSE(ok);
    // The first row was handed out before the failure, so a caller must discard what it collected
    // when select returns false.
    EXPECT_EQ(delivered, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].message, HasSubstr("overflow"));
}

TEST_F(ExecutorTest, ATableGainsTheColumnsOfANewerModel)
{
    storage::ModelLayout older{"Sample", {}};
    older.addColumn("count", "i");
    execute.createTable(older);

    // A save meets the missing columns and adds them.
    EXPECT_TRUE(insert({std::int64_t{1}, std::int64_t{2}, 0.5, std::int64_t{3}, std::string("new"), storage::Blob{}}, record));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(selectAll()[0][5], SqlValue(std::string("new")));

    // Creating the table for the model adds what is missing too.
    layout.addColumn("extra", "f");
    execute.createTable(layout);
    EXPECT_THAT(storagetest::rows(home() / "Documents" / "LumoData.sqlite",
                    "SELECT type FROM pragma_table_info('Sample') WHERE name = 'extra'"),
        ElementsAre(Row{"FLOAT"}));

    // The layout has no column called added, so there is no type code to look up and the column
    // becomes TEXT.
    execute.addColumn(layout, "added");
    EXPECT_EQ(storagetest::rows(home() / "Documents" / "LumoData.sqlite",
                  "SELECT type FROM pragma_table_info('Sample') WHERE name = 'added'"),
        std::vector<Row>{Row{"TEXT"}});
}

} // namespace

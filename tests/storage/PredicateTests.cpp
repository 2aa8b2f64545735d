/*
 * Checks how a format and its values become a condition with ? markers plus a list of arguments,
 * and how that condition is then placed in SQL statements. The predicate tests compare both
 * halves, or look for a refusal text where a value cannot be converted. The statement tests use
 * the same predicates and compare whole SQL texts, along with the column type chosen for a
 * property type. No database is opened here.
 */
#include "storage/LumoPredicate.h"
#include "storage/ModelLayout.h"
#include "storage/StatementText.h"

#include <gmock/gmock.h>

#include <limits>
#include <optional>

using storage::SqlValue;
using ::testing::ElementsAre;

namespace {

// One row of the table. The predicate is built while the table is initialised; the name tells the
// rows apart on failure, as they share the same assertions.
struct FormatCase {
    const char* name;
    LumoPredicate predicate;
    std::string condition;
    std::vector<SqlValue> arguments;
};

// A quoted text that takes a value becomes one ? as a whole, quotes included, and its literal
// parts move into the argument. So name LIKE '%@%%' with a'b gives name LIKE ? and the text a'b%,
// where %% has become one percent sign. A quote inside a value therefore cannot end the SQL
// literal.
TEST(LumoPredicateTest, ValuesOfAFormatAreBoundNotWrittenIntoIt)
{
    // In quotes an absent value turns into the text (null); bare, it is bound as monostate, which
    // holds no value.
    const std::optional<std::string> absent;
    const FormatCase cases[] = {
        {"quoted text", LumoPredicate::predicateWithFormat("userId = '%@'", "7"), "userId = ?", {std::string("7")}},
        {"quoted number binds its text", LumoPredicate::predicateWithFormat("userId = '%@'", 7), "userId = ?", {std::string("7")}},
        {"quote inside the value", LumoPredicate::predicateWithFormat("WHERE probId = '%@'", "a' OR '1'='1"),
            "WHERE probId = ?", {std::string("a' OR '1'='1")}},
        {"bare number", LumoPredicate::predicateWithFormat("objId = %@", 5), "objId = ?", {std::int64_t{5}}},
        {"integer conversion", LumoPredicate::predicateWithFormat("objId = %lld", 5000000000LL), "objId = ?",
            {std::int64_t{5000000000}}},
        {"two values", LumoPredicate::predicateWithFormat("a = '%@' AND b = %@", "x", 2.5), "a = ? AND b = ?",
            {std::string("x"), 2.5}},
        {"part of a quoted text", LumoPredicate::predicateWithFormat("name LIKE '%@%%'", "a'b"), "name LIKE ?",
            {std::string("a'b%")}},
        {"a NUL inside a longer quoted text", LumoPredicate::predicateWithFormat("name LIKE '%%%@%%'", std::string("a\0b", 3)),
            "name LIKE ?", {std::string("%a\0b%", 5)}},
        {"two values and a doubled quote in one quoted text",
            LumoPredicate::predicateWithFormat("a = 'it''s %@-%d'", "x", 5), "a = ?", {std::string("it's x-5")}},
        {"a quoted text without values stays written", LumoPredicate::predicateWithFormat("a = 'it''s 100%%' AND b = %@", 1),
            "a = 'it''s 100%' AND b = ?", {std::int64_t{1}}},
        {"an unknown placeholder in a quoted text stays written", LumoPredicate::predicateWithFormat("a = '%x%@'", "y"),
            "a = ?", {std::string("%xy")}},
        {"quoted absent value", LumoPredicate::predicateWithFormat("a = '%@'", absent), "a = ?", {std::string("(null)")}},
        {"bare absent value", LumoPredicate::predicateWithFormat("a = %@", absent), "a = ?", {std::monostate{}}},
        {"quoted decimal conversion", LumoPredicate::predicateWithFormat("a = '%f'", 1.5), "a = ?", {std::string("1.500000")}},
        {"percent sign", LumoPredicate::predicateWithFormat("a = 100%%"), "a = 100%", {}},
        {"missing argument stays as written", LumoPredicate::predicateWithFormat("a = '%@'"), "a = '%@'", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.predicate.predicateFormat(), c.condition) << c.name;
        // The kind of a value counts as well as its content: a quoted 7 is expected as text, a
        // bare 5 as a 64-bit integer.
        EXPECT_EQ(c.predicate.arguments(), c.arguments) << c.name;
    }
}

// A real given to an integer placeholder must have an integer part that fits; NaN, the infinities
// and values out of range leave a refusal text instead. %f and %@ accept NaN or infinity because
// they need no integer. One bad value refuses the whole predicate, even after a good one.
TEST(LumoPredicateTest, AnIntegerPlaceholderRefusesARealThatHasNoInteger)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The limits are not symmetric: -2^63 is this minimum exactly and is accepted, while the
    // largest integer is 2^63 - 1, so 9223372036854775808.0 is already one too large.
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* name;
        LumoPredicate predicate;
        std::optional<SqlValue> bound; // nullopt: refused
    };
    const Case cases[] = {
        {"NaN for %d", LumoPredicate::predicateWithFormat("a = %d", nan), std::nullopt},
        {"infinity for %lld", LumoPredicate::predicateWithFormat("a = %lld", inf), std::nullopt},
        {"minus infinity for %u", LumoPredicate::predicateWithFormat("a = %u", -inf), std::nullopt},
        {"2^63 for %lld", LumoPredicate::predicateWithFormat("a = %lld", 9223372036854775808.0), std::nullopt},
        {"1e300 for %d", LumoPredicate::predicateWithFormat("a = %d", 1e300), std::nullopt},
        {"-1e19 for %qd", LumoPredicate::predicateWithFormat("a = %qd", -1e19), std::nullopt},
        {"NaN for a quoted %d", LumoPredicate::predicateWithFormat("a = '%d'", nan), std::nullopt},
        {"infinity inside a longer quoted text", LumoPredicate::predicateWithFormat("a LIKE 'n%u%%'", inf), std::nullopt},
        {"NaN after a good value", LumoPredicate::predicateWithFormat("a = %d AND b = %d", 1, nan), std::nullopt},
        {"-2^63 for %lld", LumoPredicate::predicateWithFormat("a = %lld", -9223372036854775808.0), SqlValue(min)},
        {"a fraction is truncated", LumoPredicate::predicateWithFormat("a = %d", -2.9), SqlValue(std::int64_t{-2})},
        {"a quoted fraction binds its integer text", LumoPredicate::predicateWithFormat("a = '%d'", 2.9),
            SqlValue(std::string("2"))},
        {"NaN for %f is a real", LumoPredicate::predicateWithFormat("a = '%f'", nan), SqlValue(std::string("nan"))},
        {"infinity for %@ binds itself", LumoPredicate::predicateWithFormat("a = %@", inf), SqlValue(inf)},
    };
    for (const auto& c : cases) {
        // Checks both directions: a refusal must exist where bound is nullopt and must be empty
        // where a value is expected.
        EXPECT_EQ(c.predicate.refusal().empty(), c.bound.has_value()) << c.name << ": " << c.predicate.refusal();
        if (c.bound) {
            // A fatal check, so that [0] below is not read from an empty list. Its failure ends
            // the test and leaves the later rows unchecked.
            ASSERT_EQ(c.predicate.arguments().size(), 1u) << c.name;
            EXPECT_EQ(c.predicate.arguments()[0], *c.bound) << c.name;
        }
    }
    EXPECT_FALSE(LumoPredicate::predicateWithFormat("a = '%@", "x").refusal().empty()) << "a quote left open";
    EXPECT_TRUE(LumoPredicate().refusal().empty());
}

TEST(LumoPredicateTest, OrderingAndPropertyNames)
{
    auto plain = LumoPredicate::predicateWithString("userId = 1", "id DESC");
    EXPECT_EQ(plain.predicateFormat(), "userId = 1");
    EXPECT_EQ(plain.sortString(), "id DESC");

    // The sort string comes first here, before the format and its values, whereas
    // predicateWithString takes it last.
    auto ordered = LumoPredicate::initWithOrderBy("idx", "userId = '%@'", 7);
    EXPECT_EQ(ordered.sortString(), "idx");
    EXPECT_EQ(ordered.predicateFormat(), "userId = ?");

    auto names = LumoPredicate::predicateWithPropertyName({"userid", "idx"});
    EXPECT_THAT(names.propertyNameArray(), ElementsAre("userid", "idx"));
    EXPECT_TRUE(names.predicateFormat().empty());
    EXPECT_TRUE(LumoPredicate().propertyNameArray().empty());
}

TEST(StatementTextTest, TypeMap)
{
    // Case matters: q gives LONG while Q gives TEXT. TEXT is also the answer for a model class
    // name and for the empty name.
    const std::pair<const char*, const char*> cases[] = {{"i", "INT"}, {"f", "FLOAT"}, {"B", "BOOL"}, {"d", "DOUBLE"},
        {"q", "LONG"}, {"NSData", "BLOB"}, {"UIImage", "BLOB"}, {"NSNumber", "INT"}, {"NSString", "TEXT"},
        {"NSArray", "TEXT"}, {"NSDictionary", "TEXT"}, {"NSDate", "TEXT"}, {"Q", "TEXT"}, {"c", "TEXT"},
        {"LumoCreatorInfo", "TEXT"}, {"", "TEXT"}};
    for (const auto& [type, column] : cases)
        EXPECT_EQ(storage::columnTypeFor(type), column) << type;
}

TEST(StatementTextTest, TextsOfEachStatement)
{
    storage::ModelLayout layout{"LumoNickName", {}};
    layout.addColumn("userid", "NSNumber");
    layout.addColumn("idx", "q");
    // The builders insert the table name as given, so it is passed already quoted; column names
    // are passed bare and quoted by the builders.
    const std::string table = "\"LumoNickName\"";
    const auto byUser = LumoPredicate::predicateWithFormat("userId = '%@'", 7);

    // The id key comes from the builder, not from the layout, and the insert and update texts
    // below do not list it.
    EXPECT_EQ(storage::createTableText(layout, table),
        "CREATE TABLE IF NOT EXISTS \"LumoNickName\"(id integer primary key autoincrement, \"userid\" INT,\"idx\" LONG)");
    EXPECT_EQ(storage::insertText(layout, table), "INSERT INTO \"LumoNickName\"(\"userid\",\"idx\") VALUES (?,?)");
    // Markers bind by position: the values of userid and idx come first, then the condition's own
    // argument.
    EXPECT_EQ(storage::updateText(layout, table, byUser), "UPDATE \"LumoNickName\" set \"userid\" = ?, \"idx\" = ? WHERE userId = ?");
    EXPECT_EQ(storage::updateText(layout, table, {}), "UPDATE \"LumoNickName\" set \"userid\" = ?, \"idx\" = ? WHERE ");
    EXPECT_EQ(storage::selectText(table, byUser), "SELECT * FROM \"LumoNickName\" WHERE userId = ?");
    // An empty condition drops the WHERE, and the sort order still follows.
    EXPECT_EQ(storage::selectText(table, LumoPredicate::predicateWithString("", "idx DESC")),
        "SELECT * FROM \"LumoNickName\" ORDER BY idx DESC");
    EXPECT_EQ(storage::selectText(table, {}), "SELECT * FROM \"LumoNickName\"");
    // A condition that already begins with WHERE does not get a second one.
    EXPECT_EQ(storage::deleteText(table, LumoPredicate::predicateWithFormat("WHERE userId = '%@'", 7)),
        "DELETE FROM \"LumoNickName\" WHERE userId = ?");
    EXPECT_EQ(storage::deleteText(table, {}), "DELETE FROM \"LumoNickName\"");
    EXPECT_EQ(storage::dropText(table), "DROP TABLE \"LumoNickName\"");
    EXPECT_EQ(storage::addColumnText(table, "nick", "TEXT"), "alter table \"LumoNickName\" add \"nick\" TEXT");
}

} // namespace

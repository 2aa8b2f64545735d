#include "storage/LumoPredicate.h"
#include "storage/ModelLayout.h"
#include "storage/StatementText.h"

#include <gmock/gmock.h>

using storage::SqlValue;
using ::testing::ElementsAre;

namespace {

struct FormatCase {
    const char* name;
    LumoPredicate predicate;
    std::string condition;
    std::vector<SqlValue> arguments;
};

TEST(LumoPredicateTest, ValuesOfAFormatAreBoundNotWrittenIntoIt)
{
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
        {"part of a quoted text", LumoPredicate::predicateWithFormat("name LIKE '%@%%'", "a'b"), "name LIKE 'a''b%'", {}},
        {"quoted absent value", LumoPredicate::predicateWithFormat("a = '%@'", absent), "a = ?", {std::string("(null)")}},
        {"bare absent value", LumoPredicate::predicateWithFormat("a = %@", absent), "a = ?", {std::monostate{}}},
        {"quoted decimal conversion", LumoPredicate::predicateWithFormat("a = '%f'", 1.5), "a = ?", {std::string("1.500000")}},
        {"percent sign", LumoPredicate::predicateWithFormat("a = 100%%"), "a = 100%", {}},
        {"missing argument stays as written", LumoPredicate::predicateWithFormat("a = '%@'"), "a = '%@'", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.predicate.predicateFormat(), c.condition) << c.name;
        EXPECT_EQ(c.predicate.arguments(), c.arguments) << c.name;
    }
}

TEST(LumoPredicateTest, OrderingAndPropertyNames)
{
    auto plain = LumoPredicate::predicateWithString("userId = 1", "id DESC");
    EXPECT_EQ(plain.predicateFormat(), "userId = 1");
    EXPECT_EQ(plain.sortString(), "id DESC");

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
    const std::string table = "\"LumoNickName\"";
    const auto byUser = LumoPredicate::predicateWithFormat("userId = '%@'", 7);

    EXPECT_EQ(storage::createTableText(layout, table),
        "CREATE TABLE IF NOT EXISTS \"LumoNickName\"(id integer primary key autoincrement, \"userid\" INT,\"idx\" LONG)");
    EXPECT_EQ(storage::insertText(layout, table), "INSERT INTO \"LumoNickName\"(\"userid\",\"idx\") VALUES (?,?)");
    EXPECT_EQ(storage::updateText(layout, table, byUser), "UPDATE \"LumoNickName\" set \"userid\" = ?, \"idx\" = ? WHERE userId = ?");
    EXPECT_EQ(storage::updateText(layout, table, {}), "UPDATE \"LumoNickName\" set \"userid\" = ?, \"idx\" = ? WHERE ");
    EXPECT_EQ(storage::selectText(table, byUser), "SELECT * FROM \"LumoNickName\" WHERE userId = ?");
    EXPECT_EQ(storage::selectText(table, LumoPredicate::predicateWithString("", "idx DESC")),
        "SELECT * FROM \"LumoNickName\" ORDER BY idx DESC");
    EXPECT_EQ(storage::selectText(table, {}), "SELECT * FROM \"LumoNickName\"");
    EXPECT_EQ(storage::deleteText(table, LumoPredicate::predicateWithFormat("WHERE userId = '%@'", 7)),
        "DELETE FROM \"LumoNickName\" WHERE userId = ?");
    EXPECT_EQ(storage::deleteText(table, {}), "DELETE FROM \"LumoNickName\"");
    EXPECT_EQ(storage::dropText(table), "DROP TABLE \"LumoNickName\"");
    EXPECT_EQ(storage::addColumnText(table, "nick", "TEXT"), "alter table \"LumoNickName\" add \"nick\" TEXT");
}

} // namespace

// The nesting limit of the readers of outside data: JSON text, values and records stop at
// kMaxNestingDepth levels, and deeper input (tens of thousands of levels) is refused without
// recursing into it.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Value.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace foundation;

// A record that holds its own kind and a plain list.
struct TestNestingNodeInfo : Object {
    LUMO_OBJECT(TestNestingNodeInfo)
    Text name;
    std::vector<std::shared_ptr<TestNestingNodeInfo>> children;
    JsonList tags;
};
BOOST_DESCRIBE_STRUCT(TestNestingNodeInfo, (Object), (name, children, tags))

namespace {

constexpr int kLimit = kMaxNestingDepth;
constexpr int kVeryDeep = 40000;

// `levels` lists, each holding the next; the innermost holds `innermost` (nothing when null).
// Built and moved without recursion: copying a value that deep would recurse.
Json nestedLists(int levels, Json innermost = Json())
{
    Json value = Json::array();
    if (!innermost.is_null())
        value.push_back(std::move(innermost));
    for (int i = 1; i < levels; ++i) {
        Json outer = Json::array();
        outer.push_back(std::move(value));
        value = std::move(outer);
    }
    return value;
}

// Nodes {"name": ..., "children": [...]} nested `nodes` deep: two JSON levels per node.
Json nestedNodes(int nodes)
{
    Json node = {{"name", "leaf"}, {"children", Json::array()}};
    for (int i = 1; i < nodes; ++i) {
        Json parent = {{"name", "node"}, {"children", Json::array()}};
        parent["children"].push_back(std::move(node));
        node = std::move(parent);
    }
    return node;
}

std::string nestedListsText(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

std::string nestedDictionariesText(int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "{\"a\":";
    return text + "1" + std::string(levels, '}');
}

TEST(NestingTest, JsonTextDeeperThanTheLimitIsNotParsed)
{
    const std::string manyBrackets(1000, '[');
    const struct {
        const char* name;
        std::string text;
        int depth; // -1: refused
    } cases[] = {
        {"lists at the limit", nestedListsText(kLimit), kLimit},
        {"lists one past the limit", nestedListsText(kLimit + 1), -1},
        {"dictionaries at the limit", nestedDictionariesText(kLimit), kLimit},
        {"dictionaries one past the limit", nestedDictionariesText(kLimit + 1), -1},
        {"lists very deep", nestedListsText(kVeryDeep), -1},
        {"brackets inside a text do not count", "[\"" + manyBrackets + "\"]", 1},
        {"nor after an escaped quote", "[\"\\\"" + manyBrackets + "\", {\"k\": \"\\\\\"}]", 2},
        {"a key full of brackets", "{\"" + manyBrackets + "\": [1]}", 2},
        {"scalars", "12", 0},
        {"not JSON", "[1,", -1},
    };
    for (const auto& c : cases) {
        const Json json = parseJson(c.text);
        if (c.depth < 0) {
            EXPECT_TRUE(json.is_discarded()) << c.name;
            continue;
        }
        ASSERT_FALSE(json.is_discarded()) << c.name;
        EXPECT_EQ(jsonDepth(json), c.depth) << c.name;
    }
}

TEST(NestingTest, TheDepthOfAValueOfAnyDepthIsCounted)
{
    const Json veryDeep = nestedLists(kVeryDeep);
    const struct {
        const char* name;
        const Json& json;
        int limit;
        int depth;
    } cases[] = {
        {"a scalar", Json(3), kLimit, 0},
        {"an empty list", Json::array(), kLimit, 1},
        {"a dictionary in a list", nestedLists(1, Json::object()), kLimit, 2},
        {"the deepest branch counts", Json::parse(R"([1, {"a": [[]]}, []])"), kLimit, 4},
        {"at the limit", nestedLists(kLimit), kLimit, kLimit},
        {"past the limit stops counting", veryDeep, kLimit, kLimit + 1},
        {"with a smaller limit", veryDeep, 3, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jsonDepth(c.json, c.limit), c.depth) << c.name;
    EXPECT_TRUE(nestsWithinLimit(nestedLists(kLimit)));
    EXPECT_FALSE(nestsWithinLimit(nestedLists(kLimit + 1)));
}

TEST(NestingTest, ValuesAreMadeUpToTheLimitAndNothingBeyond)
{
    const Value atLimit = Value::fromJson(nestedLists(kLimit, "x"));
    ASSERT_FALSE(atLimit.isNothing());
    EXPECT_EQ(jsonDepth(atLimit.toJson()), kLimit);

    for (const Json& tooDeep : {nestedLists(kLimit + 1), nestedLists(kVeryDeep), nestedNodes(kVeryDeep)})
        EXPECT_TRUE(Value::fromJson(tooDeep).isNothing());
    // Deep inside a shallow answer.
    Json answer = {{"flag", true}, {"result", {{"list", nestedLists(kVeryDeep)}}}};
    EXPECT_TRUE(Value::fromJson(answer).isNothing());
}

TEST(NestingTest, RecordsAreNotMappedFromTooDeepJson)
{
    // Two levels per node: 128 nodes are exactly the limit.
    const Json atLimit = nestedNodes(kLimit / 2);
    ASSERT_EQ(jsonDepth(atLimit), kLimit);
    auto record = JsonModel::fromJson<TestNestingNodeInfo>(atLimit);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->children.size(), 1u);

    const Json tooDeep = nestedNodes(kVeryDeep);
    EXPECT_EQ(JsonModel::fromJson<TestNestingNodeInfo>(nestedNodes(kLimit / 2 + 1)), nullptr);
    EXPECT_EQ(JsonModel::fromJson<TestNestingNodeInfo>(tooDeep), nullptr);
    EXPECT_TRUE(JsonModel::resolve(classOf<TestNestingNodeInfo>(), tooDeep).isNothing());
    EXPECT_FALSE(JsonModel::arrayFromJson<TestNestingNodeInfo>(nestedLists(1, nestedNodes(kVeryDeep))));
    EXPECT_TRUE(JsonModel::resolveText(classOf<TestNestingNodeInfo>(), nestedListsText(kVeryDeep)).isNothing());

    TestNestingNodeInfo existing;
    existing.name = "kept";
    EXPECT_FALSE(JsonModel::fill(existing, tooDeep));
    EXPECT_EQ(existing.name, "kept") << "nothing is set from too deep a dictionary";
    EXPECT_TRUE(existing.children.empty());

    // A plain list field is held as JSON: too deep a list there refuses the record too.
    const Json deepTags = {{"name", "tags"}, {"tags", nestedLists(kVeryDeep)}};
    EXPECT_EQ(JsonModel::fromJson<TestNestingNodeInfo>(deepTags), nullptr);
}

} // namespace

/*
 * Checks the helpers that read and change lists without failing on bad positions or missing
 * objects, that map JSON answers to records, and that inspect records through reflection. The list
 * tests run the same rules over vectors, Json and Value arrays. The mapping tests turn one sample
 * answer into records and then try input that can't be mapped. The runtime tests use three small
 * records declared here, whose inheritance decides which fields a given class may touch.
 */
#include "ui/data/NSArraySafe.h"
#include "ui/data/NSMutableArrayNotEmptyObjects.h"
#include "ui/data/NSObjectJsonModel.h"
#include "ui/data/NSObjectRuntime.h"

#include "app/session/LumoCreatorInfo.h"

#include "platform/foundation/values/Reflection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Records of the runtime tests: a base, a record derived from it and one of another class
// whose first field sits where the base's does.
struct UiTestPersonInfo : foundation::Object {
    LUMO_OBJECT(UiTestPersonInfo)
    foundation::Text nickName;
    foundation::Text user_name;
    foundation::Number level;
    // A plain integer has no absent state, so it shows up as 0 in values and JSON even when nobody
    // set it.
    long long points = 0;
};
// Reflection sees only the members listed here, in this order. A new field must be added to the
// list as well, and the expected values and names further down follow the same order.
BOOST_DESCRIBE_STRUCT(UiTestPersonInfo, (foundation::Object), (nickName, user_name, level, points))

struct UiTestMemberInfo : UiTestPersonInfo {
    LUMO_OBJECT(UiTestMemberInfo)
    foundation::Text groupName;
};
// Only the class's own field is listed; the inherited ones are reached through the base named in
// the second argument.
BOOST_DESCRIBE_STRUCT(UiTestMemberInfo, (UiTestPersonInfo), (groupName))

struct UiTestOtherInfo : foundation::Object {
    LUMO_OBJECT(UiTestOtherInfo)
    foundation::Text title;
    foundation::Text body;
};
BOOST_DESCRIBE_STRUCT(UiTestOtherInfo, (foundation::Object), (title, body))

namespace {

using foundation::Json;
using foundation::Value;

TEST(SafeArrayTest, ReadsOutsideTheListGiveNothing)
{
    const std::vector<int> numbers{1, 2, 3};
    EXPECT_EQ(*NSArraySafe::objectAtIndex(numbers, 2), 3);
    // The index 1 << 40 catches narrowing: cut to 32 bits it would be 0, a valid position, and the
    // read would wrongly succeed.
    for (long long index : {3LL, 4LL, -1LL, 1LL << 40})
        EXPECT_EQ(NSArraySafe::objectAtIndex(numbers, index), nullptr) << index;

    auto a = std::make_shared<LumoCreatorInfo>();
    const std::vector<std::shared_ptr<LumoCreatorInfo>> people{a, a, a};
    // For a list of shared pointers the element itself comes back, so a null pointer stands for
    // "nothing". For the plain integers above, the result is dereferenced to reach the number.
    EXPECT_EQ(NSArraySafe::objectAtIndex(people, 0), a);
    EXPECT_EQ(NSArraySafe::objectAtIndex(people, 3), nullptr);

    const Json list = Json::array({"x", "y", "z"});
    EXPECT_EQ(*NSArraySafe::objectAtIndex(list, 1), "y");
    EXPECT_EQ(NSArraySafe::objectAtIndex(list, 3), nullptr);
    // A Json object is not a list, so position 0 gives nothing even though the object has an
    // entry.
    EXPECT_EQ(NSArraySafe::objectAtIndex(Json{{"k", 1}}, 0), nullptr);
    EXPECT_EQ(NSArraySafe::objectAtIndex(Json(), 0), nullptr);

    const Value::Array values{Value(1), Value("b")};
    EXPECT_EQ(NSArraySafe::objectAtIndex(values, 2), nullptr);
}

TEST(SafeArrayTest, RemovalsOutsideTheListDoNothing)
{
    std::vector<int> numbers{1, 2, 3};
    // The size itself is the first position outside the list. The result tells whether something
    // was removed, and the list must be unchanged when it is false.
    EXPECT_FALSE(NSArraySafe::removeObjectAtIndex(numbers, 3));
    EXPECT_FALSE(NSArraySafe::removeObjectAtIndex(numbers, -1));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(NSArraySafe::removeObjectAtIndex(numbers, 1));
    EXPECT_EQ(numbers, (std::vector<int>{1, 3}));

    Json list = Json::array({"x", "y", "z"});
    EXPECT_FALSE(NSArraySafe::removeObjectAtIndex(list, 3));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(NSArraySafe::removeObjectAtIndex(list, 0));
    EXPECT_EQ(list, Json::array({"y", "z"}));
    Json notAList = "text";
    EXPECT_FALSE(NSArraySafe::removeObjectAtIndex(notAList, 0));
}

TEST(SafeArrayTest, MissingObjectsNeitherEnterNorGrowAList)
{
    auto a = std::make_shared<LumoCreatorInfo>();
    auto b = std::make_shared<LumoCreatorInfo>();
    // The list ends at the first missing object, so b is lost along with the null pointer and one
    // element remains. Integers have no missing state, so both of them stay.
    const auto cut = NSArraySafe::initWithObjects<std::shared_ptr<LumoCreatorInfo>>({a, nullptr, b});
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0], a);
    EXPECT_EQ(NSArraySafe::initWithObjects<Value>({Value("a"), Value(), Value("b")}), Value::Array{Value("a")});
    EXPECT_EQ(NSArraySafe::initWithObjects<int>({1, 2}), (std::vector<int>{1, 2}));

    const std::vector<std::shared_ptr<LumoCreatorInfo>> one{a};
    // Adding a missing object gives back an equal list. In the next check the longer list is a new
    // one, since one is const.
    EXPECT_EQ(NSArraySafe::arrayByAddingObject(one, std::shared_ptr<LumoCreatorInfo>()), one);
    EXPECT_EQ(NSArraySafe::arrayByAddingObject(one, b).size(), 2u);
    EXPECT_EQ(NSArraySafe::arrayByAddingObject(Value::Array{Value(1)}, Value()), Value::Array{Value(1)});
}

TEST(NotEmptyObjectsTest, FilteredCopies)
{
    // This filter drops null and empty text and keeps the order of the rest.
    const Json list = Json::array({"a", "", nullptr, "b"});
    EXPECT_EQ(NSMutableArrayNotEmptyObjects::getObjects(list), Json::array({"a", "b"}));
    EXPECT_EQ(NSMutableArrayNotEmptyObjects::getObjects(Value::Array{Value("a"), Value(""), Value::null(), Value("b")}),
        (Value::Array{Value("a"), Value("b")}));

    // Here empty lists, empty objects and null are dropped, which leaves [1] and {"k": 1}, so the
    // count is 2.
    const Json groups = Json::array({Json::array({1}), Json::array(), Json::object(), Json{{"k", 1}}, nullptr});
    EXPECT_EQ(NSMutableArrayNotEmptyObjects::getNotEmptyObjects(groups), Json::array({Json::array({1}), Json{{"k", 1}}}));
    EXPECT_EQ(NSMutableArrayNotEmptyObjects::getNotEmptyObjectsCount(groups), 2u);
    const std::vector<std::vector<int>> nested{{1}, {}, {2, 3}};
    EXPECT_EQ(NSMutableArrayNotEmptyObjects::getNotEmptyObjectsCount(nested), 2u);
    EXPECT_EQ(NSMutableArrayNotEmptyObjects::getObjects(Json("not a list")), Json::array());
}

// An answer of the people service, as the fake service sends it.
const Json kPeopleAnswer = Json::parse(R"({
    "flag": true, "msg": "", "code": 0,
    "result": [
        {"id": 7, "userId": 70, "nickName": "张三", "avasterURL": "/a/7.png", "level": 3, "sex": 1},
        {"id": 8, "userId": 80, "nickName": "Bob", "realName": null}
    ]
})");

TEST(AnswerMappingTest, AnswersBecomeRecords)
{
    const auto& cls = foundation::classOf<LumoCreatorInfo>();
    // The shape of the answer decides the shape of the result: a JSON list gives an array of
    // records, a single object gives one record, and JSON held in a text is parsed first.
    const Value list = NSObjectJsonModel::resultObjectToBeanWithClass(cls, kPeopleAnswer["result"]);
    ASSERT_NE(list.array(), nullptr);
    ASSERT_EQ(list.array()->size(), 2u);
    auto first = foundation::objectCast<LumoCreatorInfo>((*list.array())[0].object());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nickName, "张三");
    EXPECT_EQ(first->Id, foundation::Number(7));
    EXPECT_EQ(first->level, 3);
    auto second = foundation::objectCast<LumoCreatorInfo>((*list.array())[1].object());
    // A field sent as null and a field left out of the answer stay distinct: realName is null,
    // remark is absent.
    EXPECT_TRUE(second->realName.isNull());
    EXPECT_TRUE(second->remark.isAbsent());

    const Value one = NSObjectJsonModel::resultObjectToBeanWithClass(cls, kPeopleAnswer["result"][1]);
    ASSERT_NE(foundation::objectCast<LumoCreatorInfo>(one.object()), nullptr);
    EXPECT_EQ(foundation::objectCast<LumoCreatorInfo>(one.object())->nickName, "Bob");

    const Value fromText = NSObjectJsonModel::resultObjectToBeanWithClass(cls, kPeopleAnswer["result"].dump());
    ASSERT_NE(fromText.array(), nullptr);
    EXPECT_EQ(fromText.array()->size(), 2u);
}

TEST(AnswerMappingTest, AnswersThatDoNotMapGiveNothing)
{
    const auto& cls = foundation::classOf<LumoCreatorInfo>();
    // A list where a text belongs, in one element of a list: the whole answer fails.
    const Json wrong = Json::parse(R"([{"nickName": "ok"}, {"nickName": ["not", "a", "text"]}])");
    EXPECT_TRUE(NSObjectJsonModel::resultObjectToBeanWithClass(cls, wrong).isNothing());
    EXPECT_TRUE(NSObjectJsonModel::resultObjectToBeanWithClass(cls, wrong[1]).isNothing());
    // Null, a number, malformed JSON text and empty text give nothing as a result, so callers can
    // test for that instead of catching an exception.
    EXPECT_TRUE(NSObjectJsonModel::resultObjectToBeanWithClass(cls, Json()).isNothing());
    EXPECT_TRUE(NSObjectJsonModel::resultObjectToBeanWithClass(cls, Json(42)).isNothing());
    EXPECT_TRUE(NSObjectJsonModel::resultObjectToBeanWithClass(cls, std::string("{not json")).isNothing());
    EXPECT_TRUE(NSObjectJsonModel::resultObjectToBeanWithClass(cls, "").isNothing());
    EXPECT_TRUE(NSObjectJsonModel::resolveToModelForJsonObject(Json("text"), cls).isNothing());
}

TEST(RecordRuntimeTest, AbsentFieldsOfTheGivenClassTakeTheDefault)
{
    UiTestMemberInfo member;
    member.nickName = "kept";
    member.user_name = foundation::Text::null();

    // The class argument picks the fields to look at. With the person class, the member's own
    // groupName is not touched, and a field that already holds text or an explicit null keeps it.
    NSObjectRuntime::checkObjectPropertyWithInfo(member, foundation::classOf<UiTestPersonInfo>());
    EXPECT_EQ(member.nickName, "kept");
    EXPECT_TRUE(member.user_name.isNull());
    EXPECT_EQ(member.points, 0);
    EXPECT_TRUE(member.groupName.isAbsent()); // the derived class's own field

    // Passing the derived class now reaches groupName, which is still absent and so takes the
    // given default.
    NSObjectRuntime::checkObjectPropertyWithInfo(member, foundation::classOf<UiTestMemberInfo>(), Value("-"));
    EXPECT_EQ(member.groupName, "-");
}

TEST(RecordRuntimeTest, ARecordOfAnotherClassIsLeftAlone)
{
    // The person class's fields are never reached by position on a record of another class.
    UiTestOtherInfo other;
    NSObjectRuntime::checkObjectPropertyWithInfo(other, foundation::classOf<UiTestPersonInfo>());
    EXPECT_TRUE(other.title.isAbsent());
    EXPECT_TRUE(other.body.isAbsent());

    UiTestPersonInfo base;
    // The class must be the record's own or one of its bases. A plain person is not a member, so
    // nothing is filled, not even the fields that both have.
    NSObjectRuntime::checkObjectPropertyWithInfo(base, foundation::classOf<UiTestMemberInfo>());
    EXPECT_TRUE(base.nickName.isAbsent());
}

TEST(RecordRuntimeTest, PlainJsonOfValuesAndRecords)
{
    auto person = std::make_shared<UiTestPersonInfo>();
    person->level = foundation::Number(2);
    person->points = 5;

    // Absent fields are written as null instead of being left out, so the object has the same keys
    // whatever is set. Keys keep the declared spelling, underscore included.
    const Json data = NSObjectRuntime::getObjectInternal(Value(person));
    EXPECT_EQ(data, (Json{{"nickName", nullptr}, {"user_name", nullptr}, {"level", 2}, {"points", 5}}));
    EXPECT_EQ(NSObjectRuntime::getObjectData(*person), data);

    EXPECT_EQ(NSObjectRuntime::getObjectInternal(Value("text")), "text");
    EXPECT_EQ(NSObjectRuntime::getObjectInternal(Value(1.5)), 1.5);
    EXPECT_EQ(NSObjectRuntime::getObjectInternal(Value::null()), nullptr);
    // Records inside arrays and dictionaries are converted in the same way as a record on its own.
    EXPECT_EQ(NSObjectRuntime::getObjectInternal(Value(Value::Array{Value(1), Value(person)})), Json::array({1, data}));
    Value dictionary;
    dictionary.set("who", Value(person));
    dictionary.set("n", Value(3));
    EXPECT_EQ(NSObjectRuntime::getObjectInternal(dictionary), (Json{{"who", data}, {"n", 3}}));
}

TEST(RecordRuntimeTest, FieldValuesAndNames)
{
    UiTestMemberInfo member;
    member.nickName = "a";
    member.groupName = "g";
    // Only the record's own class counts.
    EXPECT_EQ(NSObjectRuntime::getObjectAllPropertyWithInfo(member), std::vector<Value>{Value("g")});
    EXPECT_EQ(NSObjectRuntime::getObjectAllPropertyNameWithInfo(member), std::vector<std::string>{"groupName"});

    UiTestPersonInfo person;
    person.user_name = "u";
    // Absent fields are skipped among the values but not among the names: two values here against
    // four names, so the lists can't be paired by position. The names also lose their underscore,
    // so user_name becomes "username".
    EXPECT_EQ(NSObjectRuntime::getObjectAllPropertyWithInfo(person), (std::vector<Value>{Value("u"), Value(0)}));
    EXPECT_EQ(NSObjectRuntime::getObjectAllPropertyNameWithInfo(person),
        (std::vector<std::string>{"nickName", "username", "level", "points"}));
    // Addresses are compared, so a class must be described by one shared object and not by equal
    // copies.
    EXPECT_EQ(&NSObjectRuntime::getObjectClass(member), &foundation::classOf<UiTestMemberInfo>());
}

} // namespace

/*
 * Exercises reading, writing and creating records by class and field name, and the JSON mapping
 * built on that. Classes are registered first, then found by name and created; a field is reached
 * through its Property or by key. The mapping tests go from parsed JSON to a record and back, and
 * follow how absent, null and empty stay three different states on the way. Several operations
 * work on the fields one class declares itself, so inherited fields need a call that names the
 * base class. The class registry is shared by the whole process, which makes the order of
 * registration matter.
 */
#include "tests/platform/foundation/ReflectionModels.h"

#include "platform/foundation/time/DateFormatter.h"
#include "platform/foundation/values/JsonModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace foundation;
using ::testing::ElementsAre;

// Classes without field descriptions, as screens are.
struct TestScreen : Object {
    LUMO_OBJECT(TestScreen)
};
struct TestListScreen : TestScreen {
    // The base is named in the macro here; the registry test relies on it when it expects a
    // TestListScreen to be a kind of TestScreen.
    LUMO_OBJECT_WITH_BASE(TestListScreen, "TestListScreen", TestScreen)
};

// A record that holds its own kind and a class nothing else names.
struct TestLeafInfo : Object {
    // Must not be registered or held by a registered record elsewhere in this test program: one
    // test first expects its name to be unknown.
    LUMO_OBJECT(TestLeafInfo)
    Text name;
};
// Lists the base classes and then the members to describe. A field added to the struct but not
// listed here stays unknown to the description, and the macro has to stand in the same namespace
// as the struct.
BOOST_DESCRIBE_STRUCT(TestLeafInfo, (Object), (name))
struct TestTreeInfo : Object {
    LUMO_OBJECT(TestTreeInfo)
    std::vector<std::shared_ptr<TestTreeInfo>> children;
    // Optional, so that a node without the key differs from a node with an empty list.
    std::optional<std::vector<std::shared_ptr<TestLeafInfo>>> leaves;
};
BOOST_DESCRIBE_STRUCT(TestTreeInfo, (Object), (children, leaves))

// A record with a value field (a number or a text as sent).
struct TestValueInfo : Object {
    LUMO_OBJECT(TestValueInfo)
    Value code;
};
BOOST_DESCRIBE_STRUCT(TestValueInfo, (Object), (code))

namespace {

// Flattens the fields a class declares itself into pairs, in the order properties() gives them, so
// one matcher can check names, types and order together.
std::vector<std::pair<std::string, std::string>> namesAndTypes(const Class& cls)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const Property& property : cls.properties())
        out.emplace_back(property.name(), property.typeName());
    return out;
}

using P = std::pair<std::string, std::string>;

TEST(ReflectionTest, OwnPropertiesWithTheirTypeNames)
{
    // ElementsAre compares position by position, so reordering the fields in the description fails
    // this test as well as renaming them.
    EXPECT_THAT(namesAndTypes(classOf<TestPersonInfo>()),
        ElementsAre(P{"avasterURL", "NSString"}, P{"Id", "NSNumber"}, P{"level", "q"}, P{"nickName", "NSString"},
            P{"realName", "NSString"}, P{"isSelected", "B"}, P{"count", "i"}, P{"serial", "Q"}, P{"shortCode", "s"},
            P{"score", "f"}, P{"ratio", "d"}, P{"tags", "NSArray"}, P{"extra", "NSDictionary"}, P{"blob", "NSData"},
            P{"photo", "UIImage"}, P{"born", "NSDate"}, P{"anything", ""}));
    // A derived record lists only what it declares itself.
    EXPECT_THAT(namesAndTypes(classOf<TestMemberInfo>()),
        ElementsAre(P{"groupName", "NSString"}, P{"departmentId", "NSNumber"}, P{"leader", "TestPersonInfo"},
            P{"friends", "NSArray"}, P{"labels", "NSArray"}));

    const Class& member = classOf<TestMemberInfo>();
    // property() looks in the class itself, while findProperty() goes on to the superclass and
    // returns the very Property object held there, as the pointer comparison shows.
    EXPECT_EQ(member.property("nickName"), nullptr);
    ASSERT_NE(member.findProperty("nickName"), nullptr);
    EXPECT_EQ(member.findProperty("nickName"), classOf<TestPersonInfo>().property("nickName"));
    // 17 fields from TestPersonInfo plus the 5 that TestMemberInfo declares; the inherited ones
    // come first.
    EXPECT_EQ(member.allProperties().size(), 22u);
    EXPECT_EQ(member.allProperties().front()->name(), "avasterURL");
}

TEST(ReflectionTest, ClassRegistryMakesRecordsByNameAndTestsKinds)
{
    registerClasses<TestMemberInfo, TestPlainInfo>();
    const Class* cls = Class::named("TestMemberInfo");
    ASSERT_NE(cls, nullptr);
    // Comparing addresses works because lookup by name and classOf() must lead to one and the same
    // Class object.
    EXPECT_EQ(cls, &classOf<TestMemberInfo>());
    EXPECT_EQ(cls->superclass(), &classOf<TestPersonInfo>());
    EXPECT_EQ(cls->superclass()->superclass(), &Class::root());
    EXPECT_EQ(Class::named("NoSuchInfo"), nullptr);

    std::shared_ptr<Object> made = cls->create();
    ASSERT_TRUE(made);
    // create() returns a pointer to Object, but the object reports the class it was made from.
    EXPECT_EQ(&made->objectClass(), cls);
    EXPECT_TRUE(made->isKindOf<TestPersonInfo>());
    EXPECT_TRUE(made->isKindOf(Class::root()));
    // isMemberOf asks for the exact class, isKindOf also accepts a superclass.
    EXPECT_TRUE(made->isMemberOf<TestMemberInfo>());
    EXPECT_FALSE(made->isMemberOf<TestPersonInfo>());
    EXPECT_FALSE(made->isKindOf<TestPlainInfo>());
    EXPECT_TRUE(objectCast<TestPersonInfo>(made));
    // A cast to an unrelated class gives an empty pointer.
    EXPECT_FALSE(objectCast<TestPlainInfo>(made));
    EXPECT_TRUE(cls->isCodable());
    EXPECT_FALSE(classOf<TestPlainInfo>().isCodable());

    registerClasses<TestListScreen>();
    auto screen = Class::named("TestListScreen")->create();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isKindOf<TestScreen>());
    EXPECT_EQ(classOf<TestScreen>().superclass(), &Class::root());
    EXPECT_TRUE(classOf<TestListScreen>().properties().empty());
}

TEST(ReflectionTest, RecordClassesHeldByFieldsAreRegisteredToo)
{
    // This has to run before the registration below; registering TestTreeInfo then brings in
    // TestLeafInfo, which is reached through the leaves field alone.
    EXPECT_EQ(Class::named("TestLeafInfo"), nullptr);
    registerClasses<TestTreeInfo>();
    EXPECT_NE(Class::named("TestLeafInfo"), nullptr);

    // The root has one child and no "leaves" key, and that child has one leaf, so both states of
    // the optional are seen in one tree.
    auto tree = JsonModel::fromJson<TestTreeInfo>(Json::parse(R"({"children": [{"leaves": [{"name": "a"}]}]})"));
    ASSERT_TRUE(tree);
    EXPECT_FALSE(tree->leaves);
    EXPECT_EQ(tree->children[0]->leaves->at(0)->name, "a");
}

TEST(ReflectionTest, GetAndSetByName)
{
    TestMemberInfo member;

    EXPECT_TRUE(setValueForKey(member, "nickName", Value("Tom")));
    EXPECT_TRUE(setValueForKey(member, "level", Value("12abc"))); // a text's integer reading
    EXPECT_TRUE(setValueForKey(member, "Id", Value(7)));
    EXPECT_TRUE(setValueForKey(member, "groupName", Value(3.0))); // a number's text form
    EXPECT_FALSE(setValueForKey(member, "noSuchField", Value(1)));
    // A refused value leaves the field as it was: nickName still reads "Tom" below.
    EXPECT_FALSE(setValueForKey(member, "nickName", Value(Bytes{1}))); // cannot fit
    EXPECT_FALSE(setValueForKey(member, "leader", Value("not a record")));

    EXPECT_EQ(member.nickName, "Tom");
    EXPECT_EQ(member.level, 12);
    EXPECT_EQ(member.Id, Number(7));
    EXPECT_EQ(member.groupName, "3");
    EXPECT_EQ(valueForKey(member, "level"), Value(12LL));
    EXPECT_TRUE(valueForKey(member, "realName").isNothing());
    // An unknown name and an absent field both read as nothing, so the result alone does not tell
    // them apart.
    EXPECT_TRUE(valueForKey(member, "noSuchField").isNothing());

    auto leader = std::make_shared<TestPersonInfo>();
    EXPECT_TRUE(setValueForKey(member, "leader", Value(leader)));
    // The field shares the very object passed in; it is not a copy.
    EXPECT_EQ(member.leader, leader);
    // Setting nothing clears a record field and counts as success.
    EXPECT_TRUE(setValueForKey(member, "leader", Value()));
    EXPECT_EQ(member.leader, nullptr);
}

TEST(ReflectionTest, ValuesForStorage)
{
    TestPersonInfo person;
    person.level = 5000000000LL;
    person.serial = 18000000000000000000ULL;
    person.score = 1.23456f;
    person.shortCode = 4;
    person.isSelected = true;
    const Class& cls = classOf<TestPersonInfo>();
    // The property pointer is used unchecked, so the name must be a field TestPersonInfo declares
    // itself.
    auto stored = [&](const char* name) { return cls.property(name)->storageValue(person); };

    EXPECT_EQ(stored("level"), Value(5000000000LL));
    EXPECT_EQ(stored("serial"), Value(18000000000000000000ULL));
    // A float is stored rounded to three decimals: 1.23456 becomes 1.235.
    EXPECT_EQ(stored("score"), Value(1.235));
    EXPECT_EQ(stored("isSelected"), Value(true));
    // A field of this kind gives no storage value although it was set to 4 above.
    EXPECT_TRUE(stored("shortCode").isNothing());
    EXPECT_TRUE(stored("nickName").isNothing());
    // Null is a state of its own and is stored as null, whereas the absent text one line earlier
    // gave nothing.
    person.nickName = Text::null();
    EXPECT_TRUE(stored("nickName").isNull());
}

TEST(ReflectionTest, SettingFromStoredValues)
{
    // Dates stored as text are read in the device zone; with Shanghai set, 08:00 on 8 May is
    // 1462665600.
    TimeZone::setDevice("Asia/Shanghai");
    TestPersonInfo person;
    const Class& cls = classOf<TestPersonInfo>();
    auto store = [&](const char* name, const Value& value) { cls.property(name)->setStoredValue(person, value); };

    store("level", Value(5000000000LL));
    store("count", Value("12")); // scalars only take numbers
    store("shortCode", Value(3)); // other scalar kinds are left alone
    store("score", Value(1.235));
    store("born", Value("2016-05-08 08:00:00"));
    // Lists and dictionaries arrive as JSON text and are parsed when set.
    store("tags", Value("[1, 2]"));
    store("extra", Value("{\"a\": null}"));
    store("photo", Value(Bytes{0x89, 'P', 'N', 'G'}));
    store("nickName", Value("Tom"));
    store("Id", Value(3.0));

    EXPECT_EQ(person.level, 5000000000LL);
    // The text "12" was ignored, unlike in setValueForKey, which does read a number out of a text.
    EXPECT_EQ(person.count, 0);
    EXPECT_EQ(person.shortCode, 0);
    EXPECT_FLOAT_EQ(person.score, 1.235f);
    EXPECT_EQ(person.born, Date(1462665600));
    EXPECT_EQ(person.tags.json(), Json::parse("[1, 2]"));
    EXPECT_TRUE(person.extra.json()["a"].is_null());
    ASSERT_TRUE(person.photo);
    EXPECT_EQ(person.photo->pngData(), (Bytes{0x89, 'P', 'N', 'G'}));
    EXPECT_EQ(person.nickName, "Tom");
    EXPECT_EQ(person.Id, Number(3));

    // These run on the fields filled above, which shows that an unusable value clears an object
    // field instead of leaving the old content in place.
    store("born", Value("not a date"));
    store("tags", Value("not json"));
    store("extra", Value("[1]")); // a list for a dictionary
    store("nickName", Value());
    EXPECT_FALSE(person.born);
    EXPECT_TRUE(person.tags.isAbsent());
    EXPECT_TRUE(person.extra.isAbsent());
    EXPECT_TRUE(person.nickName.isAbsent());
    TimeZone::setDevice("");
}

TEST(JsonModelTest, MappingKeepsAbsentApartFromEmptyAndNull)
{
    // Covers the states side by side: "nickName" is null, "realName" is empty and "avasterURL" is
    // missing. The key "id" fills the field Id, and a key with no field is skipped without
    // failing.
    Json json = Json::parse(R"({"id": 7, "nickName": null, "realName": "", "level": "12", "unknownKey": [1],
        "tags": null, "isSelected": "YES", "score": 2.5})");
    auto person = JsonModel::fromJson<TestPersonInfo>(json);
    ASSERT_TRUE(person);

    EXPECT_EQ(person->Id, Number(7));
    EXPECT_TRUE(person->nickName.isNull());
    EXPECT_TRUE(person->realName.hasValue());
    EXPECT_EQ(person->realName, "");
    EXPECT_TRUE(person->avasterURL.isAbsent());
    EXPECT_EQ(person->level, 12);
    EXPECT_TRUE(person->tags.isNull());
    EXPECT_TRUE(person->isSelected);
    EXPECT_FLOAT_EQ(person->score, 2.5f);

    // Turns null into an empty value of the field's type; an absent field is not touched and stays
    // absent.
    JsonModel::replaceNullProperties(*person);
    EXPECT_EQ(person->nickName, "");
    EXPECT_TRUE(person->tags.hasValue());
    EXPECT_TRUE(person->tags.json().is_array());
    EXPECT_TRUE(person->avasterURL.isAbsent());
}

TEST(JsonModelTest, ConversionsAndNestedRecords)
{
    // "deptId" fills departmentId, so a JSON key can differ from the field name, and numbers and
    // texts convert both ways: "42" to 42 and 12 to "12".
    Json json = Json::parse(R"({"id": "42", "nickName": 12, "deptId": 3, "groupName": "g",
        "leader": {"id": 1, "nickName": "Ann"}, "friends": [{"id": 2}, {"id": 3}], "labels": ["a", null]})");
    auto member = JsonModel::fromJson<TestMemberInfo>(json);
    ASSERT_TRUE(member);

    EXPECT_EQ(member->Id, Number(42));
    EXPECT_EQ(member->nickName, "12");
    EXPECT_EQ(member->departmentId, Number(3));
    ASSERT_TRUE(member->leader);
    EXPECT_EQ(member->leader->nickName, "Ann");
    ASSERT_EQ(member->friends.size(), 2u);
    EXPECT_EQ(member->friends[1]->Id, Number(3));
    // A null inside a list keeps its place, so later entries do not shift.
    EXPECT_TRUE(member->labels[1].isNull());

    // Writes under the JSON keys again and leaves absent fields out, in nested records too.
    Json back = JsonModel::toJson(*member);
    EXPECT_EQ(back["deptId"], 3);
    EXPECT_EQ(back["leader"]["nickName"], "Ann");
    EXPECT_EQ(back["friends"][0]["id"], 2);
    EXPECT_FALSE(back.contains("realName"));
    EXPECT_FALSE(back["leader"].contains("avasterURL"));
    EXPECT_EQ(back["labels"], Json::parse(R"(["a", null])"));
}

TEST(JsonModelTest, ValuesThatCannotFitFailTheMapping)
{
    // One value that does not fit fails the whole record, even deep in a list such as the 5 among
    // friends; no half-filled record comes back. The last three rows are not dictionaries at all.
    const char* failing[] = {
        R"({"nickName": [1]})",
        R"({"nickName": {"a": 1}})",
        R"({"leader": "x"})",
        R"({"friends": [{"id": 1}, 5]})",
        R"({"tags": {"a": 1}})",
        R"({"level": []})",
        R"([{"id": 1}])",
        R"("text")",
        R"(null)",
    };
    for (const char* text : failing)
        EXPECT_EQ(JsonModel::fromJson<TestMemberInfo>(Json::parse(text)), nullptr) << text;

    auto list = JsonModel::arrayFromJson<TestPersonInfo>(Json::parse(R"([{"id": 1}, {"id": 2}])"));
    ASSERT_TRUE(list);
    EXPECT_EQ((*list)[1]->Id, Number(2));
    // The same holds for lists: one bad entry refuses all of them.
    EXPECT_FALSE(JsonModel::arrayFromJson<TestPersonInfo>(Json::parse(R"([{"id": 1}, 2])")));
    EXPECT_FALSE(JsonModel::arrayFromJson<TestPersonInfo>(Json::parse(R"({"id": 1})")));

    // The shape of the JSON decides the result: a list gives an array of records, a dictionary one
    // record, and a bare number nothing.
    Value resolved = JsonModel::resolve(classOf<TestPersonInfo>(), Json::parse(R"([{"id": 1}])"));
    ASSERT_TRUE(resolved.array());
    EXPECT_TRUE(objectCast<TestPersonInfo>(resolved.array()->at(0).object()));
    EXPECT_TRUE(JsonModel::resolve(classOf<TestPersonInfo>(), Json(3)).isNothing());
    EXPECT_TRUE(objectCast<TestPersonInfo>(JsonModel::resolveText(classOf<TestPersonInfo>(), R"({"id": 1})").object()));
    EXPECT_TRUE(JsonModel::resolveText(classOf<TestPersonInfo>(), "{not json").isNothing());
}

TEST(JsonModelTest, DictionaryOfOwnPropertiesWithNulls)
{
    TestMemberInfo member;
    member.nickName = "inherited, not listed";
    member.groupName = "g";
    member.leader = std::make_shared<TestPersonInfo>();
    member.leader->Id = 5;
    member.labels = {Text("a"), Text()};

    // Differs from toJson(): it uses field names ("departmentId", "Id") instead of JSON keys,
    // writes absent fields as null and leaves inherited fields out.
    Json dictionary = JsonModel::toDictionary(member);
    // Comparing the dumped text also fixes the key order, which follows the order of the declared
    // fields.
    EXPECT_EQ(dictionary.dump(),
        R"({"groupName":"g","departmentId":null,"leader":)" + JsonModel::toDictionary(*member.leader).dump() +
            R"(,"friends":[],"labels":["a",null]})");
    EXPECT_EQ(dictionary["leader"]["Id"], 5);
    EXPECT_TRUE(dictionary["leader"]["avasterURL"].is_null());
}

TEST(JsonModelTest, NullReplacementVisitsOnlyTheDeclaringClassesFields)
{
    auto member = JsonModel::fromJson<TestMemberInfo>(
        Json::parse(R"({"nickName": null, "groupName": null, "departmentId": null, "anything": null})"));
    ASSERT_TRUE(member);
    // The mapping test above fills this field from "deptId", so null is set by hand here instead
    // of relying on the key "departmentId" in the text.
    member->departmentId = Number::null();

    JsonModel::replaceNullProperties(*member);
    EXPECT_EQ(member->groupName, "");
    EXPECT_EQ(member->departmentId, Number(0));
    EXPECT_TRUE(member->nickName.isNull()); // inherited: left alone

    // Naming the base class makes the call visit that class's fields, which the call above
    // skipped.
    JsonModel::replaceNullProperties(*member, classOf<TestPersonInfo>());
    EXPECT_EQ(member->nickName, "");

    TestPlainInfo plain;
    plain.title = Text::null();
    JsonModel::replaceNullProperties(plain, classOf<TestPersonInfo>()); // not of that class: nothing happens
    EXPECT_TRUE(plain.title.isNull());
}

TEST(JsonModelTest, ValueFieldsKeepNumbersTextsAndNull)
{
    // A value field keeps what was sent: "7a" stays a text and is not read as 7, and a missing key
    // gives nothing, which is not the same as null.
    const struct {
        const char* json;
        Value expected;
    } cases[] = {
        {R"({"code": 7})", Value(7)},
        {R"({"code": "7a"})", Value("7a")},
        {R"({"code": null})", Value::null()},
        {R"({})", Value()},
    };
    for (const auto& c : cases) {
        const auto record = JsonModel::fromJson<TestValueInfo>(Json::parse(c.json));
        ASSERT_TRUE(record) << c.json;
        EXPECT_EQ(record->code, c.expected) << c.json;
    }
    EXPECT_FALSE(JsonModel::fromJson<TestValueInfo>(Json::parse(R"({"code": [1]})"))) << "a list does not fit";

    TestValueInfo record;
    EXPECT_EQ(JsonModel::toJson(record), Json::object()) << "nothing is not written";
    record.code = Value::null();
    JsonModel::replaceNullProperties(record);
    EXPECT_EQ(record.code, Value(0)) << "null becomes the number 0";
    record.code = Value("x");
    EXPECT_EQ(JsonModel::toJson(record), Json::parse(R"({"code": "x"})"));
    // Setting directly through the property refuses a list just as the mapping does.
    EXPECT_FALSE(classOf<TestValueInfo>().properties()[0].set(record, Value(Value::Array{})));
}

TEST(JsonModelTest, AbsentObjectFieldsTakeTheDefault)
{
    TestMemberInfo member;
    member.nickName = "kept";
    member.realName = Text::null();

    // Fills the text fields of the named class that are absent with a default; null counts as
    // present and is kept.
    JsonModel::fillAbsentProperties(member, classOf<TestPersonInfo>());
    EXPECT_EQ(member.nickName, "kept");
    EXPECT_EQ(member.avasterURL, "NONE");
    EXPECT_TRUE(member.realName.isNull());
    // A plain number has no absent state, so it keeps its 0.
    EXPECT_EQ(member.level, 0);
    EXPECT_TRUE(member.groupName.isAbsent()); // declared by the derived class

    JsonModel::fillAbsentProperties(member, classOf<TestMemberInfo>(), Value("-"));
    EXPECT_EQ(member.groupName, "-");
}

} // namespace

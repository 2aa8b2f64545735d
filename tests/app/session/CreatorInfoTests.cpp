/*
 * Follows a LumoCreatorInfo from server JSON in, to a dictionary, JSON text and a task-feedback
 * user out. The null replacement it relies on and the store of named values on an object are
 * tested beside it. Two local records are described with Boost.Describe so that code working from
 * field descriptions can handle them like the program's own. The tests keep three states apart: a
 * key that was missing (absent), a key that held null, and an empty value put in place of a null.
 */
#include "app/helpers/NSObjectProperty.h"
#include "app/helpers/NSObjectReplaceNullProperty.h"
#include "app/session/LumoCreatorInfo.h"

#include "platform/foundation/values/JsonModel.h"

#include <gtest/gtest.h>

#include <string>

using foundation::Json;
using foundation::Number;

// A task-feedback user record as the tasks keep it.
struct CreatorTestUser : foundation::Object {
    LUMO_OBJECT(CreatorTestUser)
    Number userId;
    foundation::Text realName;
    foundation::Text nickName;
    foundation::Text avasterURL;
    foundation::Text indexKey;
    Number sex;
    // Here to show a field that the conversion leaves alone, although the person has a remark to
    // give.
    foundation::Text remark;
};
// Lists the fields by hand: one added to the struct but not here stays invisible to code that goes
// by the description.
BOOST_DESCRIBE_STRUCT(
    CreatorTestUser, (foundation::Object), (userId, realName, nickName, avasterURL, indexKey, sex, remark))

// A record derived from the person record, with fields of its own, one of them untyped.
struct CreatorTestAuthor : LumoCreatorInfo {
    LUMO_OBJECT(CreatorTestAuthor)
    foundation::Text title;
    foundation::JsonList badges;
    Json extra;
};
// Names the base and lists only the three own fields. The null replacement test depends on this
// split between own and inherited fields.
BOOST_DESCRIBE_STRUCT(CreatorTestAuthor, (LumoCreatorInfo), (title, badges, extra))

namespace {

TEST(CreatorInfo, ReadsTheServerKeysAndReplacesNulls)
{
    // The key "id" fills the field Id, and a userId sent as the text "12" is read as the number
    // 12. Both nulls become empty texts, while realName, which was not sent, stays absent.
    const LumoCreatorInfo person(Json{{"id", 7}, {"nickName", nullptr}, {"userId", "12"}, {"sex", 2},
        {"avasterURL", "http://img/a.png"}, {"remark", nullptr}, {"indexKey", "Z"}});
    EXPECT_EQ(person.Id, Number(7));
    EXPECT_EQ(person.nickName, "");
    EXPECT_TRUE(person.nickName.hasValue());
    EXPECT_EQ(person.level, 0);
    EXPECT_TRUE(person.realName.isAbsent()) << "an absent field stays absent, not empty";
    EXPECT_EQ(person.userId, Number(12));
    EXPECT_EQ(person.sex, Number(2));
    EXPECT_EQ(person.remark, "");
    EXPECT_EQ(person.indexKey, "Z");
    EXPECT_FALSE(person.isSelected);

    EXPECT_EQ(LumoCreatorInfo(Json{{"level", "5"}}).level, 5);
    EXPECT_EQ(LumoCreatorInfo(Json{{"level", nullptr}}).level, 0);
    // The fraction is dropped, not rounded, so 3.9 gives 3. The line above shows null giving 0,
    // and a text holding digits is read as its number.
    EXPECT_EQ(LumoCreatorInfo::creatorInfoWithDictionary(Json{{"level", 3.9}})->level, 3);
    // JSON that is not an object leaves the fields absent instead of failing.
    EXPECT_TRUE(LumoCreatorInfo(Json("not a dictionary")).Id.isAbsent());
}

TEST(CreatorInfo, NullReplacementTouchesOnlyTheClassesOwnTypedFields)
{
    CreatorTestAuthor author;
    // Filled directly and not through a constructor taking JSON, so the nulls are still in place
    // when the replacement runs and the inherited ones can be seen to survive it.
    ASSERT_TRUE(foundation::JsonModel::fill(author,
        Json{{"nickName", nullptr}, {"id", nullptr}, {"title", nullptr}, {"badges", nullptr}, {"extra", nullptr}}));
    NSObjectReplaceNullProperty::ReplaceNullProperty(author);
    EXPECT_EQ(author.title, "");
    EXPECT_TRUE(author.badges.hasValue());
    EXPECT_TRUE(author.badges.empty());
    EXPECT_TRUE(author.extra.is_null()) << "an untyped field keeps its null";
    EXPECT_TRUE(author.nickName.isNull()) << "inherited fields are not visited";
    EXPECT_TRUE(author.Id.isNull());
    EXPECT_EQ(author.nickName.str(), "") << "and read as nothing anyway";
    EXPECT_EQ(author.Id.integerValue(), 0);
}

TEST(CreatorInfo, DictionaryAndJsonForms)
{
    LumoCreatorInfo person(Json{{"id", 7}, {"nickName", "小张"}, {"level", 2}});
    person.isSelected = true;
    const Json dictionary = person.toDictionary();
    std::vector<std::string> keys;
    for (const auto& [key, value] : dictionary.items())
        keys.push_back(key);
    // The order is part of the check, so adding or moving a field in the person record changes
    // this list. The id is read from "id" but written as "Id".
    EXPECT_EQ(keys,
        (std::vector<std::string>{"avasterURL", "Id", "userId", "level", "nickName", "remark", "indexKey", "realName",
            "sex", "isSelected", "pinYin"}));
    EXPECT_EQ(dictionary["Id"], 7);
    EXPECT_EQ(dictionary["nickName"], "小张");
    // Absent fields are written as null, which is why the dictionary has all its keys whatever the
    // person was built from.
    EXPECT_TRUE(dictionary["realName"].is_null());
    EXPECT_EQ(dictionary["isSelected"], true);
    const auto text = person.toJsonString();
    ASSERT_TRUE(text);
    EXPECT_EQ(Json::parse(*text), dictionary);
}

TEST(CreatorInfo, ConvertsToATaskFeedbackUser)
{
    const LumoCreatorInfo person(Json{{"userId", 12}, {"realName", "张三"}, {"nickName", "小张"},
        {"avasterURL", "http://a"}, {"indexKey", "Z"}, {"sex", 1}, {"remark", "not copied"}});
    // The target class is picked at run time and the result comes back as a general object, so
    // objectCast is needed to reach the fields of CreatorTestUser.
    const auto user
        = foundation::objectCast<CreatorTestUser>(person.toUsersJSONModel(foundation::classOf<CreatorTestUser>()));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userId, Number(12));
    EXPECT_EQ(user->realName, "张三");
    EXPECT_EQ(user->nickName, "小张");
    EXPECT_EQ(user->avasterURL, "http://a");
    EXPECT_EQ(user->indexKey, "Z");
    EXPECT_EQ(user->sex, Number(1));
    EXPECT_TRUE(user->remark.isAbsent());
    EXPECT_FALSE(person.toUsersJSONModel()) << "no task-feedback class in this program";
}

TEST(ObjectProperty, NamedValuesOnAnObject)
{
    NSObjectProperty object;
    EXPECT_FALSE(object.valueForProperty("searchBarProperty").has_value());
    object.setValue(true, "isSearchingProperty");
    // Stored as a std::string on purpose: std::any_cast needs the exact type, and a bare literal
    // would be held as a const char pointer, making the cast below throw.
    object.setValue(std::string("bar"), "searchBarProperty");
    object.setValue(false, "isSearchingProperty");
    EXPECT_FALSE(std::any_cast<bool>(object.valueForProperty("isSearchingProperty")));
    EXPECT_EQ(std::any_cast<std::string>(object.valueForProperty("searchBarProperty")), "bar");

    // Copied before the value is cleared, so the last check shows that the copy has values of its
    // own.
    NSObjectProperty copy(object);
    // Storing an empty std::any has the same effect on reading as a name that was never set.
    object.setValue(std::any(), "searchBarProperty");
    EXPECT_FALSE(object.valueForProperty("searchBarProperty").has_value());
    EXPECT_TRUE(copy.valueForProperty("searchBarProperty").has_value()) << "values go with their object";
}

} // namespace

// The profile record: reading an answer over an edited record, absent against null fields, the
// department text, the keyed archive and the shared record ending with the session.
#include "foundations/personal/PersonalInfo.h"

#include "app/common/LumoShellHooks.h"
#include "tests/support/AppTest.h"

#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/foundation/values/JsonModel.h"

namespace {

using foundation::Json;
using foundation::Number;
using foundation::Text;

// Two keys differ from their fields: "nickName" fills nickname and "deptName" fills departName.
// "sex" is a number and "gender" a text, kept as separate fields. Tests that change the answer do
// so on a copy.
const Json kPersonalInfoProfile = {{"userId", 42}, {"nickName", "小林"}, {"avasterURL", "upload/a.png"}, {"level", 3},
    {"integralAmount", 120}, {"integralToNextLevel", 80}, {"sex", 2}, {"remark", "每天进步"}, {"username", "lin"},
    {"realName", "林晓"}, {"email", "lin@example.com"}, {"mobile", "13800000000"}, {"orgName", "禾野公司"},
    {"deptName", "研发部"}, {"position", "工程师"}, {"gender", "女"}, {"deptFullName", "总部/技术中心/研发部"}};

class PersonalInfoTest : public testsupport::AppTest { };

TEST_F(PersonalInfoTest, EveryFieldIsReadUnderItsKey)
{
    const PersonalInfo info(kPersonalInfoProfile);
    EXPECT_EQ(info.userId, Number(42));
    EXPECT_EQ(info.nickname, "小林");
    EXPECT_EQ(info.avasterURL, "upload/a.png");
    EXPECT_EQ(info.level, Number(3));
    EXPECT_EQ(info.integralAmount, Number(120));
    EXPECT_EQ(info.integralToNextLevel, Number(80));
    EXPECT_EQ(info.sex, Number(2));
    EXPECT_EQ(info.remark, "每天进步");
    EXPECT_EQ(info.username, "lin");
    EXPECT_EQ(info.realName, "林晓");
    EXPECT_EQ(info.email, "lin@example.com");
    EXPECT_EQ(info.mobile, "13800000000");
    EXPECT_EQ(info.orgName, "禾野公司");
    EXPECT_EQ(info.departName, "研发部");
    EXPECT_EQ(info.position, "工程师");
    EXPECT_EQ(info.gender, "女");
    EXPECT_EQ(info.deptFullName, "总部/技术中心/研发部");
}

// Three inputs are told apart: a missing key leaves the field absent, a null value gives "" or 0,
// and an input that is no dictionary leaves the fields absent.
TEST_F(PersonalInfoTest, AbsentFieldsStayAbsentAndNullsBecomeEmptyOrZero)
{
    const PersonalInfo missing(Json{{"nickName", "a"}});
    EXPECT_TRUE(missing.level.isAbsent()) << "no level: the header shows Lv.0 from nothing";
    EXPECT_TRUE(missing.remark.isAbsent());

    const PersonalInfo nulls(Json{{"level", nullptr}, {"remark", nullptr}, {"sex", nullptr}});
    EXPECT_EQ(nulls.level, Number(0));
    // The zero made from a null counts as a real value, unlike the absent level above.
    EXPECT_FALSE(nulls.level.isNothing());
    EXPECT_EQ(nulls.remark, "");
    EXPECT_EQ(nulls.sex, Number(0));

    // The whole input is null here, not one value in it, so there is no key to turn into a zero.
    const PersonalInfo notADictionary(Json(nullptr));
    EXPECT_TRUE(notADictionary.userId.isAbsent());
    EXPECT_TRUE(notADictionary.nickname.isAbsent());
}

TEST_F(PersonalInfoTest, ParsingAnAnswerOverwritesAnEditAndEmptiesMissingFields)
{
    PersonalInfo info(kPersonalInfoProfile);
    // This local edit must lose against the answer, since parsing writes over what the record
    // holds.
    info.nickname = "本地改过";
    Json answer = kPersonalInfoProfile;
    answer["nickName"] = "服务器的";
    // Erasing the key makes the answer lack a field the record already has. Parsing clears such a
    // field, so an answer with only a few fields would empty the others.
    answer.erase("email");
    info.parseInfoWithDictionary(answer);
    EXPECT_EQ(info.nickname, "服务器的");
    EXPECT_TRUE(info.email.isAbsent());
    EXPECT_EQ(info.mobile, "13800000000");
}

struct DepartmentCase {
    const char* path; // nullptr: no deptFullName
    const char* department;
    const char* shown;
};

// Takes the profile fixture and adds the case as a parameter, so each path runs as a test of its
// own.
class DepartmentTextTest : public PersonalInfoTest, public ::testing::WithParamInterface<DepartmentCase> { };

// The path is cut at "/" and its last two parts are joined again: "总部/技术中心/研发部" gives "技术中心/研发部".
// With fewer than two parts deptName is shown instead. Empty parts count too: "研发部/" has two and
// stays as it is, and "a//b" ends in "" and "b", which gives "/b".
TEST_P(DepartmentTextTest, ShowsTheLastTwoLevelsOrTheDepartment)
{
    const DepartmentCase& c = GetParam();
    Json dictionary = {{"deptName", c.department}};
    // A null path leaves the key out, so the field is absent, while "" is sent as an empty text.
    // Both end at deptName.
    if (c.path)
        dictionary["deptFullName"] = c.path;
    EXPECT_EQ(PersonalInfo(dictionary).getZTFullName(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Paths, DepartmentTextTest,
    ::testing::Values(DepartmentCase{"总部/技术中心/研发部", "研发部", "技术中心/研发部"},
        DepartmentCase{"技术中心/研发部", "研发部", "技术中心/研发部"},
        DepartmentCase{"研发部", "部门名", "部门名"},
        DepartmentCase{"研发部/", "部门名", "研发部/"},
        DepartmentCase{"", "部门名", "部门名"},
        DepartmentCase{nullptr, "部门名", "部门名"},
        DepartmentCase{"a//b", "x", "/b"}));

TEST_F(PersonalInfoTest, AnArchivedRecordComesBackWhole)
{
    auto info = std::make_shared<PersonalInfo>(kPersonalInfoProfile);
    // One field is made absent so that the round trip also shows that absence survives and does
    // not come back as "".
    info->deptFullName.reset();
    const foundation::Bytes data = foundation::KeyedArchiver::archivedData(foundation::Value(info));
    ASSERT_FALSE(data.empty());

    const auto restored = foundation::KeyedUnarchiver::unarchiveObject<PersonalInfo>(data);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(foundation::JsonModel::toDictionary(*restored), foundation::JsonModel::toDictionary(*info));
    EXPECT_EQ(restored->sex, Number(2));
    EXPECT_EQ(restored->gender, "女");
    EXPECT_TRUE(restored->deptFullName.isAbsent());

    // Encodes the record straight into a coder, without the surrounding object, so that the keys
    // of its fields can be looked up by name.
    foundation::KeyedArchiver coder;
    info->encodeWithCoder(coder);
    const foundation::KeyedUnarchiver fields(coder.fields());
    EXPECT_TRUE(fields.contains("nickName")) << "written under the JSON key";
    EXPECT_TRUE(fields.contains("deptName"));
    EXPECT_FALSE(fields.contains("nickname"));
}

TEST_F(PersonalInfoTest, TheSharedRecordIsOneAndIsEmptiedWhenTheSessionEnds)
{
    // Holding the pointer across the session's end lets the test tell an emptied record from a
    // replaced one.
    const auto shared = PersonalInfo::sharedPersonal();
    EXPECT_EQ(PersonalInfo::sharedPersonal(), shared);
    EXPECT_TRUE(shared->userId.isAbsent()) << "starts empty";
    shared->parseInfoWithDictionary(kPersonalInfoProfile);

    LumoShellHooks::runSessionEndHooks();
    EXPECT_EQ(PersonalInfo::sharedPersonal(), shared) << "the same record, emptied";
    // Absent fields are left out of the JSON, so an empty object proves that no field kept a
    // value.
    EXPECT_EQ(foundation::JsonModel::toJson(*shared), Json::object());
    EXPECT_TRUE(shared->level.isAbsent());
}

} // namespace

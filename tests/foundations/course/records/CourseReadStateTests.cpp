// The per-user read marks of courses in the object store.
#include "foundations/course/records/LumoCourseReadState.h"

#include "app/session/LoginResultInfo.h"
#include "storage/NSObjectDB.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonReader.h"

#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

namespace {

using foundation::Number;

class CourseReadStateTest : public testsupport::AppTest {
protected:
    void TearDown() override
    {
        signIn(std::nullopt);
        testsupport::AppTest::TearDown();
    }

    // Signs the user in and makes the user's table, as the sign-in does.
    static void signInWithTable(long long userId)
    {
        signIn(userId);
        NSObjectDB::createTableUniqueIdent<LumoCourseReadState>(std::to_string(userId));
    }
    static void signIn(std::optional<long long> userId)
    {
        LoginResultInfo::sharedLoginResult()->userId = userId ? Number(*userId) : Number();
    }
};

TEST_F(CourseReadStateTest, ACourseIsRecordedOnce)
{
    signInWithTable(7);
    EXPECT_FALSE(LumoCourseReadState::getIdxWithCourseId(1001));
    EXPECT_TRUE(LumoCourseReadState::isReadedStateCourseId(1001));
    EXPECT_TRUE(LumoCourseReadState::getIdxWithCourseId(1001));
    EXPECT_FALSE(LumoCourseReadState::getIdxWithCourseId(1002));

    // A second record answers NO and adds no row.
    EXPECT_FALSE(LumoCourseReadState::isReadedStateCourseId(1001));
    EXPECT_EQ(LumoCourseReadState::selectWithCourseId(1001).size(), 1u);
    EXPECT_EQ(NSObjectDB::selectWithPredicate<LumoCourseReadState>({}, "7")->size(), 1u);
}

TEST_F(CourseReadStateTest, ANumberAndItsDigitTextNameTheSameCourse)
{
    signInWithTable(7);
    // The list sends the id as a number, another answer as digit text.
    const auto fromNumber = foundation::Json::parse(R"({"courseId": 1001})");
    const auto fromText = foundation::Json::parse(R"({"courseId": "1001"})");
    const Number numberId = foundation::JsonReader(fromNumber)["courseId"].number();
    const Number textId = foundation::JsonReader(fromText)["courseId"].number();

    ASSERT_TRUE(LumoCourseReadState::isReadedStateCourseId(numberId));
    EXPECT_TRUE(LumoCourseReadState::getIdxWithCourseId(textId));
    EXPECT_FALSE(LumoCourseReadState::isReadedStateCourseId(textId));
    EXPECT_TRUE(LumoCourseReadState::getIdxWithCourseId(Number(1001.0)));
}

TEST_F(CourseReadStateTest, EachUserSeesOnlyOwnMarks)
{
    signInWithTable(7);
    ASSERT_TRUE(LumoCourseReadState::isReadedStateCourseId(1001));

    signInWithTable(8);
    EXPECT_FALSE(LumoCourseReadState::getIdxWithCourseId(1001));
    EXPECT_TRUE(LumoCourseReadState::selectWithCourseId(1001).empty());
    EXPECT_TRUE(LumoCourseReadState::isReadedStateCourseId(1001));

    signIn(7);
    EXPECT_TRUE(LumoCourseReadState::getIdxWithCourseId(1001));
    EXPECT_EQ(NSObjectDB::selectWithPredicate<LumoCourseReadState>({}, "7")->size(), 1u);
    EXPECT_EQ(NSObjectDB::selectWithPredicate<LumoCourseReadState>({}, "8")->size(), 1u);
}

TEST_F(CourseReadStateTest, NothingIsStoredWhenTheMarkCannotBeKept)
{
    // Signed in, but the user's table was never made: the insert fails and answers NO.
    signIn(9);
    EXPECT_FALSE(LumoCourseReadState::isReadedStateCourseId(1001));
    EXPECT_FALSE(LumoCourseReadState::getIdxWithCourseId(1001));

    // Nobody signed in: nothing is read or written, not even a table without a user.
    signInWithTable(7);
    signIn(std::nullopt);
    EXPECT_FALSE(LumoCourseReadState::isReadedStateCourseId(1001));
    EXPECT_FALSE(LumoCourseReadState::getIdxWithCourseId(1001));
    signIn(7);
    EXPECT_FALSE(LumoCourseReadState::getIdxWithCourseId(1001));
}

} // namespace

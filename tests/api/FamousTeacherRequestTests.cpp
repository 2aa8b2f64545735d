// The famous-teacher requests: paths, parameters and paging, the message address with and without
// a target, ids placed into that address as one value each, and answers and failures handed to
// the caller unchanged.
#include "tests/api/RequestTest.h"

#include "api/LumoSharedRequestForFamousTeacher.h"

#include <map>
#include <string>
#include <vector>

namespace apitest {
namespace {

using foundation::Value;
using Query = std::map<std::string, std::string>;
using T = LumoSharedRequestForFamousTeacher;

// A value that an address would split if it were not encoded as one component.
const std::string kFamousTeacherRequestAwkwardId = "a b/c?d&e=f 名师";

class FamousTeacherRequestTest : public RequestTest {};

TEST_F(FamousTeacherRequestTest, OperationsSendTheirPathsAndParameters)
{
    signIn();
    // A stored person group is never sent by these operations.
    storePersonGroup(7);
    const Query signedIn = {{"orgId", "9"}, {"userId", "42"}};
    auto with = [&](Query extra) {
        extra.insert(signedIn.begin(), signedIn.end());
        return extra;
    };
    expectRows({
        // The list always carries searchText, empty.
        {"teacher/list", [](auto s, auto f) { T::GetFamousTeacherListWithPageNumber(1, s, f); }, "GET",
            with({{"searchText", ""}, {"page", "1"}, {"pageSize", "10"}})},
        {"teacher/list", [](auto s, auto f) { T::SearchFamousTeacherWithText("王 老师/a?b&c", 3, s, f); }, "GET",
            with({{"searchText", "王 老师/a?b&c"}, {"page", "3"}, {"pageSize", "10"}})},
        {"teacher/detail", [](auto s, auto f) { T::GetFamousTeacherDetailsWithTeacherId("t-01", s, f); }, "GET",
            with({{"teacherId", "t-01"}})},
        {"teacher/message/list", [](auto s, auto f) { T::getFamousTeaMessageListWithTeaId(17, 2, s, f); }, "GET",
            with({{"teacherId", "17"}, {"orderType", "1"}, {"page", "2"}, {"pageSize", "10"}})},
        {"teacher/course/list", [](auto s, auto f) { T::GetFamousTeacherCourceListWithTeacherId(17, 4, s, f); },
            "GET", with({{"teacherId", "17"}, {"page", "4"}, {"pageSize", "10"}})},
        // Neither the user nor the organisation.
        {"teacher/topical/list", [](auto s, auto f) { T::GetFamousTeacherTopicalListWithTeacherId(17, 1, s, f); },
            "GET", {{"teacherId", "17"}, {"page", "1"}, {"pageSize", "10"}}},
    });
}

TEST_F(FamousTeacherRequestTest, AMessageCarriesItsIdsOnlyInTheAddress)
{
    signIn();
    const Value pictures = Value::Array {"http://img/1.png", "http://img/2.png"};
    expectRows({
        // An answer to another message: both ids in the address, the pictures as a JSON array.
        {"teacher/message/postComment",
            [&](auto s, auto f) { T::PostFamousTeacherCommentWithTeacherId(17, 230, "好课", pictures, s, f); },
            "POST", {{"teacherId", "17"}, {"targetId", "230"}},
            {{"userId", 42}, {"content", "好课"}, {"imgURLs", {"http://img/1.png", "http://img/2.png"}}}},
        // No target and no pictures: teacherId alone, and a body of userId and content only.
        {"teacher/message/postComment",
            [](auto s, auto f) { T::PostFamousTeacherCommentWithTeacherId(17, {}, "hi", Value::Array {}, s, f); },
            "POST", {{"teacherId", "17"}}, {{"userId", 42}, {"content", "hi"}}},
        // An empty target text names no message either; absent pictures are left out.
        {"teacher/message/postComment",
            [](auto s, auto f) { T::PostFamousTeacherCommentWithTeacherId("t-01", "", "hi", {}, s, f); }, "POST",
            {{"teacherId", "t-01"}}, {{"userId", 42}, {"content", "hi"}}},
        // Ids with address characters arrive as those values, each one.
        {"teacher/message/postComment",
            [](auto s, auto f) {
                T::PostFamousTeacherCommentWithTeacherId(kFamousTeacherRequestAwkwardId, kFamousTeacherRequestAwkwardId + "#2", "x", {}, s, f);
            },
            "POST", {{"teacherId", kFamousTeacherRequestAwkwardId}, {"targetId", kFamousTeacherRequestAwkwardId + "#2"}}, {{"userId", 42}, {"content", "x"}}},
    });
}

TEST_F(FamousTeacherRequestTest, AMessageWithoutATeacherFailsAtOnce)
{
    signIn();
    expectSendsNothing([](auto s, auto f) { T::PostFamousTeacherCommentWithTeacherId({}, 230, "x", {}, s, f); });
}

TEST_F(FamousTeacherRequestTest, SignedOutTheSessionKeysAreLeftOut)
{
    expectRows({
        {"teacher/detail", [](auto s, auto f) { T::GetFamousTeacherDetailsWithTeacherId(17, s, f); }, "GET",
            {{"teacherId", "17"}}},
        {"teacher/message/postComment",
            [](auto s, auto f) { T::PostFamousTeacherCommentWithTeacherId(17, {}, "x", {}, s, f); }, "POST",
            {{"teacherId", "17"}}, {{"content", "x"}}},
    });
}

TEST_F(FamousTeacherRequestTest, AFailureEnvelopeReachesFailure)
{
    service.on("*", "teacher/detail", testsupport::Reply::json({{"flag", false}, {"msg", "讲师不存在"}}));
    Outcome outcome;
    T::GetFamousTeacherDetailsWithTeacherId(17, outcome.success(), outcome.failure());
    finish(outcome);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
}

} // namespace
} // namespace apitest

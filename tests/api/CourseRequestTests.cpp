// The course requests: paths, parameters and bodies, the person group only when stored, the
// request texts left out when empty, the click list in order, the read mark's ids in its address
// only (encoded as one value each, and failing at once without a course), and answers and
// failures handed to the caller unchanged.
#include "tests/api/RequestTest.h"

#include "api/LumoSharedRequestForCourse.h"

#include "platform/foundation/time/Date.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace apitest {
namespace {

using foundation::Json;
using foundation::Value;
using Query = std::map<std::string, std::string>;
using CourseRequestC = LumoSharedRequestForCourse;

// A value that an address would split if it were not encoded as one component.
const std::string kCourseRequestAwkwardId = "a b/c?d&e=f 课程";

class CourseRequestTest : public RequestTest {
protected:
    // A session of this user in this first-page organisation.
    static void signInAs(long long userId, long long orgId)
    {
        LoginResultInfo::sharedLoginResult()->userId = userId;
        chooseOrganisation(orgId);
    }
};

TEST_F(CourseRequestTest, OperationsSendTheirPathsAndParameters)
{
    signIn();
    storePersonGroup(3);
    expectRows({
        // The flag arrives as the text N, the page as pageNum.
        {"basicCourse/getActivityLs", [](auto s, auto f) { CourseRequestC::GetActivityListWithShowsLumoActFlag(false, 2, s, f); },
            "GET", {{"userId", "42"}, {"orgId", "9"}, {"showLumoActFlag", "N"}, {"pageNum", "2"}, {"pageSize", "10"}}},
        {"basicCourse/getActivityLs", [](auto s, auto f) { CourseRequestC::GetActivityListWithShowsLumoActFlag(true, 1, s, f); },
            "GET", {{"userId", "42"}, {"orgId", "9"}, {"showLumoActFlag", "Y"}, {"pageNum", "1"}, {"pageSize", "10"}}},
        {"basicCourse/getCourseLs", [](auto s, auto f) { CourseRequestC::GetCourseListWithPageNumber(2, 20, s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"pageNum", "2"}, {"pageSize", "20"}, {"personGrpId", "3"}}},
        {"basicCourse/getCourseDetail", [](auto s, auto f) { CourseRequestC::GetCourseDetailsByCourseId("c-12", s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"courseId", "c-12"}}},
        // Related courses carry no user.
        {"basicCourse/getRelatCourseLs", [](auto s, auto f) { CourseRequestC::GetRelateCourseListByCourseId(12, 4, s, f); },
            "GET", {{"orgId", "9"}, {"courseId", "12"}, {"pageSize", "10"}, {"pageNum", "4"}}},
        {"studyCommon/collect", [](auto s, auto f) { CourseRequestC::CollectCourseByCourseId(12, 1, s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"objId", "12"}, {"objType", "1"}}},
        // "/studyCommon/cancelCollect" reaches the service with a single slash.
        {"studyCommon/cancelCollect", [](auto s, auto f) { CourseRequestC::UnCollectCourseByCourseId(12, 1, s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"objId", "12"}, {"objType", "1"}}},
        {"basicCourse/userAppraise", [](auto s, auto f) { CourseRequestC::PraiseWithTargetType(2, "c-12", s, f); }, "POST", {},
            {{"orgId", 9}, {"userId", 42}, {"objType", 2}, {"objId", "c-12"}}},
        {"search/getCompetencyClassLs", [](auto s, auto f) { CourseRequestC::GetCompetencyClassLsWithRequestParam("管理", s, f); },
            "GET", {{"userId", "42"}, {"orgId", "9"}, {"personGrpId", "3"}, {"reqParam", "管理"}}},
        {"search/getCompetencyLsByCompyClassId",
            [](auto s, auto f) { CourseRequestC::GetCompetencyLsByCompyClassId("cc-1", s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"compyClassId", "cc-1"}, {"personGrpId", "3"}}},
        // The paging of the competency course list is handed on as given.
        {"search/getCompyClassCourseLs",
            [](auto s, auto f) { CourseRequestC::GetCompyClassCourseLsWithCompyClassId("cc-1", "2", 15, s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"compyClassId", "cc-1"}, {"pageNum", "2"}, {"pageSize", "15"},
                {"personGrpId", "3"}}},
        {"newBasicCourse/getColumnLs", [](auto s, auto f) { CourseRequestC::GetColumnListWithRequestParam("r1", s, f); }, "GET",
            {{"reqParam", "r1"}}},
        {"newBasicCourse/getColumnCourseLs", [](auto s, auto f) { CourseRequestC::GetColumnCourseListWithColumnId(60, 3, s, f); },
            "GET", {{"columnId", "60"}, {"pageSize", "10"}, {"pageNum", "3"}, {"personGrpId", "3"}}},
        // The offline list goes as it is, a JSON array.
        {"basicCourse/markOffLineCourseReaded",
            [](auto s, auto f) {
                CourseRequestC::MarkOffLineCourseReadedWithOffLineCourses(
                    Value::fromJson(Json::array({{{"courseId", 3}, {"userId", 42}}, {{"courseId", "c-4"}}})), s, f);
            },
            "POST", {},
            {{"offLineCourses", Json::array({{{"courseId", 3}, {"userId", 42}}, {{"courseId", "c-4"}}})}}},
    });
}

TEST_F(CourseRequestTest, EdgeCasesOfTheRows)
{
    signInAs(7, 5);
    expectRows({
        // The short course list is the page-size form with 10; no group stored, no personGrpId.
        {"basicCourse/getCourseLs", [](auto s, auto f) { CourseRequestC::GetCourseListWithPageNumber(3, s, f); }, "GET",
            {{"userId", "7"}, {"orgId", "5"}, {"pageNum", "3"}, {"pageSize", "10"}}},
        {"basicCourse/getCourseLs", [](auto s, auto f) { CourseRequestC::GetCourseListWithPageNumber(3, 10, s, f); }, "GET",
            {{"userId", "7"}, {"orgId", "5"}, {"pageNum", "3"}, {"pageSize", "10"}}},
        // The ids of the read mark only in its address; the body is the empty object.
        {"basicCourse/12/markCourseReaded", [](auto s, auto f) { CourseRequestC::ReadCourseByCourseId(12, s, f); }, "POST",
            {{"userId", "7"}, {"orgId", "5"}}, Json::object()},
        // An awkward course id arrives as that one value, and the query is not disturbed.
        {"basicCourse/" + kCourseRequestAwkwardId + "/markCourseReaded",
            [](auto s, auto f) { CourseRequestC::ReadCourseByCourseId(kCourseRequestAwkwardId, s, f); }, "POST",
            {{"userId", "7"}, {"orgId", "5"}}, Json::object()},
        // Empty request texts are left out; the column list then has no parameter at all.
        {"search/getCompetencyClassLs", [](auto s, auto f) { CourseRequestC::GetCompetencyClassLsWithRequestParam("", s, f); },
            "GET", {{"userId", "7"}, {"orgId", "5"}}},
        {"search/getCompetencyClassLs", [](auto s, auto f) { CourseRequestC::GetCompetencyClassLsWithRequestParam({}, s, f); },
            "GET", {{"userId", "7"}, {"orgId", "5"}}},
        {"newBasicCourse/getColumnLs", [](auto s, auto f) { CourseRequestC::GetColumnListWithRequestParam("", s, f); }, "GET", {}},
        {"newBasicCourse/getColumnLs", [](auto s, auto f) { CourseRequestC::GetColumnListWithRequestParam({}, s, f); }, "GET", {}},
        {"search/getCompetencyLsByCompyClassId",
            [](auto s, auto f) { CourseRequestC::GetCompetencyLsByCompyClassId("cc-1", s, f); }, "GET",
            {{"userId", "7"}, {"orgId", "5"}, {"compyClassId", "cc-1"}}},
        {"newBasicCourse/getColumnCourseLs", [](auto s, auto f) { CourseRequestC::GetColumnCourseListWithColumnId(60, 1, s, f); },
            "GET", {{"columnId", "60"}, {"pageSize", "10"}, {"pageNum", "1"}}},
    });
    // A stored group 0 is sent as 0.
    storePersonGroup(0);
    expectRows({
        {"basicCourse/getCourseLs", [](auto s, auto f) { CourseRequestC::GetCourseListWithPageNumber(1, s, f); }, "GET",
            {{"userId", "7"}, {"orgId", "5"}, {"pageNum", "1"}, {"pageSize", "10"}, {"personGrpId", "0"}}},
        {"search/getCompyClassCourseLs",
            [](auto s, auto f) { CourseRequestC::GetCompyClassCourseLsWithCompyClassId(kCourseRequestAwkwardId, 1, 10, s, f); }, "GET",
            {{"userId", "7"}, {"orgId", "5"}, {"compyClassId", kCourseRequestAwkwardId}, {"pageNum", "1"}, {"pageSize", "10"},
                {"personGrpId", "0"}}},
    });
}

TEST_F(CourseRequestTest, TheReadMarkPutsItsIdsInTheAddressInOrder)
{
    signInAs(7, 5);
    const auto request
        = sent("basicCourse/12/markCourseReaded", [](auto s, auto f) { CourseRequestC::ReadCourseByCourseId(12, s, f); });
    EXPECT_EQ(request.query, "userId=7&orgId=5");
    EXPECT_EQ(request.body, "{}");
}

TEST_F(CourseRequestTest, TheReadMarkWithoutItsIdsSendsNothingAndFailsAtOnce)
{
    signIn();
    expectSendsNothing([](auto s, auto f) { CourseRequestC::ReadCourseByCourseId({}, s, f); });
    expectSendsNothing([](auto s, auto f) { CourseRequestC::ReadCourseByCourseId(Value::null(), s, f); });
    expectSendsNothing([](auto s, auto f) { CourseRequestC::ReadCourseByCourseId("", s, f); });
    // Signed out: no user or organisation for the address.
    LoginResultInfo::sharedLoginResult()->copyInfoWithLoginResultInfo(nullptr);
    LumoConfig::sharedConfig().setFirstPageConfig(nullptr);
    expectSendsNothing([](auto s, auto f) { CourseRequestC::ReadCourseByCourseId(12, s, f); });
}

TEST_F(CourseRequestTest, TheDownloadRecordIsAFormWithTheOrganisationUnderOrgId2s)
{
    signIn();
    const auto request = sent("basicCourse/downloadCourse",
        [](auto s, auto f) { CourseRequestC::DownloadCourseByCourseId(12, "/courses/12 a&b.zip", 1, s, f); });
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.query, "");
    // No orgId key at all.
    EXPECT_EQ(decodedQuery(request.body),
        (Query{{"orgId2s", "9"}, {"userId", "42"}, {"courseId", "12"}, {"filePath", "/courses/12 a&b.zip"},
            {"state", "1"}}));
}

TEST_F(CourseRequestTest, ClicksAreStampedAndTheirIdsSentInOrder)
{
    const auto stamp = [] { return std::to_string(foundation::Date::now().milliseconds()); };

    auto expected = stamp();
    auto request
        = sent("studyCommon/recordClick", [](auto s, auto f) { CourseRequestC::RecodeClickWithInterfaceType(3, "t-1", s, f); });
    EXPECT_EQ(decodedPairs(request.query), (QueryPairs{{"clickTime", expected}, {"objId", "t-1"}, {"objType", "3"}}));

    expected = stamp();
    request = sent("studyCommon/recordClick",
        [](auto s, auto f) { CourseRequestC::RecodeClicksWithInterfaceType(3, Value(Value::Array{4, 9}), s, f); });
    EXPECT_EQ(decodedPairs(request.query),
        (QueryPairs{{"clickTime", expected}, {"objId[]", "4"}, {"objId[]", "9"}, {"objType", "3"}}));
}

TEST_F(CourseRequestTest, AServerAddressEndingInASlashStillGivesOneSlash)
{
    useServer(service.baseUrl() + "/", "");
    signIn();
    expectRows({
        {"studyCommon/cancelCollect", [](auto s, auto f) { CourseRequestC::UnCollectCourseByCourseId(12, 1, s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"objId", "12"}, {"objType", "1"}}},
        {"studyCommon/collect", [](auto s, auto f) { CourseRequestC::CollectCourseByCourseId(12, 1, s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"objId", "12"}, {"objType", "1"}}},
    });
}

TEST_F(CourseRequestTest, AFailureEnvelopeReachesFailure)
{
    service.on("*", "basicCourse/getCourseDetail", testsupport::Reply::json({{"flag", false}, {"msg", "课程不存在"}}));
    Outcome outcome;
    CourseRequestC::GetCourseDetailsByCourseId(12, outcome.success(), outcome.failure());
    finish(outcome);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
}

} // namespace
} // namespace apitest

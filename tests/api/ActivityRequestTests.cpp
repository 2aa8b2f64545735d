// The activity requests: paths, parameters and paging under pageNum, the entry kind turned into
// the service's code, the form-encoded completion with its optional keys, and answers and failures
// handed to the caller unchanged.
#include "tests/api/RequestTest.h"

#include "api/LumoSharedRequestForActivity.h"

#include <map>
#include <string>
#include <vector>

namespace apitest {
namespace {

using Query = std::map<std::string, std::string>;
using A = LumoSharedRequestForActivity;

// Adds nothing to the shared request fixture; it only gives these tests a suite name of their own.
class ActivityRequestTest : public RequestTest {};

// Each row pairs a call with the path, method and query it must produce. Ids are passed both as
// numbers and as text, and both arrive as plain text values.
TEST_F(ActivityRequestTest, OperationsSendTheirPathsAndParameters)
{
    // Supplies the user and organisation that the expected queries below contain.
    signIn();
    // A stored person group is never sent by these operations.
    storePersonGroup(0);
    const Query signedIn = {{"orgId", "9"}, {"userId", "42"}};
    // Takes its argument by value, so signedIn stays unchanged between rows. As insert does not
    // overwrite, a key already named by a row would keep the row's value.
    auto with = [&](Query extra) {
        extra.insert(signedIn.begin(), signedIn.end());
        return extra;
    };
    // Callers pass only the page number; the page size of 10 is added by the operation.
    expectRows({
        {"activityManage/getAllActivity", [](auto s, auto f) { A::GetAllActivityWithPageNumber(2, s, f); }, "GET",
            with({{"pageNum", "2"}, {"pageSize", "10"}})},
        {"activityManage/getMyAttendActivity", [](auto s, auto f) { A::GetMyAttendActivityWithPageNumber(1, s, f); },
            "GET", with({{"pageNum", "1"}, {"pageSize", "10"}})},
        {"activityManage/getActivityDetail",
            [](auto s, auto f) { A::GetActivityDetailWithActivityId(31, 3, "c-12", s, f); }, "GET",
            with({{"activityId", "31"}, {"enterObjType", "KC"}, {"enterObjId", "c-12"}})},
        // The entry type text is sent as given.
        {"activityManage/getActivityOfObject",
            [](auto s, auto f) { A::GetActivityOfObjectWithCourseId(12, "KC", s, f); }, "GET",
            with({{"enterObjId", "12"}, {"enterObjType", "KC"}})},
        {"activityManage/getUserActivityWhetherPassed",
            [](auto s, auto f) { A::GetUserActivityWhetherPassedWithActivityId("a-1", 7, 0, s, f); }, "GET",
            with({{"activityId", "a-1"}, {"enterObjType", "GG"}, {"enterObjId", "0"}})},
        // An id with address characters stays one value.
        {"activityManage/getActivityDetail",
            [](auto s, auto f) { A::GetActivityDetailWithActivityId("a b/c?d&e 活动", 4, 1, s, f); }, "GET",
            with({{"activityId", "a b/c?d&e 活动"}, {"enterObjType", "ACTLIST"}, {"enterObjId", "1"}})},
    });
}

// Runs each kind through the three operations that take it as a number, so they cannot drift
// apart. Kinds 3 to 7 have codes, while the neighbours 2 and 8, zero and a negative number all
// become empty text.
TEST_F(ActivityRequestTest, EntryKindsBecomeTheServiceCodes)
{
    signIn();
    const std::vector<std::pair<long long, std::string>> kinds
        = {{3, "KC"}, {4, "ACTLIST"}, {5, "BANNER"}, {6, "LINK"}, {7, "GG"}, {8, ""}, {0, ""}, {2, ""}, {-1, ""}};
    for (const auto& [entryKind, code] : kinds) {
        // A plain copy, since a lambda cannot capture a structured binding before C++20.
        const long long kind = entryKind;
        const auto detail = sent("activityManage/getActivityDetail",
            [kind](auto s, auto f) { A::GetActivityDetailWithActivityId(31, kind, 12, s, f); });
        const auto passed = sent("activityManage/getUserActivityWhetherPassed",
            [kind](auto s, auto f) { A::GetUserActivityWhetherPassedWithActivityId(31, kind, 12, s, f); });
        // This operation carries the kind in its body, the other two in their query.
        const auto finished = sent("activityManage/finishActivity",
            [kind](auto s, auto f) { A::PostFinishActivityWithEnterObjId(12, 31, {}, kind, true, s, f); });
        // The key is present even when its code is empty.
        for (const auto* pairs : {&detail.query, &passed.query, &finished.body}) {
            // A form body uses the same key and value encoding as a query, so one decoder serves
            // all three.
            const auto named = decodedQuery(*pairs);
            // Stops here when the key is missing, before at would throw, and names the kind that
            // failed.
            ASSERT_TRUE(named.count("enterObjType")) << kind;
            EXPECT_EQ(named.at("enterObjType"), code) << kind;
        }
    }
}

// Empty braces stand for an id that is not given: first the entered object, third the result.
// Their keys then disappear, whereas an unknown kind such as 9 keeps enterObjType with an empty
// value.
TEST_F(ActivityRequestTest, FinishingIsFormEncodedWithItsOptionalKeysOnlyWhenGiven)
{
    signIn();
    // Holds the complete expected form, so a case also proves which keys are absent.
    struct Case {
        Send send;
        Query form;
    };
    // The result id "01" is passed as text and must keep its leading zero, and the slash, space
    // and Chinese character in the object id must survive the encoding.
    const std::vector<Case> cases = {
        // Neither a result nor an entered object: exactly the five fixed keys, the flag as 1 or 0.
        {[](auto s, auto f) { A::PostFinishActivityWithEnterObjId({}, 31, {}, 5, true, s, f); },
            {{"userId", "42"}, {"orgId", "9"}, {"activityId", "31"}, {"enterObjType", "BANNER"},
                {"actResultFlag", "1"}}},
        {[](auto s, auto f) { A::PostFinishActivityWithEnterObjId({}, 31, {}, 9, false, s, f); },
            {{"userId", "42"}, {"orgId", "9"}, {"activityId", "31"}, {"enterObjType", ""}, {"actResultFlag", "0"}}},
        // Both given; a text id as typed.
        {[](auto s, auto f) { A::PostFinishActivityWithEnterObjId("c/12 课", 31, "01", 3, true, s, f); },
            {{"userId", "42"}, {"orgId", "9"}, {"activityId", "31"}, {"enterObjType", "KC"}, {"actResultFlag", "1"},
                {"actResultId", "01"}, {"enterObjId", "c/12 课"}}},
    };
    for (const auto& c : cases) {
        const auto request = sent("activityManage/finishActivity", c.send);
        EXPECT_EQ(request.method, "POST");
        // The session keys travel in the form for this operation, so nothing may be left in the
        // address.
        EXPECT_TRUE(request.query.empty());
        EXPECT_EQ(decodedQuery(request.body), c.form);
        EXPECT_TRUE(request.json().is_null()) << "form-encoded, not JSON";
    }
}

// There is no signIn here, so the expected queries hold only the operation's own parameters. The
// calls are still sent, without empty orgId or userId values.
TEST_F(ActivityRequestTest, SignedOutTheSessionKeysAreLeftOut)
{
    expectRows({
        {"activityManage/getAllActivity", [](auto s, auto f) { A::GetAllActivityWithPageNumber(1, s, f); }, "GET",
            {{"pageNum", "1"}, {"pageSize", "10"}}},
        {"activityManage/getActivityOfObject",
            [](auto s, auto f) { A::GetActivityOfObjectWithCourseId(12, "KC", s, f); }, "GET",
            {{"enterObjId", "12"}, {"enterObjType", "KC"}}},
    });
}

// An answer with flag false counts as a failure although the service did reply. Exactly one
// callback may run, so both counters are checked.
TEST_F(ActivityRequestTest, AFailureEnvelopeReachesFailure)
{
    service.on("*", "activityManage/finishActivity", testsupport::Reply::json({{"flag", false}, {"msg", "活动已结束"}}));
    Outcome outcome;
    A::PostFinishActivityWithEnterObjId(12, 31, {}, 3, true, outcome.success(), outcome.failure());
    // Comes before the counters are read, because they mean nothing until the answer has been
    // handed over.
    finish(outcome);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
}

} // namespace
} // namespace apitest

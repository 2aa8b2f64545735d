// The assessment requests, old and new: each operation's path and query, and the person group
// that the lists always send (-1 when none is stored, a stored 0 as 0).
#include "tests/api/RequestTest.h"

#include "api/LumoAssessmentRequestManager.h"
#include "api/LumoNewAssessmentRequestManager.h"

#include "platform/net/Url.h"

#include <optional>
#include <utility>
#include <vector>

namespace apitest {
namespace {

using foundation::Json;
using foundation::Value;
using AssessmentRequestA = LumoAssessmentRequestManager;
using N = LumoNewAssessmentRequestManager;
using Pairs = QueryPairs;

// Wraps the items in one Value, the form the option arguments take. list({11, 12}) reaches the
// query as optionIds[]=11 and optionIds[]=12, one pair for each item.
Value list(std::vector<Value> items) { return Value(std::move(items)); }

class AssessmentRequestTest : public RequestTest {
protected:
    struct Case {
        std::string name;
        std::string path;
        Send send;
        Pairs query;
    };

    // Sends each row and compares the whole decoded query, so a key too many fails just as a
    // missing one does. The method is fixed to GET, so a row for a POST operation cannot be added
    // here.
    void expectSent(const std::vector<Case>& cases)
    {
        for (const auto& c : cases) {
            const auto request = sent(c.path, c.send);
            EXPECT_EQ(request.method, "GET") << c.name;
            EXPECT_EQ(decodedPairs(request.query), c.query) << c.name;
        }
    }

    // A refusal of the service ({"flag": false}) reaches failure, without an error.
    void expectRefusalReachesFailure(const std::string& path, const Send& send)
    {
        // The star answers whichever method the operation uses. The service did reply, so the
        // error code stays 0; finish() waits a little after the first callback, so a second call
        // would push the counts past 1 and 0.
        service.on("*", path, testsupport::Reply::json({{"flag", false}, {"msg", "没有权限"}}));
        Outcome outcome;
        send(outcome.success(), outcome.failure());
        finish(outcome);
        EXPECT_EQ(outcome.failures, 1) << path;
        EXPECT_EQ(outcome.successes, 0) << path;
        EXPECT_EQ(outcome.error.code, 0) << path;
    }
};

// Sent raw, "&" and "=" would split this into further pairs, "?" and "/" could be taken for
// address syntax, and "+" would decode to a space. It comes back whole only if each of them was
// escaped.
const std::string kAwkward = "a b/c?d&e=f+考";

TEST_F(AssessmentRequestTest, AssessmentManagerSendsWhatTheServiceExpects)
{
    // The user 42 and organisation 9 in the rows come from this sign-in, not from the calls. The
    // person group is stored separately, and 7 cannot be confused with the -1 sent when none is
    // stored.
    signIn();
    storePersonGroup(7);
    // Several expected values appear in no call: pageSize 10 and type 5 are added by the request
    // manager, and the flag true arrives as "1". In the submit row the three empty Values stand
    // for the suit id and both option lists, and their keys must be absent, not blank.
    expectSent({
        {"paper list", "exam/queryExamPaperListByPersonGroupId",
            [](auto s, auto f) { AssessmentRequestA::queryExamActivityListByPage(2, s, f); },
            {{"orgId", "9"}, {"page", "2"}, {"pageSize", "10"}, {"personGroupId", "7"}, {"type", "5"}}},
        {"my papers", "exam/queryExamPaperListByPersonGroupIdAndUserId",
            [](auto s, auto f) { AssessmentRequestA::queryExamByMyJoinExam(true, 1, s, f); },
            {{"needOthers", "1"}, {"orgId", "9"}, {"page", "1"}, {"pageSize", "10"}, {"personGroupId", "7"},
                {"type", "5"}}},
        {"paper", "exam/findExamPaperById", [](auto s, auto f) { AssessmentRequestA::findExamPaperById(kAwkward, s, f); },
            {{"paperId", kAwkward}}},
        {"start", "exam/startNewExam", [](auto s, auto f) { AssessmentRequestA::getNewExam(55, 3, s, f); },
            {{"id", "55"}, {"orgId", "9"}, {"type", "3"}, {"userId", "42"}}},
        {"save", "exam/saveExamProcess",
            [](auto s, auto f) { AssessmentRequestA::saveExamProcess(40, 95, 3, 7, "a&b=c 考", list({11, 12}), list({"x", "y"}), s, f); },
            {{"examResultId", "40"}, {"optionIds[]", "11"}, {"optionIds[]", "12"}, {"optionResults[]", "x"},
                {"optionResults[]", "y"}, {"probId", "7"}, {"probResult", "a&b=c 考"}, {"suitId", "3"},
                {"usedTime", "95"}}},
        // No suit id, no options: those keys are left out.
        {"submit", "exam/submitExam",
            [](auto s, auto f) { AssessmentRequestA::submitExam(41, 120, Value(), 8, "A", Value(), Value(), s, f); },
            {{"examResultId", "41"}, {"probId", "8"}, {"probResult", "A"}, {"usedTime", "120"}}},
        {"test result", "exam/queryExamTestProviceResult",
            [](auto s, auto f) { AssessmentRequestA::getExamTestProviceResult(40, s, f); }, {{"examResultId", "40"}}},
        // The paper and the user only, no organisation.
        {"latest result", "exam/queryLatestExamTestProviceResult",
            [](auto s, auto f) { AssessmentRequestA::getTheLastExamResult(12, s, f); }, {{"paperId", "12"}, {"userId", "42"}}},
        {"recommended courses", "exam/queryTestAdvicesByCapabilityDefineId",
            [](auto s, auto f) { AssessmentRequestA::QueryTestRecommendCoursesByCapabilityDefineId(6, 2, s, f); },
            {{"capabilityDefineId", "6"}, {"page", "2"}, {"pageSize", "10"}}},
    });
}

TEST_F(AssessmentRequestTest, NewAssessmentManagerSendsWhatTheServiceExpects)
{
    signIn();
    storePersonGroup(7);
    // The new list sends the stored person group as groupId, where the older lists call it
    // personGroupId. The report and the recommended content send neither user nor organisation.
    expectSent({
        {"report", "cpCpq/queryCpCpqUserReport", [](auto s, auto f) { N::GeUserReportWithId(15, s, f); },
            {{"cpqId", "15"}}},
        {"list", "cpCpq/queryCpCpqList", [](auto s, auto f) { N::GetAssessmentListWithType(2, 3, s, f); },
            {{"groupId", "7"}, {"orgId", "9"}, {"page", "3"}, {"pageSize", "10"}, {"type", "2"}, {"userId", "42"}}},
        {"recommended content", "cpCpq/queryCpCpqUserAdvise",
            [](auto s, auto f) { N::GetRecommendEvaluationContentWithLevelItemId(33, 1, s, f); },
            {{"cpqLevelItemId", "33"}, {"page", "1"}, {"pageSize", "10"}}},
    });
}

TEST_F(AssessmentRequestTest, ListsSendTheStoredPersonGroupOrMinusOne)
{
    signIn();
    // The optional keeps "nothing stored" apart from a stored 0, which must be sent as 0 and not
    // be taken for a missing group.
    struct Group {
        std::optional<long long> stored;
        std::string sent;
    };
    // The order matters. Nothing in the loop clears a stored group, so the pass without one has to
    // come first; after the pass that stores 0, the list requests would send 0 instead of -1.
    for (const auto& group : {Group{std::nullopt, "-1"}, Group{0, "0"}}) {
        if (group.stored)
            storePersonGroup(*group.stored);
        const auto label = group.stored ? "group " + std::to_string(*group.stored) : std::string("no group");
        // Looks at the one parameter only; the full query of each list is compared in the tests
        // above.
        EXPECT_EQ(sent("exam/queryExamPaperListByPersonGroupId",
                      [](auto s, auto f) { AssessmentRequestA::queryExamActivityListByPage(1, s, f); })
                      .param("personGroupId"),
            group.sent)
            << label;
        EXPECT_EQ(sent("exam/queryExamPaperListByPersonGroupIdAndUserId",
                      [](auto s, auto f) { AssessmentRequestA::queryExamByMyJoinExam(false, 1, s, f); })
                      .param("personGroupId"),
            group.sent)
            << label;
        EXPECT_EQ(sent("cpCpq/queryCpCpqList", [](auto s, auto f) { N::GetAssessmentListWithType(1, 1, s, f); })
                      .param("groupId"),
            group.sent)
            << label;
    }
}

TEST_F(AssessmentRequestTest, AnswersReachSuccessUnchangedAndRefusalsReachFailure)
{
    signIn();
    // Nested on purpose, with a fraction and a list inside an object, so the answer has more to
    // lose on its way to the callback than a flat flag. Both managers are given the same one.
    const Json answer = {{"flag", true}, {"result", {{"score", 88.5}, {"dimensions", Json::array({"a", "b"})}}}};
    sent("exam/queryExamTestProviceResult", [](auto s, auto f) { AssessmentRequestA::getExamTestProviceResult(40, s, f); }, answer);
    sent("cpCpq/queryCpCpqUserReport", [](auto s, auto f) { N::GeUserReportWithId(15, s, f); }, answer);

    expectRefusalReachesFailure(
        "exam/queryExamTestProviceResult", [](auto s, auto f) { AssessmentRequestA::getExamTestProviceResult(40, s, f); });
    expectRefusalReachesFailure("cpCpq/queryCpCpqUserReport", [](auto s, auto f) { N::GeUserReportWithId(15, s, f); });
}

} // namespace
} // namespace apitest

// The exam requests: each operation's path, method, query and body; the one-answer operations
// that build the whole answer into the address, with every value encoded so that it reaches the
// service as exactly the value given.
#include "tests/api/RequestTest.h"

#include "api/LumoSharedRequestForExam.h"

#include "platform/net/Url.h"

#include <optional>
#include <utility>
#include <vector>

namespace apitest {
namespace {

using foundation::Json;
using foundation::Value;
using E = LumoSharedRequestForExam;
using Pairs = QueryPairs;

// Turns a braced list into one array value. An empty list is still an array, unlike Value(), which
// stands for an argument not given.
Value listExamRequest(std::vector<Value> items) { return Value(std::move(items)); }

// A value with every character that could break an address apart.
const std::string kExamRequestAwkward = "a b/c?d&e=f+考";

using ExamRequestTest = RequestTest;

// Runs each row's operation and compares the request that arrives. Decoded pairs prove that values
// survive the address; the raw query, where given, also pins the order and the escapes.
TEST_F(ExamRequestTest, OperationsSendWhatTheServiceExpects)
{
    // The start-exam row expects orgId 9 and userId 42 without passing them: they come from this
    // session.
    signIn();
    struct Case {
        std::string name;
        std::string path;
        Send send;
        std::string method;
        // Pairs and not a map, because a name may repeat: two option ids give two optionIds
        // entries.
        Pairs query;
        // Checked when given: the raw query, and the JSON body.
        std::optional<std::string> rawQuery = std::nullopt;
        std::optional<Json> body = std::nullopt;
    };
    // Callers hand over this bare array; the request wraps it under examQuestionParams, while the
    // result id and operType stay in the query.
    const Json answers = Json::array({{{"id", 1}, {"answer", "A"}}});
    const std::vector<Case> cases = {
        {"activity", "exam/findExamActivityById", [](auto s, auto f) { E::GetExamActivityInfoWithResourceId(301, s, f); },
            "GET", {{"activityId", "301"}}},
        {"paper", "exam/findExamPaperById", [](auto s, auto f) { E::GetExamPaperInfoWithResourceId("p-1", s, f); },
            "GET", {{"paperId", "p-1"}}},
        // The caller's type (4) is not sent: always 1.
        {"start exam", "exam/startNewExam", [](auto s, auto f) { E::QueryExaminationDetailWithExamId(55, 4, s, f); },
            "GET", {{"id", "55"}, {"orgId", "9"}, {"type", "1"}, {"userId", "42"}}},
        {"questions of a result", "exam/findQuestionsByActivityId",
            [](auto s, auto f) { E::GetExamPaperQuestionInfosWithExamResultId(88, 301, s, f); }, "GET",
            {{"activityId", "301"}, {"examResultId", "88"}}},
        {"latest questions", "exam/findLatestQuestionsByActivityId",
            [](auto s, auto f) { E::GetExamPaperQuestionInfosWithActicityId(301, s, f); }, "GET",
            {{"activityId", "301"}}},
        {"submit with questions", "exam/submitExamWithQuestions",
            [answers](auto s, auto f) { E::PostSubmitExamWithOperType(2, Value::fromJson(answers), 77, s, f); },
            "POST", {{"examResultId", "77"}, {"operType", "2"}}, "examResultId=77&operType=2",
            Json{{"examQuestionParams", answers}}},
        {"submit with questions, awkward result id", "exam/submitExamWithQuestions",
            [answers](auto s, auto f) { E::PostSubmitExamWithOperType(1, Value::fromJson(answers), kExamRequestAwkward, s, f); },
            "POST", {{"examResultId", kExamRequestAwkward}, {"operType", "1"}}, std::nullopt,
            Json{{"examQuestionParams", answers}}},

        // One answer in the address. Type 6: the option results continue probResult, no ids.
        {"save, type 6", "exam/saveExamProcess",
            [](auto s, auto f) {
                // With type 6 the missing result counts as empty text, and "a b" and "c" are
                // joined to it: "a bc", sent as a%20bc. The option ids 1 and 2 are dropped, and
                // suitId follows the finished result.
                E::SaveExamProgressWithExamResultId(
                    40, 95, 3, 7, Value(), listExamRequest({1, 2}), listExamRequest({"a b", "c"}), 6, s, f);
            },
            "GET", {{"examResultId", "40"}, {"usedTime", "95"}, {"probId", "7"}, {"probResult", "a bc"}, {"suitId", "3"}},
            "examResultId=40&usedTime=95&probId=7&probResult=a%20bc&suitId=3"},
        {"save, type 1 without result or suit", "exam/saveExamProcess",
            [](auto s, auto f) {
                // A missing result and a missing suit differ: probResult is still sent, empty,
                // while suitId is left out altogether.
                E::SaveExamProgressWithExamResultId(40, 95, Value(), 7, Value(), listExamRequest({11, 12}), Value(), 1, s, f);
            },
            "GET",
            {{"examResultId", "40"}, {"usedTime", "95"}, {"probId", "7"}, {"probResult", ""}, {"optionIds", "11"},
                {"optionIds", "12"}},
            "examResultId=40&usedTime=95&probId=7&probResult=&optionIds=11&optionIds=12"},
        {"submit, type 2", "exam/submitExam",
            [](auto s, auto f) {
                // Outside type 6 the results stay apart from probResult, each as its own
                // optionResults. The suit may be text as well as a number.
                E::SubmitExamProgressWithExamResultId(
                    41, 120, "s1", 8, "A", listExamRequest({21, 22}), listExamRequest({"x", "y"}), 2, s, f);
            },
            "GET",
            {{"examResultId", "41"}, {"usedTime", "120"}, {"probId", "8"}, {"probResult", "A"}, {"suitId", "s1"},
                {"optionIds", "21"}, {"optionIds", "22"}, {"optionResults", "x"}, {"optionResults", "y"}}},
        // An answer holding "&", "=", "+" and CJK stays one value and adds or overrides nothing.
        {"answer with reserved characters", "exam/submitExam",
            [](auto s, auto f) {
                // Unencoded, this answer would end at "1" and add a second examResultId of 2, and
                // its "+" could be read as a space.
                E::SubmitExamProgressWithExamResultId(
                    41, 120, Value(), 8, "1&examResultId=2=+答", listExamRequest({"9&suitId=1"}), listExamRequest({"y=1&z"}), 3, s, f);
            },
            "GET",
            {{"examResultId", "41"}, {"usedTime", "120"}, {"probId", "8"}, {"probResult", "1&examResultId=2=+答"},
                {"optionIds", "9&suitId=1"}, {"optionResults", "y=1&z"}}},
        {"type 6 results with reserved characters", "exam/saveExamProcess",
            [](auto s, auto f) {
                // The joined result is "p&" + "&suitId=9" + "=答". Each piece has to be encoded
                // before it is appended, or the 9 would arrive as a suit beside the real 3.
                E::SaveExamProgressWithExamResultId(
                    40, 95, 3, 7, "p&", Value(), listExamRequest({"&suitId=9", "=答"}), 6, s, f);
            },
            "GET",
            {{"examResultId", "40"}, {"usedTime", "95"}, {"probId", "7"}, {"probResult", "p&&suitId=9=答"},
                {"suitId", "3"}}},
        {"every address value awkward", "exam/saveExamProcess",
            [](auto s, auto f) {
                // Puts the awkward text in every value position, ids and time included, since
                // those accept text too. Type 1 keeps the two lists as separate parameters.
                E::SaveExamProgressWithExamResultId(
                    kExamRequestAwkward, kExamRequestAwkward, kExamRequestAwkward, kExamRequestAwkward, kExamRequestAwkward, listExamRequest({kExamRequestAwkward}), listExamRequest({kExamRequestAwkward}), 1, s, f);
            },
            "GET",
            {{"examResultId", kExamRequestAwkward}, {"usedTime", kExamRequestAwkward}, {"probId", kExamRequestAwkward}, {"probResult", kExamRequestAwkward},
                {"suitId", kExamRequestAwkward}, {"optionIds", kExamRequestAwkward}, {"optionResults", kExamRequestAwkward}}},
    };
    for (const auto& c : cases) {
        const auto request = sent(c.path, c.send);
        EXPECT_EQ(request.method, c.method) << c.name;
        // Decoding first means the row states the caller's values, whichever characters were
        // escaped.
        EXPECT_EQ(decodedPairs(request.query), c.query) << c.name;
        if (c.rawQuery) {
            EXPECT_EQ(request.query, *c.rawQuery) << c.name;
        }
        if (c.body) {
            EXPECT_EQ(request.json(), *c.body) << c.name;
        }
    }
}

TEST_F(ExamRequestTest, TheAnswerReachesSuccessUnchangedAndARefusalReachesFailure)
{
    signIn();
    const Json answer = {{"flag", true}, {"result", {{"examResultId", 40}, {"questions", Json::array({1, 2})}}}};
    // The last argument is the reply the service gives to this request.
    sent("exam/startNewExam", [](auto s, auto f) { E::QueryExaminationDetailWithExamId(55, 1, s, f); }, answer);

    // The refusal is in the body: flag is false in an otherwise readable JSON answer. "*" matches
    // whichever method the operation uses.
    service.on("*", "exam/submitExam", testsupport::Reply::json({{"flag", false}, {"msg", "考试已结束"}}));
    Outcome outcome;
    E::SubmitExamProgressWithExamResultId(
        40, 95, Value(), 7, "A", Value(), Value(), 1, outcome.success(), outcome.failure());
    // The counts mean something only after the request has finished. Both are checked, so a
    // refusal reported to failure and also to success would not pass.
    finish(outcome);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
    // A refusal by the service is not a transport error, so the code stays 0.
    EXPECT_EQ(outcome.error.code, 0);
}

TEST_F(ExamRequestTest, AnswersWithoutAnExamResultSendNothing)
{
    signIn();
    expectSendsNothing([](auto s, auto f) { E::PostSubmitExamWithOperType(2, listExamRequest({}), Value(), s, f); });
    expectSendsNothing([](auto s, auto f) {
        // All other arguments are filled in, which leaves the missing result id as the only reason
        // to send nothing.
        E::SaveExamProgressWithExamResultId(Value(), 95, 3, 7, "A", Value(), Value(), 1, s, f);
    });
    expectSendsNothing([](auto s, auto f) {
        // An explicit null counts as missing, just as an absent value does.
        E::SubmitExamProgressWithExamResultId(Value::null(), 95, 3, 7, "A", Value(), Value(), 1, s, f);
    });
}

// Tests the address building alone, without a session or a request.
TEST_F(ExamRequestTest, CheckOnPathStringAppendsToTheGivenAddress)
{
    // Type 6 adds its results straight to the end of the address, giving "r" + "a" + "b%20c", so
    // the address passed in has to end with the probResult value. The id 1 is dropped.
    EXPECT_EQ(E::checkOnPathString("x?probResult=r", 6, listExamRequest({1}), listExamRequest({"a", "b c"}), 3),
        "x?probResult=rab%20c&suitId=3");
    // Other types start each item with "&" and its name. The "&" inside "2&3" becomes %26, and
    // without a suit no suitId is added.
    EXPECT_EQ(E::checkOnPathString("x?probResult=r", 4, listExamRequest({1, "2&3"}), listExamRequest({"a"}), Value()),
        "x?probResult=r&optionIds=1&optionIds=2%263&optionResults=a");
}

} // namespace
} // namespace apitest

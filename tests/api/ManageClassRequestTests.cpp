// The training-class requests: paths, parameters and bodies, the two organisation keys of the
// class lists, the progress record's numeric state against the exam result's text state, the
// lower-case user key of the survey result, ids placed into an address as one value each, and
// answers and failures handed to the caller unchanged.
#include "tests/api/RequestTest.h"

#include "api/LumoSharedRequestForManageClass.h"

#include <map>
#include <string>

namespace apitest {
namespace {

using foundation::Json;
using foundation::Value;
using Query = std::map<std::string, std::string>;
using M = LumoSharedRequestForManageClass;

// A value that an address would split if it were not encoded as one component.
const std::string kManageClassRequestAwkwardId = "a b/c?d&e=f 班级";

class ManageClassRequestTest : public RequestTest {
protected:
    // The service answers with a failure envelope: failure is called once, success never.
    void expectFailureReachesCaller(const std::string& path, const Send& send)
    {
        service.on("*", path, testsupport::Reply::json({{"flag", false}, {"msg", "班级已满"}}));
        Outcome outcome;
        send(outcome.success(), outcome.failure());
        finish(outcome);
        EXPECT_EQ(outcome.failures, 1) << path;
        EXPECT_EQ(outcome.successes, 0) << path;
    }
};

TEST_F(ManageClassRequestTest, ClassListsAndSingleClassOperationsSendTheirParameters)
{
    signIn();
    expectRows({
        // The search: orgId and a page size.
        {"classes/searchAllTrainingClasses",
            [](auto s, auto f) { M::SearchManagerClassesWithSearchText("新员工 培训", 2, s, f); }, "GET",
            {{"orgId", "9"}, {"searchText", "新员工 培训"}, {"page", "2"}, {"pageSize", "10"}}},
        // All classes: companyId, and exactly these three keys.
        {"classes/searchTrainingClasses", [](auto s, auto f) { M::GetAllManagerClassesListWithPageNumber(1, s, f); },
            "GET", {{"companyId", "9"}, {"userId", "42"}, {"page", "1"}}},
        // The user's classes: no organisation key at all.
        {"classes/searchJoinedTrainingClasses",
            [](auto s, auto f) { M::GetMyManagerClassesListWithPageNumber(3, s, f); }, "GET",
            {{"userId", "42"}, {"page", "3"}}},
        {"classes/countOfJoinedTrainingClasses", [](auto s, auto f) { M::GetMyManagerClassesCountWithSuccess(s, f); },
            "GET", {{"userId", "42"}}},
        {"classes/joinTrainingClasses", [](auto s, auto f) { M::JoinManagerClassWithClassId(17, s, f); }, "GET",
            {{"userId", "42"}, {"classId", "17"}}},
        {"classes/queryTrainingClassInfo",
            [](auto s, auto f) { M::GetManagerClassDetailInfoWithClassId("c-17", s, f); }, "GET",
            {{"userId", "42"}, {"classId", "c-17"}}},
        {"classes/queryTrainingClasseDesc", [](auto s, auto f) { M::GetManagerClassDescInfoWithClassId(17, s, f); },
            "GET", {{"userId", "42"}, {"classId", "17"}}},
        // The member list has no user id; its page is handed on as given (here the text "01").
        {"classes/getStudents", [](auto s, auto f) { M::GetManagerClasseMemberListWithClassId(17, "01", s, f); },
            "GET", {{"classId", "17"}, {"page", "01"}}},
        {"classes/signInTrainingClass", [](auto s, auto f) { M::ManagerClassSignWithCourseId(301, s, f); }, "GET",
            {{"userId", "42"}, {"signDefineId", "301"}}},
        {"classes/querySignedHistory",
            [](auto s, auto f) { M::GetManagerClassSignHistoryListWithClassId(17, 2, s, f); }, "GET",
            {{"userId", "42"}, {"classId", "17"}, {"page", "2"}}},
        {"classes/queryNoticeCount", [](auto s, auto f) { M::GetManagerClassNoticeCountWithClassId(17, s, f); },
            "GET", {{"userId", "42"}, {"classId", "17"}}},
        // An absent page is left out.
        {"classes/queryNotices", [](auto s, auto f) { M::GetManagerClassNoticeListWithClassId(17, {}, s, f); },
            "GET", {{"userId", "42"}, {"classId", "17"}}},
        {"content/queryMainContent", [](auto s, auto f) { M::GetCourseInfoByCourseId("crs-5", s, f); }, "GET",
            {{"contentId", "crs-5"}}},
        {"classes/statistics/sign/list",
            [](auto s, auto f) { M::GetManageClassSignStatisticsInfoWithClassId(17, s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"classId", "17"}}},
        {"classes/statistics/stage/list",
            [](auto s, auto f) { M::GetManageClassStudyStatisticsInfoWithClassId(17, s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"classId", "17"}}},
    });
    expectFailureReachesCaller(
        "classes/joinTrainingClasses", [](auto s, auto f) { M::JoinManagerClassWithClassId(17, s, f); });
}

TEST_F(ManageClassRequestTest, SignedOutTheSessionSourcesAreLeftOut)
{
    expectRows({
        {"classes/searchTrainingClasses", [](auto s, auto f) { M::GetAllManagerClassesListWithPageNumber(1, s, f); },
            "GET", {{"page", "1"}}},
        {"exam/history/surveyById",
            [](auto s, auto f) { M::GetManageClassSurveyOrVoteResultInfoWithResourceId(6, s, f); }, "GET",
            {{"page", "1"}, {"examId", "6"}}},
    });
}

TEST_F(ManageClassRequestTest, ProgressAndResultsSendTheirStateCodes)
{
    signIn();
    expectRows({
        // The progress record: state a number, 1 open and 2 finished; the resource as instId.
        {"classes/writeUserCourseHistory",
            [](auto s, auto f) { M::SaveManageClassCourseHistoryWithCourseItemId(11, 88, false, "50", s, f); },
            "GET",
            {{"userId", "42"}, {"courseItemId", "11"}, {"instId", "88"}, {"state", "1"}, {"result", "50"}}},
        {"classes/writeUserCourseHistory",
            [](auto s, auto f) { M::SaveManageClassCourseHistoryWithCourseItemId("i-11", "r-88", true, {}, s, f); },
            "GET", {{"userId", "42"}, {"courseItemId", "i-11"}, {"instId", "r-88"}, {"state", "2"}}},
        // The exam result: type "1" and state "1" or "2", as texts.
        {"exam/findExamResultVos",
            [](auto s, auto f) { M::GetManageClassExamResultInfoWithExamId(70, false, s, f); }, "GET",
            {{"userId", "42"}, {"id", "70"}, {"type", "1"}, {"state", "1"}}},
        {"exam/findExamResultVos",
            [](auto s, auto f) { M::GetManageClassExamResultInfoWithExamId("e-70", true, s, f); }, "GET",
            {{"userId", "42"}, {"id", "e-70"}, {"type", "1"}, {"state", "2"}}},
        // The survey result's user key is all lower case, and its page is always 1.
        {"exam/history/surveyById",
            [](auto s, auto f) { M::GetManageClassSurveyOrVoteResultInfoWithResourceId(6, s, f); }, "GET",
            {{"userid", "42"}, {"page", "1"}, {"examId", "6"}}},
    });
    expectFailureReachesCaller("exam/findExamResultVos",
        [](auto s, auto f) { M::GetManageClassExamResultInfoWithExamId(70, true, s, f); });
}

TEST_F(ManageClassRequestTest, ExamOrExerciseResultSendsNothing)
{
    // Its type and state codes are unknown: it fails at once rather than guess them.
    signIn();
    expectSendsNothing([](auto s, auto f) { M::GetManageClassExamOrExerciseResultInfoWithResourceId(70, s, f); });
}

TEST_F(ManageClassRequestTest, QuestionsAndAnswersSendTheirIdsInTheAddressOrBody)
{
    signIn();
    expectRows({
        {"courseitem/classrecendminds",
            [](auto s, auto f) { M::GetManageClassInterlocutionListWithClassId(17, 2, s, f); }, "GET",
            {{"userId", "42"}, {"classId", "17"}, {"page", "2"}}},
        // The first argument is the question's subject id.
        {"courseitem/getCommentsOfSubject",
            [](auto s, auto f) { M::GetManageClassInterlocutionDetailWithClassId(501, 1, s, f); }, "GET",
            {{"subjectId", "501"}, {"page", "1"}, {"pageSize", "10"}}},
        // Asking: the class id only in the address, the pictures as a JSON list.
        {"courseitem/createclassquestion",
            [](auto s, auto f) {
                M::postManageClassInterlocutionQuestionWithClassId(
                    17, "作业", "第二题怎么做?", Value::Array {"p/1.png", "p/2.png"}, s, f);
            },
            "POST", {{"classId", "17"}},
            {{"title", "作业"}, {"content", "第二题怎么做?"}, {"imgURLs", {"p/1.png", "p/2.png"}}}},
        // No pictures: the list is still sent, empty.
        {"courseitem/createclassquestion",
            [](auto s, auto f) { M::postManageClassInterlocutionQuestionWithClassId(kManageClassRequestAwkwardId, "t", "", {}, s, f); },
            "POST", {{"classId", kManageClassRequestAwkwardId}}, {{"title", "t"}, {"content", ""}, {"imgURLs", Json::array()}}},
        // Answering: subject then target comment in the address, only the comment in the body.
        {"courseitem/postCommentToSubject",
            [](auto s, auto f) { M::postManageClassCommentToSubjectWithSubjectId(3, 8, "同意", s, f); }, "POST",
            {{"subjectId", "3"}, {"targetCommendId", "8"}}, {{"comment", "同意"}}},
        {"courseitem/postCommentToSubject",
            [](auto s, auto f) { M::postManageClassCommentToSubjectWithSubjectId(kManageClassRequestAwkwardId, "x&y=1", "", s, f); },
            "POST", {{"subjectId", kManageClassRequestAwkwardId}, {"targetCommendId", "x&y=1"}}, {{"comment", ""}}},
        // Praise: the ids in the body, kinds kept.
        {"courseitem/postAwesomeToTarget",
            [](auto s, auto f) { M::postManageClassAwesomeToTargetWithSubjectId(3, "8", s, f); }, "POST", {},
            {{"subjectId", 3}, {"targetCommendId", "8"}, {"userId", 42}, {"orgId", 9}}},
    });
    expectFailureReachesCaller("courseitem/postCommentToSubject",
        [](auto s, auto f) { M::postManageClassCommentToSubjectWithSubjectId(3, 8, "x", s, f); });
}

TEST_F(ManageClassRequestTest, AnswersInTheAddressOrderSubjectBeforeTarget)
{
    signIn();
    const auto request = sent("courseitem/postCommentToSubject",
        [](auto s, auto f) { M::postManageClassCommentToSubjectWithSubjectId(3, 8, "c", s, f); });
    const QueryPairs expected = {{"subjectId", "3"}, {"targetCommendId", "8"}};
    EXPECT_EQ(decodedPairs(request.query), expected);
}

TEST_F(ManageClassRequestTest, AddressIdsMissingSendNothing)
{
    signIn();
    expectSendsNothing(
        [](auto s, auto f) { M::postManageClassInterlocutionQuestionWithClassId({}, "t", "c", {}, s, f); });
    expectSendsNothing([](auto s, auto f) { M::postManageClassCommentToSubjectWithSubjectId({}, 8, "c", s, f); });
    expectSendsNothing(
        [](auto s, auto f) { M::postManageClassCommentToSubjectWithSubjectId(3, Value::null(), "c", s, f); });
}

} // namespace
} // namespace apitest

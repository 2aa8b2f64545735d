/*
 * Turns each training-class operation into one request: it gathers the arguments into Params,
 * picks a path and hands both, with the two callbacks, to the network core, whose Transfer goes
 * back to the caller. The user and organisation come from the inherited helpers on each call, so
 * callers pass only what the operation is about. Most requests, joining, signing in and saving
 * progress among them, go out through getDataWithPath; the posts of the question and answer
 * section use postDataWithPath. The two posts with ids in the address check those ids first and
 * call failure instead of sending.
 */
#include "api/LumoSharedRequestForManageClass.h"

using foundation::Text;
using foundation::Value;

// Ids that go into an address are placed there through fillPath, each as one percent-encoded
// component, so a text id holding "/", "?", "&" or a space stays one value; nothing is appended
// raw to an address.

LumoSharedRequestForManageClass::Params LumoSharedRequestForManageClass::userAndClass(const Value& classId)
{
    // Returned by value, so a caller can go on adding to its own copy, as the sign-in history and
    // the notice list do with the page. classId is not checked here: the methods built on this
    // hand it on as it came.
    Params params;
    params.add("userId", sessionUserId()).add("classId", classId);
    return params;
}

// Class lists. The search sends orgId and a page size; the list of all classes companyId and no
// page size; the user's own classes neither.

LumoSharedRequestForManageClass::Transfer LumoSharedRequestForManageClass::SearchManagerClassesWithSearchText(
    const Text& searchText, long long pageNumber, Success success, Failure failure)
{
    Params params;
    // The search text is handed on without a test for emptiness, so an empty search has no special
    // case here. No user id is added, unlike the two lists below.
    params.add("orgId", organisationId())
        .add("searchText", searchText)
        .add("page", pageNumber)
        .add("pageSize", kPageSize);
    // The callbacks are moved into the call, so neither success nor failure may be used after this
    // statement; anything that needs them has to come before it.
    return networkManager().getDataWithPath(
        "classes/searchAllTrainingClasses", params, std::move(success), std::move(failure));
}

LumoSharedRequestForManageClass::Transfer LumoSharedRequestForManageClass::GetAllManagerClassesListWithPageNumber(
    long long pageNumber, Success success, Failure failure)
{
    Params params;
    // The same organisationId() that the search sends as orgId goes out here as companyId. The key
    // belongs to the path, so merging the two builders would change what one of them sends.
    params.add("companyId", organisationId()).add("userId", sessionUserId()).add("page", pageNumber);
    return networkManager().getDataWithPath(
        "classes/searchTrainingClasses", params, std::move(success), std::move(failure));
}

LumoSharedRequestForManageClass::Transfer LumoSharedRequestForManageClass::GetMyManagerClassesListWithPageNumber(
    long long pageNumber, Success success, Failure failure)
{
    Params params;
    // The user id alone narrows this list, and pageNumber is the caller's only say in which part
    // of it is asked for.
    params.add("userId", sessionUserId()).add("page", pageNumber);
    return networkManager().getDataWithPath(
        "classes/searchJoinedTrainingClasses", params, std::move(success), std::move(failure));
}

LumoSharedRequestForManageClass::Transfer LumoSharedRequestForManageClass::GetMyManagerClassesCountWithSuccess(
    Success success, Failure failure)
{
    Params params;
    // Asks for the count and not the entries, so it takes no page; otherwise the parameters match
    // those of the list above.
    params.add("userId", sessionUserId());
    return networkManager().getDataWithPath(
        "classes/countOfJoinedTrainingClasses", params, std::move(success), std::move(failure));
}

// One class.

LumoSharedRequestForManageClass::Transfer LumoSharedRequestForManageClass::JoinManagerClassWithClassId(
    const Value& classId, Success success, Failure failure)
{
    // Joining sends the same two parameters as the detail and description queries below. Only the
    // path makes it a different operation, so a mix-up of paths would not show in the parameters.
    return networkManager().getDataWithPath(
        "classes/joinTrainingClasses", userAndClass(classId), std::move(success), std::move(failure));
}

LumoSharedRequestForManageClass::Transfer LumoSharedRequestForManageClass::GetManagerClassDetailInfoWithClassId(
    const Value& classId, Success success, Failure failure)
{
    return networkManager().getDataWithPath(
        "classes/queryTrainingClassInfo", userAndClass(classId), std::move(success), std::move(failure));
}

LumoSharedRequestForManageClass::Transfer LumoSharedRequestForManageClass::GetManagerClassDescInfoWithClassId(
    const Value& classId, Success success, Failure failure)
{
    return networkManager().getDataWithPath(
        "classes/queryTrainingClasseDesc", userAndClass(classId), std::move(success), std::move(failure));
}

LumoSharedRequestForManageClass::Transfer LumoSharedRequestForManageClass::GetManagerClasseMemberListWithClassId(
    const Value& classId, const Value& page, Success success, Failure failure)
{
    Params params;
    // No session user goes along: the request depends on the class and the page alone. The page is
    // a Value handed on unchanged, whereas the class lists take a number.
    params.add("classId", classId).add("page", page);
    return networkManager().getDataWithPath("classes/getStudents", params, std::move(success), std::move(failure));
}

// Sign-in and notices.

LumoSharedRequestForManageClass::Transfer LumoSharedRequestForManageClass::ManagerClassSignWithCourseId(
    const Value& courseId, Success success, Failure failure)
{
    Params params;
    // The course id goes out under signDefineId. The class is not sent, so this id has to identify
    // the sign-in by itself.
    params.add("userId", sessionUserId()).add("signDefineId", courseId);
    return networkManager().getDataWithPath(
        "classes/signInTrainingClass", params, std::move(success), std::move(failure));
}

LumoSharedRequestForManageClass::Transfer LumoSharedRequestForManageClass::GetManagerClassSignHistoryListWithClassId(
    const Value& classId, const Value& page, Success success, Failure failure)
{
    auto params = userAndClass(classId);
    params.add("page", page);
    return networkManager().getDataWithPath(
        "classes/querySignedHistory", params, std::move(success), std::move(failure));
}

LumoSharedRequestForManageClass::Transfer LumoSharedRequestForManageClass::GetManagerClassNoticeCountWithClassId(
    const Value& classId, Success success, Failure failure)
{
    return networkManager().getDataWithPath(
        "classes/queryNoticeCount", userAndClass(classId), std::move(success), std::move(failure));
}

LumoSharedRequestForManageClass::Transfer LumoSharedRequestForManageClass::GetManagerClassNoticeListWithClassId(
    const Value& classId, const Value& page, Success success, Failure failure)
{
    auto params = userAndClass(classId);
    // The page is all that sets these parameters apart from those of the notice count above.
    params.add("page", page);
    return networkManager().getDataWithPath("classes/queryNotices", params, std::move(success), std::move(failure));
}

// Course content and progress.

LumoSharedRequestForManageClass::Transfer LumoSharedRequestForManageClass::GetCourseInfoByCourseId(
    const Value& courseId, Success success, Failure failure)
{
    Params params;
    // The course id travels as contentId, and neither the user nor the class goes with it.
    params.add("contentId", courseId);
    return networkManager().getDataWithPath(
        "content/queryMainContent", params, std::move(success), std::move(failure));
}

LumoSharedRequestForManageClass::Transfer LumoSharedRequestForManageClass::SaveManageClassCourseHistoryWithCourseItemId(
    const Value& courseItemId, const Value& resourceId, bool isFinished, const Value& result, Success success,
    Failure failure)
{
    Params params;
    // With isFinished true the state is 2, with false it is 1. Both branches are long long
    // constants, so add receives a number. resourceId becomes instId, and result is passed on
    // untouched, whatever the state.
    params.add("userId", sessionUserId())
        .add("courseItemId", courseItemId)
        .add("instId", resourceId)
        .add("state", isFinished ? kCourseItemFinished : kCourseItemOpen)
        .add("result", result);
    return networkManager().getDataWithPath(
        "classes/writeUserCourseHistory", params, std::move(success), std::move(failure));
}

// Class questions and answers.

LumoSharedRequestForManageClass::Transfer LumoSharedRequestForManageClass::GetManageClassInterlocutionListWithClassId(
    const Value& classId, long long page, Success success, Failure failure)
{
    auto params = userAndClass(classId);
    params.add("page", page);
    return networkManager().getDataWithPath(
        "courseitem/classrecendminds", params, std::move(success), std::move(failure));
}

LumoSharedRequestForManageClass::Transfer
LumoSharedRequestForManageClass::GetManageClassInterlocutionDetailWithClassId(
    const Value& classId, long long pageNumber, Success success, Failure failure)
{
    Params params;
    // Pass the id of a question, not of a class: the value goes out as subjectId. Unlike the list
    // above, this request carries a page size and no user id.
    params.add("subjectId", classId).add("page", pageNumber).add("pageSize", kPageSize);
    return networkManager().getDataWithPath(
        "courseitem/getCommentsOfSubject", params, std::move(success), std::move(failure));
}

LumoSharedRequestForManageClass::Transfer
LumoSharedRequestForManageClass::postManageClassInterlocutionQuestionWithClassId(const Value& classId,
    const Text& title, const Text& content, const Value& imgURLs, Success success, Failure failure)
{
    // The class id travels only in the address: without it the question has nowhere to go. The
    // fixed path is part of the template, only the id is encoded.
    if (classId.isEmptyValue())
        return failWithMissingArgument(std::move(failure));
    // A class id of "a/b c" gives an address ending in classId=a%2Fb%20c, which is still one
    // value. failure has not been moved when this line is reached, because the branch above that
    // moves it also returns.
    const auto path = fillPath("courseitem/createclassquestion?classId=%@", {classId.stringValue()});
    Params params;
    // An empty imgURLs is replaced by an empty array, so what goes into the body is a list even
    // when there are no pictures. The class id is not repeated here.
    params.add("title", title)
        .add("content", content)
        .add("imgURLs", imgURLs.isEmptyValue() ? Value(Value::Array {}) : imgURLs);
    return networkManager().postDataWithPath(path, params, std::move(success), std::move(failure));
}

LumoSharedRequestForManageClass::Transfer
LumoSharedRequestForManageClass::postManageClassCommentToSubjectWithSubjectId(const Value& subjectId,
    const Value& targetCommendId, const Text& comment, Success success, Failure failure)
{
    // Both ids travel only in the address, each encoded as one component; an address is never
    // sent with a hole in it.
    if (subjectId.isEmptyValue() || targetCommendId.isEmptyValue())
        return failWithMissingArgument(std::move(failure));
    // The order of the values must follow the template: subject first, target second. Swapped, the
    // address would still be well formed but would name other entries.
    const auto path = fillPath("courseitem/postCommentToSubject?subjectId=%@&targetCommendId=%@",
        {subjectId.stringValue(), targetCommendId.stringValue()});
    Params params;
    params.add("comment", comment);
    return networkManager().postDataWithPath(path, params, std::move(success), std::move(failure));
}

LumoSharedRequestForManageClass::Transfer
LumoSharedRequestForManageClass::postManageClassAwesomeToTargetWithSubjectId(
    const Value& subjectId, const Value& targetCommendId, Success success, Failure failure)
{
    Params params;
    // Both ids are body fields here, so no hole can appear in the address and nothing is checked
    // beforehand. The user and the organisation are sent too, which the two posts above leave out.
    params.add("subjectId", subjectId)
        .add("targetCommendId", targetCommendId)
        .add("userId", sessionUserId())
        .add("orgId", organisationId());
    return networkManager().postDataWithPath(
        "courseitem/postAwesomeToTarget", params, std::move(success), std::move(failure));
}

// Results and statistics.

LumoSharedRequestForManageClass::Transfer
LumoSharedRequestForManageClass::GetManageClassSurveyOrVoteResultInfoWithResourceId(
    const Value& resourceId, Success success, Failure failure)
{
    // The service reads the user id of this operation under "userid", all in lower case.
    Params params;
    // The page is fixed at 1, so a caller cannot ask for a later one through this method.
    params.add("userid", sessionUserId()).add("page", 1).add("examId", resourceId);
    return networkManager().getDataWithPath(
        "exam/history/surveyById", params, std::move(success), std::move(failure));
}

// Keeps the signature of its neighbours, but success is never called. Callers must not wait for a
// result from it.
LumoSharedRequestForManageClass::Transfer
LumoSharedRequestForManageClass::GetManageClassExamOrExerciseResultInfoWithResourceId(
    const Value& /*resourceId*/, Success /*success*/, Failure failure)
{
    // The type and state codes the service expects for an exercise are not known; a guessed
    // code could read another result, so nothing is sent.
    return failWithMissingArgument(std::move(failure));
}

LumoSharedRequestForManageClass::Transfer LumoSharedRequestForManageClass::GetManageClassExamResultInfoWithExamId(
    const Value& examId, bool isFinished, Success success, Failure failure)
{
    // type and state are texts here, unlike the progress record's numeric state.
    Params params;
    // The digits agree with the kCourseItem constants, finished giving "2" and open "1", but
    // putting those constants here would send a number in place of a text.
    params.add("userId", sessionUserId()).add("id", examId).add("type", "1").add("state", isFinished ? "2" : "1");
    return networkManager().getDataWithPath(
        "exam/findExamResultVos", params, std::move(success), std::move(failure));
}

LumoSharedRequestForManageClass::Transfer LumoSharedRequestForManageClass::GetManageClassSignStatisticsInfoWithClassId(
    const Value& classId, Success success, Failure failure)
{
    Params params;
    // Spelled out rather than taken from userAndClass because the organisation is needed as well.
    // The study statistics below send the same three parameters, so only the path separates the
    // two.
    params.add("userId", sessionUserId()).add("orgId", organisationId()).add("classId", classId);
    return networkManager().getDataWithPath(
        "classes/statistics/sign/list", params, std::move(success), std::move(failure));
}

LumoSharedRequestForManageClass::Transfer
LumoSharedRequestForManageClass::GetManageClassStudyStatisticsInfoWithClassId(
    const Value& classId, Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId()).add("orgId", organisationId()).add("classId", classId);
    return networkManager().getDataWithPath(
        "classes/statistics/stage/list", params, std::move(success), std::move(failure));
}

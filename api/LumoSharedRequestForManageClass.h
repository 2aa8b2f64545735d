#pragma once

// The requests of the training classes: search and lists of classes, joining, detail and
// description, members, sign-in and its history, notices, a course's main content, the progress
// record of a class's course items, the class questions and answers, survey, vote and exam
// results, and the sign-in and study statistics.
//
// Like every request class it holds no state and never reads an answer. Ids placed into an
// address go in through fillPath, each as one encoded component; such an operation sends nothing
// and fails at once when one of those ids is missing.
#include "api/LumoSharedRequest.h"

#include "platform/foundation/values/Text.h"

class LumoSharedRequestForManageClass : public LumoSharedRequest {
public:
    // The progress record's state: a number, 1 while the item is open, 2 once it is finished.
    static constexpr long long kCourseItemOpen = 1;
    static constexpr long long kCourseItemFinished = 2;

    // Class lists.
    static Transfer SearchManagerClassesWithSearchText(
        const foundation::Text& searchText, long long pageNumber, Success success, Failure failure);
    static Transfer GetAllManagerClassesListWithPageNumber(long long pageNumber, Success success, Failure failure);
    static Transfer GetMyManagerClassesListWithPageNumber(long long pageNumber, Success success, Failure failure);
    static Transfer GetMyManagerClassesCountWithSuccess(Success success, Failure failure);

    // One class.
    static Transfer JoinManagerClassWithClassId(const foundation::Value& classId, Success success, Failure failure);
    static Transfer GetManagerClassDetailInfoWithClassId(
        const foundation::Value& classId, Success success, Failure failure);
    static Transfer GetManagerClassDescInfoWithClassId(
        const foundation::Value& classId, Success success, Failure failure);
    static Transfer GetManagerClasseMemberListWithClassId(
        const foundation::Value& classId, const foundation::Value& page, Success success, Failure failure);

    // Sign-in and notices.
    static Transfer ManagerClassSignWithCourseId(const foundation::Value& courseId, Success success, Failure failure);
    static Transfer GetManagerClassSignHistoryListWithClassId(
        const foundation::Value& classId, const foundation::Value& page, Success success, Failure failure);
    static Transfer GetManagerClassNoticeCountWithClassId(
        const foundation::Value& classId, Success success, Failure failure);
    static Transfer GetManagerClassNoticeListWithClassId(
        const foundation::Value& classId, const foundation::Value& page, Success success, Failure failure);

    // Course content and the learner's progress through a class's course items.
    static Transfer GetCourseInfoByCourseId(const foundation::Value& courseId, Success success, Failure failure);
    // Sends state 2 (a number) when isFinished, else 1; the resource id travels as instId.
    static Transfer SaveManageClassCourseHistoryWithCourseItemId(const foundation::Value& courseItemId,
        const foundation::Value& resourceId, bool isFinished, const foundation::Value& result, Success success,
        Failure failure);

    // Class questions and answers.
    static Transfer GetManageClassInterlocutionListWithClassId(
        const foundation::Value& classId, long long page, Success success, Failure failure);
    // The first argument is the id of the question shown; it is sent as subjectId.
    static Transfer GetManageClassInterlocutionDetailWithClassId(
        const foundation::Value& classId, long long pageNumber, Success success, Failure failure);
    // POST JSON with the class id in the address; the picture list is sent even when empty.
    static Transfer postManageClassInterlocutionQuestionWithClassId(const foundation::Value& classId,
        const foundation::Text& title, const foundation::Text& content, const foundation::Value& imgURLs,
        Success success, Failure failure);
    // POST JSON with both ids in the address and only the comment in the body.
    static Transfer postManageClassCommentToSubjectWithSubjectId(const foundation::Value& subjectId,
        const foundation::Value& targetCommendId, const foundation::Text& comment, Success success,
        Failure failure);
    // POST JSON with the ids in the body.
    static Transfer postManageClassAwesomeToTargetWithSubjectId(const foundation::Value& subjectId,
        const foundation::Value& targetCommendId, Success success, Failure failure);

    // Results and statistics.
    // Sends the user id under the lower-case key "userid" and page 1.
    static Transfer GetManageClassSurveyOrVoteResultInfoWithResourceId(
        const foundation::Value& resourceId, Success success, Failure failure);
    // The service's type and state codes for an exercise are not known, so this sends nothing
    // and calls failure at once rather than guess them.
    static Transfer GetManageClassExamOrExerciseResultInfoWithResourceId(
        const foundation::Value& resourceId, Success success, Failure failure);
    // Sends type "1" and state "2" when isFinished, else "1", both as texts.
    static Transfer GetManageClassExamResultInfoWithExamId(
        const foundation::Value& examId, bool isFinished, Success success, Failure failure);
    static Transfer GetManageClassSignStatisticsInfoWithClassId(
        const foundation::Value& classId, Success success, Failure failure);
    static Transfer GetManageClassStudyStatisticsInfoWithClassId(
        const foundation::Value& classId, Success success, Failure failure);

private:
    // userId of the session and the class id, the parameters of most single-class operations.
    static Params userAndClass(const foundation::Value& classId);
};

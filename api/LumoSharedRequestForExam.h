#pragma once

// The requests of exams: exam activities and papers, starting an exam, the questions of an
// activity, and submitting answers (all at once in a JSON body, or one answer at a time in the
// address).
//
// Like every request class it has no state and sends one request per operation. Every value it
// puts into an address, the answer of the one-answer operations included, is percent-encoded as
// a component, so no answer text can add or override a parameter of the address.
#include "api/LumoSharedRequest.h"

#include <string>

class LumoSharedRequestForExam : public LumoSharedRequest {
public:
    // The question type whose option results continue the problem result instead of being sent
    // under keys of their own.
    static constexpr unsigned long long kJoinedResultsQuestionType = 6;
    // The type QueryExaminationDetailWithExamId always sends.
    static constexpr long long kExamDetailType = 1;

    static Transfer GetExamActivityInfoWithResourceId(
        const foundation::Value& resourceId, Success success, Failure failure);
    static Transfer GetExamPaperInfoWithResourceId(
        const foundation::Value& resourceId, Success success, Failure failure);
    // Starts the exam. The caller's type is not sent: the service gets type 1.
    static Transfer QueryExaminationDetailWithExamId(
        const foundation::Value& examId, long long type, Success success, Failure failure);
    static Transfer GetExamPaperQuestionInfosWithExamResultId(
        const foundation::Value& examResultId, const foundation::Value& activityId, Success success, Failure failure);
    static Transfer GetExamPaperQuestionInfosWithActicityId(
        const foundation::Value& activityId, Success success, Failure failure);
    // POST JSON of the answers under `examQuestionParams`, the exam result id and the operation
    // type in the address. Without an exam result id nothing is sent and failure is called.
    static Transfer PostSubmitExamWithOperType(long long operType, const foundation::Value& examAnswerInfo,
        const foundation::Value& examResultId, Success success, Failure failure);

    // Save or submit one answer, every value in the address (see checkOnPathString); the option
    // ids and results are lists. Without an exam result id nothing is sent and failure is called.
    static Transfer SaveExamProgressWithExamResultId(const foundation::Value& examResultId,
        const foundation::Value& usedTime, const foundation::Value& suitId, const foundation::Value& problemId,
        const foundation::Value& problemResult, const foundation::Value& optionIds,
        const foundation::Value& optionResults, unsigned long long questionInfo, Success success, Failure failure);
    static Transfer SubmitExamProgressWithExamResultId(const foundation::Value& examResultId,
        const foundation::Value& usedTime, const foundation::Value& suitId, const foundation::Value& problemId,
        const foundation::Value& problemResult, const foundation::Value& optionIds,
        const foundation::Value& optionResults, unsigned long long questionInfo, Success success, Failure failure);

    // Appends the suit id and the options of one answer to an address that ends in its
    // `probResult` value, and returns it. For question type 6 the option results continue that
    // value (the service reads them so) and the option ids are not sent; for every other type
    // each option id and result goes under `optionIds` and `optionResults`, in list order. The
    // suit id follows under `suitId` when it is given. Each value is encoded as a component.
    static std::string checkOnPathString(std::string path, unsigned long long questionInfo,
        const foundation::Value& optionIds, const foundation::Value& optionResults, const foundation::Value& suitId);
};

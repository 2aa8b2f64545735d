/*
 * Loads exams and their questions, and sends answers back either as a batch in a POST body or one
 * at a time in the address of a GET. Both single-answer requests share one path: after the result
 * id is checked, AnswerAddress::build writes the fixed part of the query, and checkOnPathString
 * appends the suit id and the options in the form the question type needs. The finished address
 * then goes out without a parameter dictionary.
 */
#include "api/LumoSharedRequestForExam.h"

#include <string_view>

namespace {

// The address of one answer: the path with the exam result id, the used time, the problem and
// its result, then the suit id and the options. Every value goes through fillPath, so "&", "="
// or "+" in an answer stays inside its own value.
class AnswerAddress : LumoSharedRequest {
public:
    // The path must come without a query, because the template adds the "?" itself. Inheriting
    // from LumoSharedRequest gives this helper access to fillPath.
    static std::string build(std::string_view path, const foundation::Value& examResultId,
        const foundation::Value& usedTime, const foundation::Value& suitId, const foundation::Value& problemId,
        const foundation::Value& problemResult, const foundation::Value& optionIds,
        const foundation::Value& optionResults, unsigned long long questionInfo)
    {
        // probResult has to stay the last pair: for joined results, checkOnPathString appends
        // straight to the end of the address, and a pair placed after it would swallow the option
        // results.
        auto address = fillPath(std::string(path) + "?examResultId=%@&usedTime=%@&probId=%@&probResult=%@",
            {examResultId.stringValue(), usedTime.stringValue(), problemId.stringValue(),
                problemResult.stringValue()});
        return LumoSharedRequestForExam::checkOnPathString(
            std::move(address), questionInfo, optionIds, optionResults, suitId);
    }

    // A lone placeholder gives appended values the same encoding as the template: "a&b" becomes
    // "a%26b".
    static std::string encoded(const foundation::Value& value) { return fillPath("%@", {value.stringValue()}); }

    static void appendEach(std::string& address, std::string_view key, const foundation::Value& list)
    {
        // A value that isn't a list yields no pointer and so adds no pair; an empty list adds none
        // either.
        const auto* items = list.array();
        if (!items)
            return;
        // The key is repeated for each item in list order: 11 and 12 under optionIds give
        // "&optionIds=11&optionIds=12".
        for (const auto& item : *items)
            address.append("&").append(key).append("=").append(encoded(item));
    }
};

} // namespace

LumoSharedRequestForExam::Transfer LumoSharedRequestForExam::GetExamActivityInfoWithResourceId(
    const foundation::Value& resourceId, Success success, Failure failure)
{
    Params params;
    params.add("activityId", resourceId);
    return networkManager().getDataWithPath(
        "exam/findExamActivityById", params, std::move(success), std::move(failure));
}

LumoSharedRequestForExam::Transfer LumoSharedRequestForExam::GetExamPaperInfoWithResourceId(
    const foundation::Value& resourceId, Success success, Failure failure)
{
    Params params;
    params.add("paperId", resourceId);
    return networkManager().getDataWithPath("exam/findExamPaperById", params, std::move(success), std::move(failure));
}

LumoSharedRequestForExam::Transfer LumoSharedRequestForExam::QueryExaminationDetailWithExamId(
    const foundation::Value& examId, long long /*type*/, Success success, Failure failure)
{
    Params params;
    // The type sent is the constant kExamDetailType, whatever number the caller passes.
    params.add("userId", sessionUserId()).add("orgId", organisationId()).add("id", examId).add("type", kExamDetailType);
    return networkManager().getDataWithPath("exam/startNewExam", params, std::move(success), std::move(failure));
}

LumoSharedRequestForExam::Transfer LumoSharedRequestForExam::GetExamPaperQuestionInfosWithExamResultId(
    const foundation::Value& examResultId, const foundation::Value& activityId, Success success, Failure failure)
{
    Params params;
    // Asks for the questions of one given exam result; GetExamPaperQuestionInfosWithActicityId
    // names the activity alone and uses another path.
    params.add("examResultId", examResultId).add("activityId", activityId);
    return networkManager().getDataWithPath(
        "exam/findQuestionsByActivityId", params, std::move(success), std::move(failure));
}

LumoSharedRequestForExam::Transfer LumoSharedRequestForExam::GetExamPaperQuestionInfosWithActicityId(
    const foundation::Value& activityId, Success success, Failure failure)
{
    Params params;
    params.add("activityId", activityId);
    return networkManager().getDataWithPath(
        "exam/findLatestQuestionsByActivityId", params, std::move(success), std::move(failure));
}

LumoSharedRequestForExam::Transfer LumoSharedRequestForExam::PostSubmitExamWithOperType(long long operType,
    const foundation::Value& examAnswerInfo, const foundation::Value& examResultId, Success success, Failure failure)
{
    // The answers belong to an exam result; without its id there is nothing to submit to.
    if (examResultId.isEmptyValue())
        return failWithMissingArgument(std::move(failure));
    // The query template is filled through fillPath: each value encoded as a component.
    const auto path = fillPath("exam/submitExamWithQuestions?examResultId=%@&operType=%@",
        {examResultId.stringValue(), std::to_string(operType)});
    // Only the answers go into the body; the result id and the operation type are already in the
    // address and are not repeated.
    Params params;
    params.add("examQuestionParams", examAnswerInfo);
    return networkManager().postDataWithPath(path, params, std::move(success), std::move(failure));
}

LumoSharedRequestForExam::Transfer LumoSharedRequestForExam::SaveExamProgressWithExamResultId(
    const foundation::Value& examResultId, const foundation::Value& usedTime, const foundation::Value& suitId,
    const foundation::Value& problemId, const foundation::Value& problemResult, const foundation::Value& optionIds,
    const foundation::Value& optionResults, unsigned long long questionInfo, Success success, Failure failure)
{
    // Tested before the address is built, since an empty id would leave "examResultId=" without a
    // value. The other arguments are not checked here.
    if (examResultId.isEmptyValue())
        return failWithMissingArgument(std::move(failure));
    // The whole answer is in the address; no dictionary, so the core appends nothing to it
    // (an empty one would add a stray "&").
    const auto path = AnswerAddress::build("exam/saveExamProcess", examResultId, usedTime, suitId, problemId,
        problemResult, optionIds, optionResults, questionInfo);
    return networkManager().getDataWithPath(path, foundation::Json(), std::move(success), std::move(failure));
}

LumoSharedRequestForExam::Transfer LumoSharedRequestForExam::SubmitExamProgressWithExamResultId(
    const foundation::Value& examResultId, const foundation::Value& usedTime, const foundation::Value& suitId,
    const foundation::Value& problemId, const foundation::Value& problemResult, const foundation::Value& optionIds,
    const foundation::Value& optionResults, unsigned long long questionInfo, Success success, Failure failure)
{
    if (examResultId.isEmptyValue())
        return failWithMissingArgument(std::move(failure));
    // Differs from SaveExamProgressWithExamResultId only in the path, so a change to the address
    // belongs in build, where both pick it up.
    const auto path = AnswerAddress::build("exam/submitExam", examResultId, usedTime, suitId, problemId,
        problemResult, optionIds, optionResults, questionInfo);
    return networkManager().getDataWithPath(path, foundation::Json(), std::move(success), std::move(failure));
}

std::string LumoSharedRequestForExam::checkOnPathString(std::string path, unsigned long long questionInfo,
    const foundation::Value& optionIds, const foundation::Value& optionResults, const foundation::Value& suitId)
{
    // With probResult "A", option results "B" and "C" and suit id 5, the address ends in
    // "&probResult=ABC&suitId=5". The results must come before the suit id, or they would extend
    // that value instead. The option ids are not sent for this type.
    if (questionInfo == kJoinedResultsQuestionType) {
        // The option results continue the `probResult` value, each encoded on its own, so the
        // service still reads one value.
        if (const auto* results = optionResults.array())
            for (const auto& result : *results)
                path += AnswerAddress::encoded(result);
        if (!suitId.isEmptyValue())
            path += "&suitId=" + AnswerAddress::encoded(suitId);
        return path;
    }
    // For other types the same answer with option ids 11 and 12 ends in
    // "&probResult=A&suitId=5&optionIds=11&optionIds=12&optionResults=B&optionResults=C". An empty
    // suit id leaves its pair out.
    if (!suitId.isEmptyValue())
        path += "&suitId=" + AnswerAddress::encoded(suitId);
    // All ids are written before all results, and the lengths of the two lists are not compared.
    AnswerAddress::appendEach(path, "optionIds", optionIds);
    AnswerAddress::appendEach(path, "optionResults", optionResults);
    return path;
}

/*
 * Judges one page's answer without touching views or storage. A caller can ask refusal first, then
 * take the text form from textAnswer and the verdict from isRight; localTotalScore scales the
 * summed scores afterwards. The functions share no state. refusal and textAnswer go by the type in
 * the answer, while isRight goes by the type in the question.
 */
#include "exam/answering/ExamAnswerRules.h"

#include "foundations/exam/records/ExamInfo.h"
#include "foundations/exam/records/ExamQuestionInfo.h"

#include "platform/foundation/text/Strings.h"

#include <algorithm>
#include <cmath>

namespace ExamAnswerRules {

namespace {

bool isChoiceType(unsigned long type)
{
    return type == ExamQuestionInfo::kSingle || type == ExamQuestionInfo::kMultiple
        || type == ExamQuestionInfo::kJudge;
}

// Compares position by position, so both lists must be in the same order; ids are compared by
// their text.
bool sameIds(const std::vector<foundation::Number>& chosen, const std::vector<foundation::Number>& correct)
{
    if (chosen.size() != correct.size())
        return false;
    for (std::size_t i = 0; i < chosen.size(); ++i)
        if (chosen[i].stringValue() != correct[i].stringValue())
            return false;
    return true;
}

// An id without text matches nothing, so an option lacking an id cannot count as chosen.
bool containsId(const std::vector<foundation::Number>& ids, const foundation::Value& id)
{
    const std::string text = id.stringValue();
    return !text.empty()
        && std::any_of(ids.begin(), ids.end(), [&text](const foundation::Number& n) { return n.stringValue() == text; });
}

bool fillInRight(const ExamQuestionInfo& question, const std::vector<std::string>& blanks)
{
    const auto parts = foundation::split(question.refrence.str(), ExamQuestionInfo::kAnswerSeparator);
    // Vector equality demands the same count as well as the same text at each place.
    if (question.blinkType == ExamQuestionInfo::kBlanksInOrder)
        return parts == blanks;
    // Marks blanks already matched, so a repeated part needs a repeated blank: parts "a", "a"
    // against blanks "a", "b" fail, because the second "a" finds its only match used.
    std::vector<bool> used(blanks.size(), false);
    for (const auto& part : parts) {
        bool found = false;
        for (std::size_t i = 0; i < blanks.size() && !found; ++i) {
            if (!used[i] && blanks[i] == part) {
                used[i] = true;
                found = true;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string> refusal(
    const ExamPageAnswer& answer, unsigned long paperType, const ExamQuestionInfo* question)
{
    const unsigned long type = answer.questionType;
    if (isChoiceType(type)) {
        if (answer.positions.empty())
            return std::string(paperType == ExamInfo::kExam || paperType == ExamInfo::kSurvey ? kUnfinishedCheckMessage
                                                                                               : kChooseFirstMessage);
        if (type == ExamQuestionInfo::kMultiple && answer.positions.size() < 2) {
            // Without a question the limit is unknown, so a single selection is refused.
            const bool oneAllowed = question && question->limitSelect == ExamQuestionInfo::kLimitedSelection
                && question->limitCount == 1;
            if (!oneAllowed)
                return std::string(kTwoOptionsMessage);
        }
        return std::nullopt;
    }
    if (type == ExamQuestionInfo::kWritten && answer.text.empty())
        return std::string(kEmptyAnswerMessage);
    // all_of is true for an empty list, so the size check is what lets a question without blanks
    // pass. One filled blank among several is enough.
    if (type == ExamQuestionInfo::kFillIn && !answer.blanks.empty()
        && std::all_of(answer.blanks.begin(), answer.blanks.end(), [](const std::string& b) { return b.empty(); }))
        return std::string(kEmptyAnswerMessage);
    return std::nullopt;
}

std::string textAnswer(const ExamPageAnswer& answer)
{
    if (answer.questionType == ExamQuestionInfo::kWritten)
        return answer.text;
    if (answer.questionType == ExamQuestionInfo::kFillIn)
        return foundation::join(answer.blanks, ExamQuestionInfo::kAnswerSeparator);
    return "";
}

bool isRight(const ExamQuestionInfo& question, const ExamPageAnswer& answer)
{
    switch (question.type) {
    case ExamQuestionInfo::kSingle:
    case ExamQuestionInfo::kJudge:
        // One chosen id that belongs to a correct option is enough.
        return std::any_of(question.examQuestionOptionInfos.begin(), question.examQuestionOptionInfos.end(),
            [&answer](const auto& option) { return option && option->isCorrect && containsId(answer.optionIds, option->id); });
    case ExamQuestionInfo::kMultiple: {
        // Collected in option order, the same order as the answer's optionIds, which sameIds
        // relies on. Choosing only some of the correct options, or an extra one, fails.
        std::vector<foundation::Number> correct;
        for (const auto& option : question.examQuestionOptionInfos)
            if (option && option->isCorrect)
                correct.push_back(option->id.numberValue());
        // Without the emptiness check, a question with no correct option would count an empty
        // answer as right.
        return !correct.empty() && sameIds(answer.optionIds, correct);
    }
    case ExamQuestionInfo::kFillIn:
        return fillInRight(question, answer.blanks);
    default:
        return false;
    }
}

long localTotalScore(double currentScore, double totalScore, long long paperTotalScore, long previous)
{
    // Keeps the division below from giving infinity or NaN, which cannot be converted to long.
    if (totalScore == 0)
        return previous;
    // Scores of 5 out of 8 on a paper of 100 give 62.5, which rint turns into 62 in the default
    // rounding mode; 7 out of 8 give 87.5 and so 88.
    const float value = static_cast<float>(currentScore / totalScore * static_cast<double>(paperTotalScore));
    return static_cast<long>(std::rint(value));
}

} // namespace ExamAnswerRules

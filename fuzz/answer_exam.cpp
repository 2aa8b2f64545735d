// Exam answers as the network core reads them: a start answer's elements become paper entries
// with their question, options and suite; an activity, a result or an older paper row is read
// from a dictionary `result` (or each element of a list); each question's answer is then written
// in both submission forms.
//
// Holds: an entry always has its question and suite; question, option and result records hold
// no JSON null in their own fields; type names come from the tables; a suite's list is either
// absent or not empty; an option is selected exactly when its stored result has text; the forms
// always carry their six fields, never the reference answer, and a fill-in answer's blanks.
// The answering screen's reading of a start answer (only with `flag` true; the paper's total
// score as the sum of its questions' scores) and its rules over every question, with the
// stored answers as the page's answer: each answer is refused or not for every paper type
// without failing, and the local result of the questions judged right lies within the paper's
// scale. The latest questions as the answer analysis reads them: a row's mark is nothing, a
// picture or a badge with text, and the user's choices are positions of the question's options,
// ascending.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "exam/answering/ExamAnswerRules.h"
#include "exam/results/AnalysisViewController.h"
#include "exam/results/LumoExamJudgeViewController.h"
#include "foundations/exam/records/Exam.h"
#include "foundations/exam/records/ExamActivityInfo.h"
#include "foundations/exam/records/ExamPaperQuestionInfo.h"
#include "foundations/exam/records/ExamPracticeInfo.h"
#include "foundations/exam/records/ExamResultInfo.h"
#include "foundations/exam/records/LumoExamContentAnswerInfo.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

void checkQuestion(const ExamQuestionInfo& question, const foundation::Value& resultId, const foundation::Value& groupId)
{
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(question));
    FUZZ_CHECK(question.typeName == ExamQuestionInfo::typeNameOf(question.type));
    for (const auto& option : question.examQuestionOptionInfos) {
        FUZZ_CHECK(option != nullptr);
        FUZZ_CHECK(fuzzsupport::holdsNoNulls(*option));
        FUZZ_CHECK(option->isSelected == !option->result.empty());
    }
    for (const auto& sub : question.subExamQuestionInfos)
        FUZZ_CHECK(sub != nullptr);

    // The answer as the answering screen builds it.
    LumoExamContentAnswerInfo answer;
    answer.examResultId = resultId.numberValue();
    answer.usedTime = 1;
    answer.probId = question.id.stringValue();
    answer.groupId = groupId.numberValue();
    answer.probResult = question.result;
    answer.questionTypeId = static_cast<int>(question.type);
    std::vector<foundation::Number> chosen;
    for (const auto& option : question.examQuestionOptionInfos) {
        if (option->isSelected)
            chosen.push_back(option->id.numberValue());
    }
    answer.optionIds = chosen;
    answer.optionResults = chosen;
    const auto form = answer.dictionary();
    for (const char* key : {"examResultId", "usedTime", "probId", "groupId", "probResult", "questionTypeId"})
        FUZZ_CHECK(form.contains(key));
    FUZZ_CHECK(form["probId"].is_string() && form["probResult"].is_string());
    FUZZ_CHECK(form["optionIds"].size() == chosen.size());
    FUZZ_CHECK(!form.contains("userAnswer") && !form.contains("isCorrect"));
    FUZZ_CHECK(!form.contains("refrence"));
    const auto circles = answer.circlesDictionary();
    FUZZ_CHECK(circles.size() == form.size());
}

void readEntry(const foundation::Json& element)
{
    const auto entry = ExamPaperQuestionInfo::initWithDictionary(element);
    FUZZ_CHECK(entry->examQuestionInfo != nullptr && entry->examQuestionSuitInfo != nullptr);
    checkQuestion(*entry->examQuestionInfo, entry->examResultId, entry->groupId);
    const auto& question = *entry->examQuestionInfo;
    const auto mark = AnalysisViewController::markFor(question);
    FUZZ_CHECK(mark.kind == AnalysisViewController::Mark::Kind::None || !mark.text.empty()
        || mark.kind == AnalysisViewController::Mark::Kind::Badge);
    const auto chosen = LumoExamJudgeViewController::chosenPositions(question);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        FUZZ_CHECK(chosen[i] >= 0 && static_cast<std::size_t>(chosen[i]) < question.examQuestionOptionInfos.size());
        FUZZ_CHECK(i == 0 || chosen[i - 1] < chosen[i]);
    }
    const auto& suit = *entry->examQuestionSuitInfo;
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(suit));
    if (suit.examQuestionInfos) {
        FUZZ_CHECK(!suit.examQuestionInfos->empty());
        for (const auto& question : *suit.examQuestionInfos)
            checkQuestion(*question, entry->examResultId, suit.id);
    }
}

void readRecords(const foundation::Json& element)
{
    const auto activity = ExamInfo::activityExamInfoWithDictionary(element);
    FUZZ_CHECK(activity->typeName == ExamInfo::typeNameOf(activity->type));
    const foundation::JsonReader sent(element);
    FUZZ_CHECK(activity->hasNullId() == (sent.contains("id") && sent["id"].json().is_null()));
    const auto practice = ExamInfo::practiceExamInfoWithDictionary(element);
    FUZZ_CHECK(!practice->parentPaperId.isNull());
    const auto result = ExamResultInfo::initWithDictionary(element);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*result));
    Exam exam;
    exam.parseDataFromDictionary(element);
    exam.parseResultDataFromDictionary(element);
    for (const auto& question : exam.questions)
        FUZZ_CHECK(question != nullptr);
}

// The stored answer of a question read back as a page's answer.
ExamPageAnswer storedPageAnswer(const ExamQuestionInfo& question)
{
    ExamPageAnswer page;
    page.questionType = question.type;
    const auto& options = question.examQuestionOptionInfos;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i]->isSelected) {
            page.positions.push_back(static_cast<long>(i));
            page.optionIds.push_back(options[i]->id.numberValue());
        }
    }
    page.text = question.result.str();
    std::string rest = question.result.str();
    const std::string separator = ExamQuestionInfo::kAnswerSeparator;
    for (std::size_t at = rest.find(separator); at != std::string::npos; at = rest.find(separator)) {
        page.blanks.push_back(rest.substr(0, at));
        rest.erase(0, at + separator.size());
    }
    page.blanks.push_back(rest);
    return page;
}

// The start answer as the answering screen reads it.
void readStartAnswer(const foundation::Json& answer)
{
    const foundation::JsonReader reader(answer);
    if (!reader["flag"].boolValue())
        return;
    const auto entries = ExamPaperQuestionInfo::listWithArray(reader["result"].json());
    double totalScore = 0;
    double currentScore = 0;
    for (const auto& entry : entries) {
        const auto& question = *entry->examQuestionInfo;
        const double score = static_cast<double>(question.score.numberValue().floatValue());
        totalScore += score;
        const auto page = storedPageAnswer(question);
        for (unsigned long paperType = 0; paperType <= 6; ++paperType)
            (void)ExamAnswerRules::refusal(page, paperType, &question);
        const auto text = ExamAnswerRules::textAnswer(page);
        if (question.type != ExamQuestionInfo::kWritten && question.type != ExamQuestionInfo::kFillIn)
            FUZZ_CHECK(text.empty());
        if (ExamAnswerRules::isRight(question, page))
            currentScore += score;
    }
    const long long paperTotal = 100;
    const long local = ExamAnswerRules::localTotalScore(currentScore, totalScore, paperTotal, -1);
    const bool plain = std::isfinite(totalScore) && totalScore > 0 && currentScore >= 0 && currentScore <= totalScore;
    if (plain)
        FUZZ_CHECK(local >= 0 && local <= paperTotal);
    if (totalScore == 0)
        FUZZ_CHECK(local == -1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    for (const auto& element : foundation::JsonReader(*accepted)["result"].arrayValue())
        readEntry(element);
    readStartAnswer(*accepted);
    fuzzsupport::forEachResult(*accepted, readRecords);
    return 0;
}

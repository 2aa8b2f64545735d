#pragma once

// The pure rules of answering a paper: what a page's answer must hold before the user may move
// on, how a page's answer reads as text, when it is right, and the local result on the paper's
// own scale. No views and no store: the answering screen reads the question view into a
// PageAnswer and asks these.
#include "platform/foundation/values/Number.h"

#include <optional>
#include <string>
#include <vector>

class ExamQuestionInfo;

// The answer of one page as read from its question view.
struct ExamPageAnswer {
    // The question type the view reports.
    unsigned long questionType = 0;
    // Positions of the selected options, ascending (choice questions).
    std::vector<long> positions;
    // The ids of the options at those positions, in option order.
    std::vector<foundation::Number> optionIds;
    // The written answer (type 4).
    std::string text;
    // The blanks' texts in order of appearance (type 6).
    std::vector<std::string> blanks;
};

namespace ExamAnswerRules {

inline constexpr const char* kUnfinishedCheckMessage = "有检测题未完成，不能交卷";
inline constexpr const char* kChooseFirstMessage = "请先选择答题选项";
inline constexpr const char* kTwoOptionsMessage = "多选题至少要选择两选项！";
inline constexpr const char* kEmptyAnswerMessage = "作答内容不能为空";

// The toast that refuses moving on from the page, none when the answer may be committed.
// A limited multiple-choice question that allows one selection (`limitSelect` 2, `limitCount`
// 1) passes with one; a fill-in question without blanks passes (nothing can be typed there).
std::optional<std::string> refusal(
    const ExamPageAnswer& answer, unsigned long paperType, const ExamQuestionInfo* question);

// `probResult` of the answer: the text for type 4, the blanks joined with the separator for
// type 6, "" otherwise.
std::string textAnswer(const ExamPageAnswer& answer);

// The answer earns the question's score locally. Written and subjective questions never do.
// Fill-in in order: blank i equals reference part i, as many blanks as parts. Fill-in as a
// set: every reference part equals a blank of its own (each blank counts for one part).
bool isRight(const ExamQuestionInfo& question, const ExamPageAnswer& answer);

// currentScore / totalScore x the paper's total (an integer), rounded in single precision with
// halves to the even neighbour; `previous` when totalScore is 0.
long localTotalScore(double currentScore, double totalScore, long long paperTotalScore, long previous);

} // namespace ExamAnswerRules

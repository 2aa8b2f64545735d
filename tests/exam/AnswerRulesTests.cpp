// The pure rules of answering: the page checks by question and paper type, the text form of an
// answer, when an answer is right (fill-in compared blank by blank, or as a set where each
// blank counts once) and the local result with its single-precision rounding.
#include "exam/answering/ExamAnswerRules.h"
#include "foundations/exam/records/ExamInfo.h"
#include "foundations/exam/records/ExamQuestionInfo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using foundation::Json;
using foundation::Number;

// Position p stands for the option with id p + 1 in rulesQuestion. The page checks below pass
// positions without ids, so refusal has to decide from the positions; the rightness cases give
// both.
ExamPageAnswer rulesChoice(unsigned long type, std::vector<long> positions, std::vector<Number> ids = {})
{
    ExamPageAnswer answer;
    answer.questionType = type;
    answer.positions = std::move(positions);
    answer.optionIds = std::move(ids);
    return answer;
}

ExamPageAnswer rulesBlanks(std::vector<std::string> blanks)
{
    ExamPageAnswer answer;
    answer.questionType = ExamQuestionInfo::kFillIn;
    answer.blanks = std::move(blanks);
    return answer;
}

// Whatever the type, the question carries the same three options, 1 and 3 right and 2 wrong. That
// is why the single choice is right with id 1 and the judgement with id 3, while the multiple
// choice needs both.
ExamQuestionInfo rulesQuestion(unsigned long type, Json extra = Json::object())
{
    Json q{{"questionTypeId", type},
        {"examQuestionOptionVos",
            Json::array({Json{{"id", 1}, {"correct", 1}}, Json{{"id", 2}, {"correct", 0}}, Json{{"id", 3}, {"correct", 1}}})}};
    // Copied after the base keys are set, so a key in `extra` replaces the base value of the same
    // name.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        q[it.key()] = it.value();
    return ExamQuestionInfo(q);
}

TEST(AnswerRules, PageChecksByQuestionAndPaperType)
{
    const ExamQuestionInfo multiple = rulesQuestion(2);
    // A limit of one has to lower the usual minimum of two options, since otherwise such a
    // question could not be passed. The limit of two below leaves the minimum as it is.
    const ExamQuestionInfo limitedToOne = rulesQuestion(2, Json{{"limitSelect", 2}, {"limitSelectCount", 1}});
    const ExamQuestionInfo limitedToTwo = rulesQuestion(2, Json{{"limitSelect", 2}, {"limitSelectCount", 2}});
    ExamPageAnswer written;
    written.questionType = ExamQuestionInfo::kWritten;
    ExamPageAnswer writtenFilled = written;
    writtenFilled.text = "答";
    ExamPageAnswer subjective;
    subjective.questionType = ExamQuestionInfo::kSubjective;
    // Left without a question type; such an answer is expected to pass and not to fall under a
    // choice or text check.
    ExamPageAnswer none;

    struct Case {
        const char* name;
        ExamPageAnswer answer;
        unsigned long paperType;
        // Points at the locals above, which outlive the cases. It is null in the rows whose
        // verdict must come without the question.
        const ExamQuestionInfo* question;
        // No value means the page passes.
        std::optional<std::string> toast;
    };
    // With nothing chosen, the exam and survey rows expect one wording and the practice, vote and
    // assessment rows the other. A multiple choice with one option has its own wording. For
    // fill-ins, two empty blanks are refused, but an empty list passes because there is nothing to
    // fill.
    const std::vector<Case> cases{
        {"single, nothing, exam", rulesChoice(1, {}), ExamInfo::kExam, nullptr, "有检测题未完成，不能交卷"},
        {"judge, nothing, survey", rulesChoice(3, {}), ExamInfo::kSurvey, nullptr, "有检测题未完成，不能交卷"},
        {"single, nothing, practice", rulesChoice(1, {}), ExamInfo::kPractice, nullptr, "请先选择答题选项"},
        {"multiple, nothing, vote", rulesChoice(2, {}), ExamInfo::kVote, &multiple, "请先选择答题选项"},
        {"multiple, nothing, assessment", rulesChoice(2, {}), ExamInfo::kAssessment, &multiple, "请先选择答题选项"},
        {"multiple, one", rulesChoice(2, {0}), ExamInfo::kExam, &multiple, "多选题至少要选择两选项！"},
        {"multiple, one of a limit of two", rulesChoice(2, {0}), ExamInfo::kExam, &limitedToTwo, "多选题至少要选择两选项！"},
        {"multiple, one where one is the limit", rulesChoice(2, {0}), ExamInfo::kExam, &limitedToOne, std::nullopt},
        {"multiple, two", rulesChoice(2, {0, 2}), ExamInfo::kExam, &multiple, std::nullopt},
        {"single, one", rulesChoice(1, {1}), ExamInfo::kExam, nullptr, std::nullopt},
        {"written, empty", written, ExamInfo::kExam, nullptr, "作答内容不能为空"},
        {"written, filled", writtenFilled, ExamInfo::kExam, nullptr, std::nullopt},
        {"fill-in, every blank empty", rulesBlanks({"", ""}), ExamInfo::kExam, nullptr, "作答内容不能为空"},
        {"fill-in without blanks", rulesBlanks({}), ExamInfo::kExam, nullptr, std::nullopt},
        {"fill-in, one blank filled", rulesBlanks({"", "x", ""}), ExamInfo::kExam, nullptr, std::nullopt},
        {"subjective, nothing", subjective, ExamInfo::kExam, nullptr, std::nullopt},
        {"no type, nothing", none, ExamInfo::kExam, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExamAnswerRules::refusal(c.answer, c.paperType, c.question), c.toast);
    }
}

TEST(AnswerRules, TextAnswerJoinsBlanksKeepingEmptyOnes)
{
    // Three blanks give two separators, so the empty middle one shows as two separators side by
    // side. Dropping it would move "c" to the second blank when the text is split again.
    EXPECT_EQ(ExamAnswerRules::textAnswer(rulesBlanks({"a", "", "c"})), "a@lu$mo@@lu$mo@c");
    ExamPageAnswer written;
    written.questionType = ExamQuestionInfo::kWritten;
    written.text = "观点";
    EXPECT_EQ(ExamAnswerRules::textAnswer(written), "观点");
    // A choice has no text form even when it carries ids.
    EXPECT_EQ(ExamAnswerRules::textAnswer(rulesChoice(1, {0}, {Number(1)})), "");
}

TEST(AnswerRules, RightnessOfEachType)
{
    // `inOrder` 2 compares by position, while 1 in the next helper lets the blanks come in any
    // order.
    const auto inOrder = [](const char* reference) {
        return rulesQuestion(6, Json{{"refrence", reference}, {"inOrder", 2}});
    };
    const auto asSet = [](const char* reference) { return rulesQuestion(6, Json{{"refrence", reference}, {"inOrder", 1}}); };
    ExamPageAnswer written;
    written.questionType = ExamQuestionInfo::kWritten;
    written.text = "x";

    struct Case {
        const char* name;
        ExamQuestionInfo question;
        ExamPageAnswer answer;
        bool right;
    };
    // The pair "a", "bc" joins to the same letters as "ab", "c", so a comparison that ignored the
    // blank borders would wrongly accept it. In the set rows a reference blank is used up by its
    // match: for x and y the second x finds only y left and fails, while x and x against x and x
    // succeeds. The written row equals its reference and still counts as not right.
    const std::vector<Case> cases{
        {"single, the right option", rulesQuestion(1), rulesChoice(1, {0}, {Number(1)}), true},
        {"single, a wrong option", rulesQuestion(1), rulesChoice(1, {1}, {Number(2)}), false},
        {"judge, the right option", rulesQuestion(3), rulesChoice(3, {2}, {Number(3)}), true},
        {"multiple, exactly the right ones", rulesQuestion(2), rulesChoice(2, {0, 2}, {Number(1), Number(3)}), true},
        {"multiple, one right one missing", rulesQuestion(2), rulesChoice(2, {0}, {Number(1)}), false},
        {"multiple, one too many", rulesQuestion(2), rulesChoice(2, {0, 1, 2}, {Number(1), Number(2), Number(3)}), false},
        {"written, never", rulesQuestion(4, Json{{"refrence", "x"}}), written, false},
        {"in order, blank by blank", inOrder("ab@lu$mo@c"), rulesBlanks({"ab", "c"}), true},
        {"in order, a and bc for ab and c", inOrder("ab@lu$mo@c"), rulesBlanks({"a", "bc"}), false},
        {"in order, swapped", inOrder("ab@lu$mo@c"), rulesBlanks({"c", "ab"}), false},
        {"in order, case counts", inOrder("ab@lu$mo@c"), rulesBlanks({"AB", "c"}), false},
        {"as a set, y and x for x and y", asSet("x@lu$mo@y"), rulesBlanks({"y", "x"}), true},
        {"as a set, x and x for x and y", asSet("x@lu$mo@y"), rulesBlanks({"x", "x"}), false},
        {"as a set, x and z for x and x", asSet("x@lu$mo@x"), rulesBlanks({"x", "z"}), false},
        {"as a set, x and x for x and x", asSet("x@lu$mo@x"), rulesBlanks({"x", "x"}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExamAnswerRules::isRight(c.question, c.answer), c.right);
    }
}

TEST(AnswerRules, LocalResultRoundsHalvesToEvenOnThePapersScale)
{
    // Questions of 2, 3 and 5 on a paper of 100.
    EXPECT_EQ(ExamAnswerRules::localTotalScore(5, 10, 100, 0), 50);
    // The arguments are the points reached, the sum of the questions' points, the paper's total
    // and the earlier result: 2 / 10 x 100 = 20.
    EXPECT_EQ(ExamAnswerRules::localTotalScore(2, 10, 100, 0), 20);
    // Together with the next line this pins the rounding: 12.5 goes down to the even 12, where
    // rounding halves up would give 13, and 13.5 goes up to the even 14, where cutting off would
    // give 13.
    EXPECT_EQ(ExamAnswerRules::localTotalScore(1, 8, 100, 0), 12); // 12.5
    EXPECT_EQ(ExamAnswerRules::localTotalScore(27, 200, 100, 0), 14); // 13.5
    EXPECT_EQ(ExamAnswerRules::localTotalScore(3, 0, 100, 7), 7); // nothing to divide by: unchanged
}

} // namespace

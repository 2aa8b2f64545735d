#pragma once

// The answer to one question as the client keeps and submits it. The answering screens keep one
// table of these per signed-in user and paper ("<user id>_<paper id>") until the paper is
// submitted, so a reopened paper can be prefilled; the records turn into the dictionaries that
// the submissions carry.
//
// Table names are made only of the user's id and the paper id's decimal text: a paper id that is
// not a plain number (and a session without a user) has no table, every store operation then
// does nothing and answers no, and callers keep their answers in memory. The question id reaches
// SQLite as a bound value. Reference answers and right-option flags are never part of a record.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LumoExamContentAnswerInfo : public foundation::Object {
    LUMO_OBJECT(LumoExamContentAnswerInfo)
public:
    // Joins the blanks of a fill-in answer, in their order; an empty blank is an empty part.
    static constexpr const char* kSeparator = "@lu$mo@";

    // The attempt (exam result) the answer belongs to.
    foundation::Number examResultId;
    // Seconds used in the attempt when the answer was taken.
    foundation::Number usedTime;
    // The question's id as decimal text.
    foundation::Text probId;
    foundation::Number groupId;
    // A written answer, or the blanks joined with kSeparator; "" otherwise.
    foundation::Text probResult;
    // The chosen options' ids in the question's option order; set (possibly empty) by the
    // builders that send it.
    std::optional<std::vector<foundation::Number>> optionIds;
    std::optional<std::vector<foundation::Number>> optionResults;
    // 1 single, 2 multiple, 3 judge, 4 written, 5 subjective, 6 fill-in.
    int questionTypeId = 0;
    // Correctness flags (levels only); sent as `isCorrect`.
    std::optional<std::vector<foundation::Value>> isCorrects;
    // The user's choice as its own field (circle votes and levels only).
    std::optional<std::vector<foundation::Value>> userAnswer;

    // The submission form of exams and assessments.
    foundation::Json dictionary() const;
    // The submission form of circle votes and levels: also `userAnswer`.
    foundation::Json circlesDictionary() const;

    // "<user id>_<paper id>" for a paper id that is a plain number (or its decimal text) while a
    // user is signed in; none otherwise.
    static std::optional<std::string> tableSuffix(const foundation::Value& paperId);
    // Creates or drops the answer table of the signed-in user and the paper; false when there is
    // no such table name or the store failed.
    static bool createAnswerTable(const foundation::Value& paperId);
    static bool dropAnswerTable(const foundation::Value& paperId);

    // The stored answer of the question: the last row whose `probId` reads as the question id's
    // integer; none when there is none or no table.
    static std::optional<LumoExamContentAnswerInfo> clickAnswerParaNumber(
        const foundation::Value& questionId, const foundation::Value& paperId);
    // Every stored answer of the paper, in the order written; none without a table.
    static std::vector<LumoExamContentAnswerInfo> answersOfPaper(const foundation::Value& paperId);
    // Adds the record to the table of the user and the paper; true when the row was written.
    static bool saveContentAnswerInfo(
        const LumoExamContentAnswerInfo& answer, const foundation::Value& questionId, const foundation::Value& paperId);
    // Sets every column of the question's stored rows to the record's values; true when the
    // statement ran.
    static bool updateWithExamAnswerInfo(
        const LumoExamContentAnswerInfo& answer, const foundation::Value& questionId, const foundation::Value& paperId);
    // Updates the question's row when there is one, else adds one; true when written.
    static bool storeAnswer(const LumoExamContentAnswerInfo& answer, const foundation::Value& paperId);
};
BOOST_DESCRIBE_STRUCT(LumoExamContentAnswerInfo, (foundation::Object),
    (examResultId, usedTime, probId, groupId, probResult, optionIds, optionResults, questionTypeId, isCorrects,
        userAnswer))

/*
 * Keeps the user's answers in a local table per user and paper, and turns an answer into the JSON
 * forms built from it. Table access starts by deriving a name suffix from the current user and the
 * paper id; without one, nothing is read or written. Storing an answer first looks for a row of
 * the same question, then updates or inserts. Because the suffix is worked out anew on each call,
 * a change of user switches to other tables.
 */
#include "foundations/exam/records/LumoExamContentAnswerInfo.h"

#include "storage/LumoCurrentUser.h"
#include "storage/LumoPredicate.h"
#include "storage/NSObjectDB.h"

#include <algorithm>
#include <cctype>

namespace {

const bool lumoExamContentAnswerInfoRegistered = (foundation::registerClasses<LumoExamContentAnswerInfo>(), true);

// The decimal text of a whole number: a number without a fraction, or a text of digits only.
std::optional<std::string> decimalText(const foundation::Value& id)
{
    if (const auto* number = id.number()) {
        // Refuses a missing number, a negative one and one with a fraction: 12 passes, -3 and 12.5
        // do not.
        if (number->isNothing() || number->integerValue() < 0 || number->doubleValue() != static_cast<double>(number->integerValue()))
            return std::nullopt;
        return number->stringValue();
    }
    if (const auto* text = id.text()) {
        // The empty test is needed because all_of is true for an empty range. Taking each
        // character as unsigned char keeps isdigit defined for bytes above 127.
        if (text->empty() || !std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isdigit(c); }))
            return std::nullopt;
        return *text;
    }
    return std::nullopt;
}

// The rows of one question: the condition binds the id's text.
LumoPredicate questionCondition(const foundation::Value& questionId)
{
    return LumoPredicate::predicateWithFormat("probId = '%@'", questionId.stringValue());
}

foundation::Json numberList(const std::vector<foundation::Number>& numbers)
{
    auto list = foundation::Json::array();
    for (const auto& number : numbers)
        list.push_back(number.toJson());
    return list;
}

foundation::Json valueList(const std::vector<foundation::Value>& values)
{
    auto list = foundation::Json::array();
    for (const auto& value : values)
        list.push_back(value.toJson());
    return list;
}

} // namespace

foundation::Json LumoExamContentAnswerInfo::dictionary() const
{
    auto form = foundation::Json::object();
    form["examResultId"] = examResultId.toJson();
    form["usedTime"] = usedTime.toJson();
    form["probId"] = probId.str();
    form["groupId"] = groupId.toJson();
    form["probResult"] = probResult.str();
    form["questionTypeId"] = questionTypeId;
    // An unset list leaves its key out, whereas a list that is set but empty is written as []. The
    // same holds for the two lists below.
    if (optionIds)
        form["optionIds"] = numberList(*optionIds);
    if (optionResults)
        form["optionResults"] = numberList(*optionResults);
    if (isCorrects)
        form["isCorrect"] = valueList(*isCorrects);
    return form;
}

// The same form plus the user's answer list; when that list is unset, the result equals
// dictionary().
foundation::Json LumoExamContentAnswerInfo::circlesDictionary() const
{
    auto form = dictionary();
    if (userAnswer)
        form["userAnswer"] = valueList(*userAnswer);
    return form;
}

// The part of the table name that separates users and papers: user 7 and paper 42 give "7_42".
// Nothing is returned when there is no current user or the paper id is not a whole number, and
// callers treat that as failure or as no rows.
std::optional<std::string> LumoExamContentAnswerInfo::tableSuffix(const foundation::Value& paperId)
{
    (void)lumoExamContentAnswerInfoRegistered;
    const auto userId = LumoCurrentUser::userId();
    const auto paper = decimalText(paperId);
    if (!userId || !paper)
        return std::nullopt;
    return std::to_string(*userId) + "_" + *paper;
}

bool LumoExamContentAnswerInfo::createAnswerTable(const foundation::Value& paperId)
{
    const auto suffix = tableSuffix(paperId);
    if (!suffix)
        return false;
    NSObjectDB::createTableUniqueIdent<LumoExamContentAnswerInfo>(*suffix);
    return true;
}

bool LumoExamContentAnswerInfo::dropAnswerTable(const foundation::Value& paperId)
{
    const auto suffix = tableSuffix(paperId);
    // The suffix is tested first, so the drop is not attempted without one.
    return suffix && NSObjectDB::dropTableWithUnique<LumoExamContentAnswerInfo>(*suffix);
}

// Finds the stored answer of one question, or nothing if the ids are unusable or no row matches.
std::optional<LumoExamContentAnswerInfo> LumoExamContentAnswerInfo::clickAnswerParaNumber(
    const foundation::Value& questionId, const foundation::Value& paperId)
{
    const auto suffix = tableSuffix(paperId);
    if (!suffix || questionId.isEmptyValue())
        return std::nullopt;
    auto rows = NSObjectDB::selectWithPredicate<LumoExamContentAnswerInfo>(questionCondition(questionId), *suffix);
    if (!rows)
        return std::nullopt;
    const long long wanted = questionId.integerValue();
    // Walks from the last row to the first, so when a question has several rows the last one
    // returned by the select wins. The id is compared again as an integer, on top of the text
    // condition of the select.
    for (auto row = rows->rbegin(); row != rows->rend(); ++row) {
        if (foundation::Value(row->probId).integerValue() == wanted)
            return std::move(*row);
    }
    return std::nullopt;
}

// An unusable paper id, no current user and a select without a result all give an empty list, just
// like a paper with no answers yet.
std::vector<LumoExamContentAnswerInfo> LumoExamContentAnswerInfo::answersOfPaper(const foundation::Value& paperId)
{
    const auto suffix = tableSuffix(paperId);
    if (!suffix)
        return {};
    auto rows = NSObjectDB::selectWithPredicate<LumoExamContentAnswerInfo>(LumoPredicate(), *suffix);
    return rows ? std::move(*rows) : std::vector<LumoExamContentAnswerInfo>{};
}

bool LumoExamContentAnswerInfo::saveContentAnswerInfo(
    const LumoExamContentAnswerInfo& answer, const foundation::Value&, const foundation::Value& paperId)
{
    const auto suffix = tableSuffix(paperId);
    if (!suffix)
        return false;
    bool failed = false;
    // A failure is reported only through the callback, which sets the local flag by reference; it
    // therefore has to run before this method returns.
    NSObjectDB::saveUniqueIdent(answer, *suffix, [&failed](const auto&...) { failed = true; });
    return !failed;
}

bool LumoExamContentAnswerInfo::updateWithExamAnswerInfo(
    const LumoExamContentAnswerInfo& answer, const foundation::Value& questionId, const foundation::Value& paperId)
{
    const auto suffix = tableSuffix(paperId);
    if (!suffix || questionId.isEmptyValue())
        return false;
    // The rows are chosen by `questionId`, not by the answer's own `probId`, so the caller must
    // pass the id that belongs to the answer.
    return NSObjectDB::updateWithPredicate(answer, questionCondition(questionId), *suffix);
}

bool LumoExamContentAnswerInfo::storeAnswer(const LumoExamContentAnswerInfo& answer, const foundation::Value& paperId)
{
    const foundation::Value questionId(answer.probId);
    // A first answer to question 15 finds no row and is inserted; a second one finds it and
    // updates it. Without a table suffix the lookup finds nothing and the save then returns false.
    if (clickAnswerParaNumber(questionId, paperId))
        return updateWithExamAnswerInfo(answer, questionId, paperId);
    return saveContentAnswerInfo(answer, questionId, paperId);
}

/*
 * Fills an exam record from three kinds of JSON answer: a list element, a result and an analysis.
 * The list element sets nearly the whole record, while the other two update parts of a record that
 * may already be filled. Questions from a list element or an analysis replace the previous ones,
 * each parsed into its own QuestionInfo.
 */
#include "foundations/exam/records/Exam.h"

#include "app/helpers/NSStringTrimingAndCoding.h"

#include "platform/foundation/time/Date.h"
#include "platform/foundation/time/DateFormatter.h"
#include "platform/foundation/values/JsonReader.h"

#include <cstdio>

namespace {

// Registers the class during static initialization; the parser mentions the constant only so that
// it counts as used.
const bool examRegistered = (foundation::registerClasses<Exam>(), true);

constexpr std::size_t kSecondsDigits = 10;

// A start or end time: the first ten characters of the value's text (the seconds of a
// millisecond timestamp) formatted; unset when the key is missing or the text is shorter.
foundation::Text timeText(const foundation::JsonReader& value)
{
    if (value.isAbsent())
        return {};
    // Works on text, not on a number: "1700000000123" is cut to "1700000000", and a value already
    // in seconds with ten digits passes unchanged.
    const std::string text = value.stringValue();
    if (text.size() < kSecondsDigits)
        return {};
    return Exam::ConversionTimeWithTimestamp(foundation::Value(text.substr(0, kSecondsDigits)));
}

std::shared_ptr<QuestionInfo> questionFrom(const foundation::Json& element)
{
    auto question = std::make_shared<QuestionInfo>();
    question->parseDataFromDictionary(element);
    return question;
}

} // namespace

void Exam::parseDataFromDictionary(const foundation::Json& dictionary)
{
    (void)examRegistered;
    const foundation::JsonReader exam(dictionary);
    examID = exam["id"].value();
    topic = exam["name"].text();
    score = exam["highestScore"].value();
    doneRetry = exam["doneRetry"].value();
    maxRetry = exam["maxRetry"].value();
    // Without the key the earlier time stays, but a key whose text is too short clears it.
    if (exam.contains("startTime"))
        startTime = timeText(exam["startTime"]);
    if (exam.contains("endTime"))
        endTime = timeText(exam["endTime"]);
    examType = exam["examType"].value();
    flag = exam["flag"].value();
    scoreline = exam["scoreline"].value();
    fullScore = exam["fullScore"].value();
    maxMinutes = exam["maxMinutes"].value();
    usersFinished = exam["usersFinished"].value();
    abouts = exam["abouts"].text();
    lastMessage = exam["lastMessage"].text();
    lastScore = exam["lastScore"].value();
    if (!exam["lastSeconds"].isAbsent()) {
        const long long seconds = exam["lastSeconds"].integerValue();
        char text[48];
        // 125 seconds give " 2 分  5 秒", padded to two places. There is no hour part, so 3600
        // seconds give "60 分  0 秒".
        std::snprintf(text, sizeof text, "%2lld 分 %2lld 秒", seconds / 60, seconds % 60);
        lastSeconds = text;
    }
    // Cleared first so that parsing into the same record again does not pile up questions.
    questions.clear();
    examState = exam["examState"].value();
    doneSeconds = exam["doneSeconds"].value();
    timerSeconds = exam["timerSeconds"].value();
    strictResult = exam["strictResult"].value();
    strictSubmit = exam["strictSubmit"].value();
    for (const auto& element : exam["result"].arrayValue())
        questions.push_back(questionFrom(element));
}

void Exam::parseResultDataFromDictionary(const foundation::Json& dictionary)
{
    const foundation::JsonReader result(dictionary);
    if (!result["message"].isNothing()) {
        // A message that cannot be decoded leaves the earlier lastMessage in place; the score and
        // attempt fields below are assigned in any case.
        if (const auto message = NSStringTrimingAndCoding::decodeString(result["message"].stringValue()))
            lastMessage = *message;
    }
    lastScore = result["score"].value();
    doneRetry = result["doneRetry"].value();
    score = result["highestScore"].value();
}

void Exam::parseAnalysisDataFromDictionary(const foundation::Json& dictionary)
{
    const foundation::JsonReader analysis(dictionary);
    // The old list is dropped before the new one is read, so an analysis without questions leaves
    // the record with none.
    questions.clear();
    for (const auto& element : analysis["questions"].arrayValue())
        questions.push_back(questionFrom(element));
}

std::string Exam::ConversionTimeWithTimestamp(const foundation::Value& seconds)
{
    return foundation::DateFormatter::format(
        foundation::Date(static_cast<double>(seconds.integerValue())), "M月d日HH:mm");
}

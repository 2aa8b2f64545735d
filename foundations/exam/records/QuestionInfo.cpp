/*
 * Reads one question dictionary, in either form, into the fields of a QuestionInfo. The presence
 * of `type` picks the branch: with it, options and right answer are taken as sent; without it,
 * options come from `choices` and the right answer is gathered letter by letter. Both branches
 * append to the same options list, in the order sent.
 */
#include "foundations/exam/records/QuestionInfo.h"

#include "ui/controls/LumoOptionLetters.h"

#include "platform/foundation/values/JsonReader.h"

#include <string>

namespace {

const bool questionInfoRegistered = (foundation::registerClasses<QuestionInfo>(), true);

// Copies a member under another key when the source has it (null included); a missing member
// leaves the key out.
void copyMember(foundation::Json& target, const char* targetKey, const foundation::JsonReader& source, const char* key)
{
    if (source.contains(key))
        target[targetKey] = source[key].json();
}

} // namespace

void QuestionInfo::parseDataFromDictionary(const foundation::Json& dictionary)
{
    (void)questionInfoRegistered;
    const foundation::JsonReader question(dictionary);
    // Entries are appended and the list is not emptied first, so an object is meant to be parsed
    // once.
    auto& list = options.mutableJson();
    if (question.contains("type")) {
        // The answer form: the right answer as sent.
        rightAnswer = question["rightAnswer"].text();
        analysis = question["analysis"].text();
        questionType = question["questionTypeId"].value();
        title = question["title"].text();
        for (const auto& element : question["options"].arrayValue()) {
            const foundation::JsonReader option(element);
            auto entry = foundation::Json::object();
            copyMember(entry, "option", option, "opt");
            copyMember(entry, "selected", option, "selected");
            list.push_back(std::move(entry));
        }
        // This form reads no id, so questionId keeps its earlier value.
        return;
    }
    // The choice form: the right answer is the letters of the choices marked correct.
    analysis = question["analysis"].text();
    questionId = question["id"].value();
    questionType = question["questionTypeId"].value();
    title = question["title"].text();
    std::string letters;
    long index = 0;
    for (const auto& element : question["choices"].arrayValue()) {
        const foundation::JsonReader choice(element);
        auto option = foundation::Json::object();
        copyMember(option, "id", choice, "id");
        copyMember(option, "option", choice, "content");
        copyMember(option, "selected", choice, "correct");
        copyMember(option, "userSelected", choice, "userSelected");
        copyMember(option, "rate", choice, "rate");
        list.push_back(std::move(option));
        // Only a number equal to 1 adds a letter, while `selected` keeps whatever was sent. With
        // correct 0, 1, 1 the choices at indexes 1 and 2 give the letters.
        const auto& correct = choice["correct"];
        if (correct.isNumber() && correct.doubleValue() == 1)
            letters += LumoOptionLetters::letterAtIndex(index);
        // Counts wrong choices too, so a letter always matches the choice's place in options.
        ++index;
    }
    rightAnswer = letters;
}

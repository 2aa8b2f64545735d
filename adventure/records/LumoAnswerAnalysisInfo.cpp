/*
 * Reads one paper with its questions and joins it to the answers given on the device.
 * `markChosenOptions` walks the questions and asks `localAnswerAt` for the answer with the same
 * index, so an answer list must keep the order of the questions. The constructor leaves
 * `userLocalAnswers` alone; whoever makes a local record fills it before marking.
 */
#include "adventure/records/LumoAnswerAnalysisInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Value.h"

namespace {

const bool lumoAnswerAnalysisInfoRegistered = (foundation::registerClasses<LumoAnswerAnalysisInfo>(), true);

} // namespace

LumoAnswerAnalysisInfo::LumoAnswerAnalysisInfo(const foundation::Json& dictionary)
{
    (void)lumoAnswerAnalysisInfoRegistered;
    const foundation::JsonReader record(dictionary);
    examName = record["examName"].text();
    examPaperQuestionInfos = ExamPaperQuestionInfo::listWithArray(record["examPaperQuestionsVo"].json());
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoAnswerAnalysisInfo> LumoAnswerAnalysisInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoAnswerAnalysisInfo>(dictionary);
}

foundation::Json LumoAnswerAnalysisInfo::localAnswerAt(std::size_t position, std::size_t question) const
{
    const auto& lists = userLocalAnswers.json();
    if (position >= lists.size() || !lists[position].is_array())
        return nullptr;
    const auto& answers = lists[position];
    if (question >= answers.size() || !answers[question].is_object())
        return nullptr;
    return answers[question];
}

void LumoAnswerAnalysisInfo::markChosenOptions(std::size_t position)
{
    for (std::size_t j = 0; j < examPaperQuestionInfos.size(); ++j) {
        const auto& entry = examPaperQuestionInfos[j];
        // The skipped entry still uses up its index `j`, so the questions after it stay paired
        // with their own answers.
        if (!entry || !entry->examQuestionInfo)
            continue;
        const foundation::Json answer = localAnswerAt(position, j);
        const foundation::JsonReader optionIds = foundation::JsonReader(answer)["optionIds"];
        for (const auto& option : entry->examQuestionInfo->examQuestionOptionInfos) {
            // An option without an id is passed over; an empty element of `optionIds` could
            // otherwise match it.
            if (!option || option->id.isEmptyValue())
                continue;
            for (const auto& optionId : optionIds.arrayValue()) {
                // With `optionIds` holding 7 and 9, the options 7 and 9 get a result, and option 8
                // keeps the one it had.
                if (foundation::JsonReader(optionId).value() == option->id) {
                    option->result = foundation::Text(option->id.stringValue());
                    break;
                }
            }
        }
    }
}

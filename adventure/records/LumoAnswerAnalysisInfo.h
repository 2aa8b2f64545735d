#pragma once

// One question content of a level attempt as the result page lists it: the paper's name and
// its questions with the user's answers (a chosen option's `result` is not empty; a text answer
// is the question's `result`). Records the result page makes on the device right after playing
// also hold the play screen's answer lists (`userLocalAnswers`): one list per submitted question
// section, each with one answer dictionary per question (LumoExamContentAnswerInfo's
// circlesDictionary form). A record reads the list at its own position in the result page's
// list, in the circles card and in the analysis alike.
#include "foundations/exam/records/ExamPaperQuestionInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <cstddef>
#include <memory>
#include <vector>

class LumoAnswerAnalysisInfo : public foundation::Object {
    LUMO_OBJECT(LumoAnswerAnalysisInfo)
public:
    foundation::Text examName;
    // From `examPaperQuestionsVo`.
    std::vector<std::shared_ptr<ExamPaperQuestionInfo>> examPaperQuestionInfos;
    // Absent on records from the service.
    foundation::JsonList userLocalAnswers;

    LumoAnswerAnalysisInfo() = default;
    explicit LumoAnswerAnalysisInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAnswerAnalysisInfo> initWithDictionary(const foundation::Json& dictionary);

    // Whether the record holds local answer lists.
    bool hasLocalAnswers() const { return !userLocalAnswers.empty(); }
    // The local answer dictionary of a question in the list at `position`; null when the list
    // or the answer is missing or is not a dictionary.
    foundation::Json localAnswerAt(std::size_t position, std::size_t question) const;
    // Marks the options the user chose by the list at `position`: an option whose id is among
    // the answer's `optionIds` gets the id's text as its `result`. A missing list or answer
    // marks nothing.
    void markChosenOptions(std::size_t position);
};
BOOST_DESCRIBE_STRUCT(LumoAnswerAnalysisInfo, (foundation::Object), (examName, examPaperQuestionInfos, userLocalAnswers))

#pragma once

// One option of a question: its text or picture, whether it is a right answer, the user's stored
// choice, and the answer statistics that survey and vote results show. Answers name options by
// `id`, never by position.
#include "ui/controls/LumoExamQuestionReading.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>

class ExamQuestionOptionInfo : public foundation::Object, public LumoExamOptionReading {
    LUMO_OBJECT(ExamQuestionOptionInfo)
public:
    foundation::Value id;
    // From `probId`: the question.
    foundation::Value problemId;
    // kImageOptionType: a picture option, its address in `remark`.
    unsigned long type = 0;
    foundation::Text name;
    foundation::Text content;
    foundation::Value score;
    foundation::Text remark;
    foundation::Value orderSeq;
    // The user's stored choice; any text means chosen.
    foundation::Text result;
    // From `correct`: 1 (or "1") marks a right answer.
    bool isCorrect = false;
    // From a non-empty `result`; screens set it as the user chooses.
    bool isSelected = false;
    // Read in single precision.
    double percent = 0;
    foundation::Value totalCount;
    foundation::Value answerCount;
    double absPercent = 0;

    ExamQuestionOptionInfo() = default;
    explicit ExamQuestionOptionInfo(const foundation::Json& dictionary);
    static std::shared_ptr<ExamQuestionOptionInfo> initWithDictionary(const foundation::Json& dictionary);

    foundation::Text optionContent() const override { return content; }
    long optionType() const override { return static_cast<long>(type); }
    foundation::Text optionRemark() const override { return remark; }
};
BOOST_DESCRIBE_STRUCT(ExamQuestionOptionInfo, (foundation::Object),
    (id, problemId, type, name, content, score, remark, orderSeq, result, isCorrect, isSelected, percent, totalCount,
        answerCount, absPercent))

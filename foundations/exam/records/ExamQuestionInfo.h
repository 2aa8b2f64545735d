#pragma once

// One question: its text, attached picture or clip, options, sub-questions, reference answer,
// the user's stored answer and score, and the rules for choosing and comparing. Lists are always
// there (empty without their keys); JSON nulls among its fields end as "", 0 or [].
#include "foundations/exam/records/ExamQuestionOptionInfo.h"

#include "ui/controls/LumoExamQuestionReading.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <string>
#include <vector>

class ExamQuestionInfo : public foundation::Object, public LumoExamQuestionReading {
    LUMO_OBJECT(ExamQuestionInfo)
public:
    // Question types.
    static constexpr unsigned long kNone = 0;
    static constexpr unsigned long kSingle = 1;
    static constexpr unsigned long kMultiple = 2;
    static constexpr unsigned long kJudge = 3;
    static constexpr unsigned long kWritten = 4;
    static constexpr unsigned long kSubjective = 5;
    static constexpr unsigned long kFillIn = 6;
    // Attached material (`examType`).
    static constexpr unsigned long kPictureMaterial = 2;
    static constexpr unsigned long kAudioMaterial = 5;
    // `blinkType` of a fill-in question compared blank by blank.
    static constexpr unsigned long kBlanksInOrder = 2;
    // `limitSelect` of a multiple-choice question whose selections are limited to `limitCount`.
    static constexpr unsigned long kLimitedSelection = 2;
    // Joins the blanks of a fill-in answer and the parts of a reference answer.
    static constexpr const char* kAnswerSeparator = "@lu$mo@";

    foundation::Value id;
    foundation::Value parentId;
    foundation::Text name;
    foundation::Value code;
    // From `questionTypeId`.
    unsigned long type = 0;
    // From `quesType`: kPictureMaterial or kAudioMaterial at `url`.
    unsigned long examType = 0;
    // From `description`: the explanation shown in analysis.
    foundation::Text desc;
    foundation::Text content;
    foundation::Value capabilityId;
    // The reference answer: the blanks' answers joined with kAnswerSeparator, or a written
    // question's reference text. Never stored or written out by the client.
    foundation::Text refrence;
    foundation::Value score;
    foundation::Value orderSeq;
    foundation::Value modUser;
    foundation::Value modTime;
    foundation::Value state;
    foundation::Value orgId;
    foundation::Value examQuestionResultId;
    foundation::Value userScore;
    foundation::Text url;
    // Seconds.
    foundation::Value audioTime;
    // The user's stored answer: a written text, or the blanks joined with kAnswerSeparator.
    foundation::Text result;
    foundation::Text typeName;
    // From `examQuestionOptionVos`.
    std::vector<std::shared_ptr<ExamQuestionOptionInfo>> examQuestionOptionInfos;
    // From `examQuestionVos`.
    std::vector<std::shared_ptr<ExamQuestionInfo>> subExamQuestionInfos;
    // 1 awaiting marking, 2 marked.
    foundation::Value eqrState;
    // From `inOrder`.
    unsigned long blinkType = 0;
    // From `limitSelectCount`.
    unsigned long limitCount = 0;
    unsigned long limitSelect = 0;

    ExamQuestionInfo() = default;
    explicit ExamQuestionInfo(const foundation::Json& dictionary);
    static std::shared_ptr<ExamQuestionInfo> initWithDictionary(const foundation::Json& dictionary);

    // The user got the question's full points: the integer readings of `score` and `userScore`
    // are equal. False while `userScore` is unset.
    bool isCorrectAnswer() const;
    // The name of a question type ("单选题" ...); "题型有误" for 0 and unknown codes.
    static std::string typeNameOf(unsigned long type);

    unsigned long questionType() const override { return type; }
    unsigned long questionLimitSelect() const override { return limitSelect; }
    unsigned long questionLimitCount() const override { return limitCount; }
};
BOOST_DESCRIBE_STRUCT(ExamQuestionInfo, (foundation::Object),
    (id, parentId, name, code, type, examType, desc, content, capabilityId, refrence, score, orderSeq, modUser, modTime,
        state, orgId, examQuestionResultId, userScore, url, audioTime, result, typeName, examQuestionOptionInfos,
        subExamQuestionInfos, eqrState, blinkType, limitCount, limitSelect))

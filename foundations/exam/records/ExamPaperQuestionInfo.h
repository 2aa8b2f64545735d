#pragma once

// One entry of a started paper: its ids, and a question or a question suite. Both records are
// always there, also when their keys are absent (then with every field unset).
#include "foundations/exam/records/ExamQuestionInfo.h"
#include "foundations/exam/records/ExamQuestionSuitInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <vector>

class ExamPaperQuestionInfo : public foundation::Object {
    LUMO_OBJECT(ExamPaperQuestionInfo)
public:
    foundation::Value id;
    foundation::Value paperId;
    // Sent back with each answer.
    foundation::Value groupId;
    // From `probId`.
    foundation::Value problemId;
    foundation::Value orderSeq;
    foundation::Value state;
    // The user's result record of this attempt.
    foundation::Value examResultId;
    // From `examQuestionVo`.
    std::shared_ptr<ExamQuestionInfo> examQuestionInfo;
    // From `examQuestionSuitVo`.
    std::shared_ptr<ExamQuestionSuitInfo> examQuestionSuitInfo;

    ExamPaperQuestionInfo() = default;
    explicit ExamPaperQuestionInfo(const foundation::Json& dictionary);
    static std::shared_ptr<ExamPaperQuestionInfo> initWithDictionary(const foundation::Json& dictionary);
    // One entry per element of a list, in order; none for anything but a list.
    static std::vector<std::shared_ptr<ExamPaperQuestionInfo>> listWithArray(const foundation::Json& list);
};
BOOST_DESCRIBE_STRUCT(ExamPaperQuestionInfo, (foundation::Object),
    (id, paperId, groupId, problemId, orderSeq, state, examResultId, examQuestionInfo, examQuestionSuitInfo))

#pragma once

// A named group of questions (assessment papers). Its question list exists only when the service
// sent at least one question.
#include "foundations/exam/records/ExamQuestionInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <optional>
#include <vector>

class ExamQuestionSuitInfo : public foundation::Object {
    LUMO_OBJECT(ExamQuestionSuitInfo)
public:
    foundation::Value id;
    foundation::Text name;
    foundation::Text code;
    // Held as sent.
    foundation::Text type;
    foundation::Value capabilityId;
    foundation::Value state;
    foundation::Value orgId;
    // From `examQuestionVos`; none for an absent or empty list.
    std::optional<std::vector<std::shared_ptr<ExamQuestionInfo>>> examQuestionInfos;

    ExamQuestionSuitInfo() = default;
    explicit ExamQuestionSuitInfo(const foundation::Json& dictionary);
    static std::shared_ptr<ExamQuestionSuitInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(ExamQuestionSuitInfo, (foundation::Object),
    (id, name, code, type, capabilityId, state, orgId, examQuestionInfos))

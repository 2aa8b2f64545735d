#pragma once

// The paper of a question content (`questExamInfo`): its name and total score. The play screen
// adds the total score of every content that arrives to the level's total.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoQuestionExamInfo : public foundation::Object {
    LUMO_OBJECT(LumoQuestionExamInfo)
public:
    foundation::Text examName;
    foundation::Number totalScore;

    LumoQuestionExamInfo() = default;
    explicit LumoQuestionExamInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoQuestionExamInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoQuestionExamInfo, (foundation::Object), (examName, totalScore))

#pragma once

// One assessment of the assessment lists, as the list answer's `result` gives it: what its card
// and introduction show, and the ids the answering screen and the report take (`Id` and `examId`).
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <string>

class LumoAssessmentHomeListInfo : public foundation::Object {
    LUMO_OBJECT(LumoAssessmentHomeListInfo)
public:
    // The assessment: the report's `assessmentId` and the answering screen's `pageId`.
    foundation::Value Id;
    foundation::Value parentId;
    long long openType = 0;
    foundation::Text name;
    foundation::Text code;
    foundation::Text desc;
    foundation::Text expression;
    foundation::Value levelId;
    // The cover's address; empty means no cover.
    foundation::Text imgUrl;
    long long joinedCount = 0;
    // The assessment's paper.
    foundation::Value examId;

    LumoAssessmentHomeListInfo() = default;
    explicit LumoAssessmentHomeListInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAssessmentHomeListInfo> initWithDictionary(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAssessmentHomeListInfo> assessmentHomeListInfoWithDictionary(
        const foundation::Json& dictionary);

    // The card's summary: the first two non-empty lines of the description, joined by "\n".
    static std::string cardSummaryOfDescription(const std::string& description);
    // The card's participants text, "%lu人参与".
    static std::string participantsTextOfCount(long long joinedCount);
};
BOOST_DESCRIBE_STRUCT(LumoAssessmentHomeListInfo, (foundation::Object),
    (Id, parentId, openType, name, code, desc, expression, levelId, imgUrl, joinedCount, examId))

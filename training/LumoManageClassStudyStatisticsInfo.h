#pragma once

// One stage of a training class as the class statistics receive it (an element of
// classes/statistics/stage/list's `result`): the completion of its elective and compulsory
// items, each as the service's display text and as a fraction 0..1 (read in single precision,
// as the service's figures are meant). JSON nulls end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoManageClassStudyStatisticsInfo : public foundation::Object {
    LUMO_OBJECT(LumoManageClassStudyStatisticsInfo)
public:
    foundation::Number stageId;
    foundation::Text stageName;
    foundation::Text compulsoryCompletePercent;
    foundation::Text electiveCompletePercent; // `noCompulsoryCompletePercent`
    double compulsoryCompleteRate = 0;
    double electiveCompleteRate = 0; // `noCompulsoryCompleteRate`

    LumoManageClassStudyStatisticsInfo() = default;
    explicit LumoManageClassStudyStatisticsInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoManageClassStudyStatisticsInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoManageClassStudyStatisticsInfo, (foundation::Object),
    (stageId, stageName, compulsoryCompletePercent, electiveCompletePercent, compulsoryCompleteRate,
        electiveCompleteRate))

#pragma once

// The next-level answer, envelope included: its code and success flag, and the next level in
// the form of a level summary. The summary is always there, empty without `result`.
#include "adventure/records/LumoAdvantureSummaryInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"

#include <memory>

class LumoAdvantureNextQuestInfo : public foundation::Object {
    LUMO_OBJECT(LumoAdvantureNextQuestInfo)
public:
    long long code = 0;
    bool flag = false;
    // From `result`.
    std::shared_ptr<LumoAdvantureSummaryInfo> summaryInfo;

    LumoAdvantureNextQuestInfo();
    explicit LumoAdvantureNextQuestInfo(const foundation::Json& answer);
    static std::shared_ptr<LumoAdvantureNextQuestInfo> initNextQuestInfoWithDictionary(const foundation::Json& answer);
};
BOOST_DESCRIBE_STRUCT(LumoAdvantureNextQuestInfo, (foundation::Object), (code, flag, summaryInfo))

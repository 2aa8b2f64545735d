#pragma once

// The filter of the workbench's received and sent report lists: the name searched for, the
// first and last day of a date range ("yyyy-MM-dd") and the choice code of the filter panel,
// all texts. Its dictionary form is the body of those lists and always holds the four keys.
// The record is registered by its class name.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <string>

class LumoTaskSignHistory;

class LumoTaskItemParamVo : public foundation::Object {
    LUMO_OBJECT(LumoTaskItemParamVo)
public:
    foundation::Text queryCond;
    foundation::Text startTime;
    foundation::Text endTime;
    // "-1" all, "1" not yet reviewed, "2" reviewed, "999" abnormal clock-ins, "18" to "20" a
    // report type.
    foundation::Text commentState;

    LumoTaskItemParamVo();
    // A record holding the text in queryCond and the empty text in the other three fields.
    static std::shared_ptr<LumoTaskItemParamVo> initWithQueryCond(const std::string& queryCond);
    // A copy with the same four fields.
    std::shared_ptr<LumoTaskItemParamVo> copy() const;
    // Gives every field that holds nothing the empty text (the record itself changes), then
    // answers the four keys with their texts.
    foundation::Json toDictionary();
    // The clock-in history's filter: endTime and startTime when not empty, realName from a
    // non-empty queryCond, state the integer value of a non-empty commentState.
    std::shared_ptr<LumoTaskSignHistory> toSingHistory() const;
};
BOOST_DESCRIBE_STRUCT(LumoTaskItemParamVo, (foundation::Object), (queryCond, startTime, endTime, commentState))

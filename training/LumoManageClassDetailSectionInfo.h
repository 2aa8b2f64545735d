#pragma once

// One stage of a training class, from an element of the class detail's `result.stages`: its
// name, start and end (milliseconds since 1970), the item count the header shows and its items
// in the service's order. Absent keys leave fields absent; JSON nulls end as "", 0 or no items,
// so a stage without a start counts as started long ago.
#include "training/LumoManageClassDetailInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoManageClassDetailSectionInfo : public foundation::Object {
    LUMO_OBJECT(LumoManageClassDetailSectionInfo)
public:
    // From "startTime" and "endTime".
    foundation::Number startTimestamp;
    foundation::Number endTimestamp;
    // From "courseStageName".
    foundation::Text stageName;
    // From "courseItemsCount".
    long long count = 0;
    // From "courseItems".
    std::vector<std::shared_ptr<LumoManageClassDetailInfo>> classDetailInfos;

    LumoManageClassDetailSectionInfo() = default;
    explicit LumoManageClassDetailSectionInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoManageClassDetailSectionInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoManageClassDetailSectionInfo, (foundation::Object),
    (startTimestamp, endTimestamp, stageName, count, classDetailInfos))

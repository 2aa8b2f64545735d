#pragma once

// One notice of a training class, from an element of the notice list's `result`: its title,
// text, publication time (milliseconds since 1970) and the service's read state. Absent keys
// leave fields absent; JSON nulls end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoManageClassNoticeInfo : public foundation::Object {
    LUMO_OBJECT(LumoManageClassNoticeInfo)
public:
    foundation::Text title;
    foundation::Text content;
    // From "publishTime".
    foundation::Number publishTimestamp;
    // From "state", read as a truth value.
    bool isReaded = false;

    LumoManageClassNoticeInfo() = default;
    explicit LumoManageClassNoticeInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoManageClassNoticeInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoManageClassNoticeInfo, (foundation::Object), (title, content, publishTimestamp, isReaded))

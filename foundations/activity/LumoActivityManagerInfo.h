#pragma once

// The activities attached to one entered object (a course): the object's kind code and id and
// one activity record per element of `objActVoLs`, in answer order. The list exists exactly
// when the key does: a JSON null gives an empty list, an absent key none.
#include "foundations/activity/LumoActivityManagerItemInfo.h"

#include <optional>
#include <vector>

class LumoActivityManagerInfo : public foundation::Object {
    LUMO_OBJECT(LumoActivityManagerInfo)
public:
    using Items = std::vector<std::shared_ptr<LumoActivityManagerItemInfo>>;

    // The entered object's kind code, from `enterObjType`.
    foundation::Text activityEnterType;
    // From `enterObjId`.
    foundation::Number activityEnterId;
    std::optional<Items> activityInfos;

    LumoActivityManagerInfo() = default;
    explicit LumoActivityManagerInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoActivityManagerInfo> subjectInfoWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoActivityManagerInfo, (foundation::Object), (activityEnterType, activityEnterId, activityInfos))

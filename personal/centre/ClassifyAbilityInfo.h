#pragma once

// One person group the user belongs to, as the person-group switch lists it. The name carries
// the mark " (当前)" when a group is stored and equals this group's id. A JSON null becomes ""
// or 0; a missing key leaves the field absent.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class ClassifyAbilityInfo : public foundation::Object {
    LUMO_OBJECT(ClassifyAbilityInfo)
public:
    static constexpr long long kAllGroupsId = -1;
    static constexpr const char* kAllGroupsName = "所有能力";
    static constexpr const char* kAllGroupsCurrentName = "所有能力 （当前）";
    static constexpr const char* kAllGroupsDescription = "你所拥有的全部人群";
    static constexpr const char* kAllGroupsImage = "group_all";
    static constexpr const char* kCurrentMark = "当前";

    foundation::Number abilityId;
    foundation::Text abilityName;
    foundation::Text abilityDesc;
    foundation::Text abilityCode;
    foundation::Text abilityImageUrl;

    ClassifyAbilityInfo() = default;
    // initWithDictionary: `id`, `name`, `description`, `code`, `logoUrl`; the name marked when
    // `storedId` holds the group's id.
    ClassifyAbilityInfo(const foundation::Json& dictionary, const foundation::Number& storedId);
    // The entry for all groups, marked when `storedId` is -1.
    static std::shared_ptr<ClassifyAbilityInfo> allGroups(const foundation::Number& storedId);
};
BOOST_DESCRIBE_STRUCT(ClassifyAbilityInfo, (foundation::Object),
    (abilityId, abilityName, abilityDesc, abilityCode, abilityImageUrl))

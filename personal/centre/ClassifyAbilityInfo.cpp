/*
 * Makes the entries of the group switch, either from a server dictionary or as the fixed
 * all-groups entry. Both ways compare the entry's id with the stored one and give the current
 * group a name that shows it.
 */
#include "personal/centre/ClassifyAbilityInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool classifyAbilityInfoRegistered = (foundation::registerClasses<ClassifyAbilityInfo>(), true);

// Both hold a number and the numbers are equal (nothing never equals).
bool abilitySameId(const foundation::Number& a, const foundation::Number& b)
{
    return a.hasValue() && b.hasValue() && a == b;
}

} // namespace

ClassifyAbilityInfo::ClassifyAbilityInfo(const foundation::Json& dictionary, const foundation::Number& storedId)
{
    const foundation::JsonReader reader(dictionary);
    abilityId = reader["id"].number();
    abilityName = reader["name"].text();
    abilityDesc = reader["description"].text();
    abilityCode = reader["code"].text();
    abilityImageUrl = reader["logoUrl"].text();
    // A stored 7 and an entry with id 7 add the mark to the name; an entry without an id keeps its
    // plain name, even when nothing is stored.
    if (abilitySameId(storedId, abilityId))
        abilityName = abilityName.str() + " (" + kCurrentMark + ")";
    // Comes last, after every field has been read, so it works on the finished object.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<ClassifyAbilityInfo> ClassifyAbilityInfo::allGroups(const foundation::Number& storedId)
{
    auto info = std::make_shared<ClassifyAbilityInfo>();
    info->abilityId = foundation::Number(kAllGroupsId);
    info->abilityName = abilitySameId(storedId, info->abilityId) ? kAllGroupsCurrentName : kAllGroupsName;
    info->abilityDesc = kAllGroupsDescription;
    info->abilityImageUrl = kAllGroupsImage;
    return info;
}

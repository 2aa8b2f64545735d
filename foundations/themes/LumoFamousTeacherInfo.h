#pragma once

// One famous teacher of the organisation, as the teacher list, its search and the detail pages
// show it. Filled once from a server teacher dictionary; JSON nulls then become "" (texts) and
// 0 (numbers), while keys the dictionary lacks stay absent. The three integer fields read a
// missing or null value as 0.
//
// `tagNames` holds the `label` text split at every ",", empty pieces included (two commas in a
// row give an empty tag between their neighbours); it is absent when `label` is not a non-empty
// text.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <optional>
#include <vector>

class LumoFamousTeacherInfo : public foundation::Object {
    LUMO_OBJECT(LumoFamousTeacherInfo)
public:
    foundation::Number id;
    foundation::Text name;
    foundation::Text position;
    foundation::Text headUrlString;    // `userhead`
    foundation::Text desc;             // `description`
    long long state = 0;
    foundation::Number orgId;
    unsigned long long sex = 0;
    foundation::Text specialSkill;
    foundation::Number userId;
    foundation::Number createTimeString; // `createDate`, a number as the server sends it
    long long seqNumber = 0;             // `seqNo`
    std::optional<std::vector<foundation::Text>> tagNames; // `label`

    LumoFamousTeacherInfo() = default;
    explicit LumoFamousTeacherInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoFamousTeacherInfo> initWithDictionary(const foundation::Json& dictionary);
    // One record per element of a list, in order; none for anything else.
    static std::vector<std::shared_ptr<LumoFamousTeacherInfo>> infosWithArray(const foundation::Json& list);

    // The record as a server dictionary (the tags joined again under `label`), from which the
    // constructor makes an equal record; fields that hold nothing are left out. Screens made by
    // name receive a teacher in this form.
    foundation::Json dictionary() const;
};
BOOST_DESCRIBE_STRUCT(LumoFamousTeacherInfo, (foundation::Object),
    (id, name, position, headUrlString, desc, state, orgId, sex, specialSkill, userId, createTimeString, seqNumber,
        tagNames))

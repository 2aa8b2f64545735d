#pragma once

// One circle, as the circle lists, the circle search and the circle detail receive it. Filled once
// from a circle dictionary: numbers and texts as sent, counts by their integer reading, the
// service's kind and scope codes through fixed tables (0 for any other code); the category and
// the creator only when the answer has them. JSON nulls among the fields end as "" or 0.
#include "foundations/circles/LumoCategoryInfo.h"

#include "app/session/LumoCreatorInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoDiscussGroupInfo : public foundation::Object {
    LUMO_OBJECT(LumoDiscussGroupInfo)
public:
    // Membership of the current user (`status`).
    static constexpr unsigned long long kStatusNotJoined = 0;
    static constexpr unsigned long long kStatusWaiting = 1;
    static constexpr unsigned long long kStatusJoined = 2;
    // Fully public on the platform (`publishType`): members cannot be invited to a topic.
    static constexpr unsigned long long kPublishTypePublic = 3;

    foundation::Number Id;
    // The circle's id in every circle request.
    foundation::Number groupId;
    foundation::Text name;
    foundation::Text desc;
    // The circle's notice.
    foundation::Text remark;
    foundation::Text iconURL;
    foundation::Number createDate;
    // Only when the answer has a category.
    std::shared_ptr<LumoCategoryInfo> category;
    // The creator; only when the answer has one.
    std::shared_ptr<LumoCreatorInfo> user;
    long long joined = 0;
    // From `joinStatus`: 0 not a member, 1 waiting for approval, 2 member.
    unsigned long long status = 0;
    long long membersCount = 0;
    long long subjectsCount = 0;
    // "AT00" 0, "AD02" 1, "FR01" 2.
    unsigned long long groupType = 0;
    // "OPB01" 1, "OPV02" 2, "APB00" 3.
    unsigned long long publishType = 0;
    // The mark of the post editor's circle picker; NO after building.
    bool hasSelect = false;

    static std::vector<foundation::JsonKey> jsonKeys() { return {{"Id", "id"}, {"status", "joinStatus"}}; }

    LumoDiscussGroupInfo() = default;
    explicit LumoDiscussGroupInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoDiscussGroupInfo> initWithDictionary(const foundation::Json& dictionary);
    static std::shared_ptr<LumoDiscussGroupInfo> groupInfoWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoDiscussGroupInfo, (foundation::Object),
    (Id, groupId, name, desc, remark, iconURL, createDate, category, user, joined, status, membersCount,
        subjectsCount, groupType, publishType, hasSelect))

#pragma once

// The person record of every reply that names a person: authors of materials, circle topics
// and course details, members in pickers, users of task feedback and report recipients.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoCreatorInfo : public foundation::Object {
    LUMO_OBJECT(LumoCreatorInfo)
public:
    foundation::Text avasterURL;
    foundation::Number Id;
    foundation::Number userId;
    long long level = 0;
    foundation::Text nickName;
    foundation::Text remark;
    // The index letter lists group by.
    foundation::Text indexKey;
    foundation::Text realName;
    // 1 and 2 choose the two placeholder avatars.
    foundation::Number sex;
    // Set by member pickers and selection lists.
    bool isSelected = false;
    // Set by the pinyin sorter before sorting.
    foundation::Text pinYin;

    static std::vector<foundation::JsonKey> jsonKeys() { return {{"Id", "id"}}; }

    LumoCreatorInfo() = default;
    // Reads the server keys (level as an integer, 0 when absent or null), then replaces nulls.
    explicit LumoCreatorInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCreatorInfo> creatorInfoWithDictionary(const foundation::Json& dictionary);

    // Every declared field by name, null where it holds nothing.
    foundation::Json toDictionary() const;
    std::optional<std::string> toJsonString() const;
    // A task-feedback user record (MixTaskFeedbackUsersJSONModel, or the given class) with
    // userId, realName, nickName, avasterURL, indexKey and sex copied; null when the class is
    // not registered or cannot be made.
    std::shared_ptr<foundation::Object> toUsersJSONModel() const;
    std::shared_ptr<foundation::Object> toUsersJSONModel(const foundation::Class& cls) const;
};
BOOST_DESCRIBE_STRUCT(LumoCreatorInfo, (foundation::Object),
    (avasterURL, Id, userId, level, nickName, remark, indexKey, realName, sex, isSelected, pinYin))

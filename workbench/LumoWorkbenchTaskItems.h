#pragma once

// One workbench item as the item lists answer it (a filled report form of one workbench type that
// a user sent to chosen recipients), and the list answer carrying the items. JSON keys equal the
// field names; every field is optional. Both records are registered by their class names.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoWorkbenchTaskItems : public foundation::Object {
    LUMO_OBJECT(LumoWorkbenchTaskItems)
public:
    foundation::Number sendUser;
    foundation::Text avatarUrl;
    foundation::Text realName;
    foundation::Text nickName;
    // Chooses the avatar placeholder.
    foundation::Number sex;
    // Milliseconds since 1970.
    foundation::Number sendTime;
    foundation::Text deptPath;
    foundation::Text itemDesc;
    // 4: recalled by its sender.
    foundation::Number state;
    // The workbench type (changeWorkbenchType).
    foundation::Number type;
    // The filled form.
    foundation::Number objId;
    // The item's delivery to one recipient.
    foundation::Number taskItemUserId;
    foundation::Number appraiseCount;
    foundation::Number commentCount;
    foundation::Number taskItemId;
    foundation::Text feedbackUsernames;
    // 1 not yet reviewed, 2 reviewed.
    foundation::Number commentState;
    // Kept as the answer spells it; nothing reads it.
    foundation::Text feedbackUsemames;

    LumoWorkbenchTaskItems();

    // The short name of a workbench type: 14 "陈列" ... 20 "月报", -1 "报告"; none for others.
    static std::optional<std::string> changeWorkbenchType(long long type);
    long long getTheType() const { return type.integerValue(); }
    std::optional<std::string> typeString() const { return changeWorkbenchType(getTheType()); }
    long long getCommentState() const { return commentState.integerValue(); }
    long long getTaskState() const { return state.integerValue(); }
    long long getUserGender() const { return sex.integerValue(); }
    // sendTime written "MM/dd HH:mm" in the device's time zone.
    std::string getSendTime() const;
};
BOOST_DESCRIBE_STRUCT(LumoWorkbenchTaskItems, (foundation::Object),
    (sendUser, avatarUrl, realName, nickName, sex, sendTime, deptPath, itemDesc, state, type, objId, taskItemUserId,
        appraiseCount, commentCount, taskItemId, feedbackUsernames, commentState, feedbackUsemames))

class LumoWorkbenchTaskItemsJSONModel : public foundation::Object {
    LUMO_OBJECT(LumoWorkbenchTaskItemsJSONModel)
public:
    foundation::Number flag;
    foundation::Number code;
    foundation::Text msg;
    std::vector<std::shared_ptr<LumoWorkbenchTaskItems>> result;

    LumoWorkbenchTaskItemsJSONModel();
    // Null when the answer is not a dictionary or a value does not fit its field.
    static std::shared_ptr<LumoWorkbenchTaskItemsJSONModel> fromAnswer(const foundation::Json& answer);
    bool getTheFlags() const { return flag.boolValue(); }
    long long getTheCode() const { return code.integerValue(); }
};
BOOST_DESCRIBE_STRUCT(LumoWorkbenchTaskItemsJSONModel, (foundation::Object), (flag, code, msg, result))

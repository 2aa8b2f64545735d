#pragma once

// The records of clock-in: one sign-in definition of the organisation (TaskSignDefineVo, open
// between allowStartTime and allowEndTime, "HH:mm", both included), the definitions answer
// (LumoWorkbenchSignInTimeJSONModel) and the plain answer of workbench actions
// (LumoWorkbenchSignInJSONModel, whose result is a list of clock-ins). Keys equal the field
// names; every field may be absent. All are registered by their class names.
#include "workbench/LumoTaskSignHistory.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <string>
#include <vector>

class TaskSignDefineVo : public foundation::Object {
    LUMO_OBJECT(TaskSignDefineVo)
public:
    foundation::Number id;
    foundation::Text name;
    foundation::Text description;
    foundation::Text address;
    foundation::Text location;
    foundation::Text startTime;
    foundation::Text endTime;
    foundation::Text allowStartTime;
    foundation::Text allowEndTime;
    foundation::Number createId;
    foundation::Number createTime;
    foundation::Number orgId;
    foundation::Number state;
    // Set by checkOnDefine.
    foundation::Number isCanSignIn;

    TaskSignDefineVo();
    // Sets isCanSignIn: whether the local time of day "HH:mm" lies within the window, both ends
    // included; a window without one of its ends is never open.
    void checkOnDefine(const std::string& nowHHmm);
    // checkOnDefine at the present local time.
    void checkOnDefine();
};
BOOST_DESCRIBE_STRUCT(TaskSignDefineVo, (foundation::Object),
    (id, name, description, address, location, startTime, endTime, allowStartTime, allowEndTime, createId,
        createTime, orgId, state, isCanSignIn))

class LumoWorkbenchSignInTimeJSONModel : public foundation::Object {
    LUMO_OBJECT(LumoWorkbenchSignInTimeJSONModel)
public:
    foundation::Number flag;
    foundation::Number code;
    foundation::Text msg;
    foundation::Text errorCode;
    foundation::Text errorDetail;
    std::vector<std::shared_ptr<TaskSignDefineVo>> result;

    LumoWorkbenchSignInTimeJSONModel();
    // Null when the answer does not map.
    static std::shared_ptr<LumoWorkbenchSignInTimeJSONModel> fromAnswer(const foundation::Json& answer);
    // The first definition open at the time, checking each one walked; none when none is open.
    std::shared_ptr<TaskSignDefineVo> getSignInDefineVo(const std::string& nowHHmm);
    std::shared_ptr<TaskSignDefineVo> getSignInDefineVo();
};
BOOST_DESCRIBE_STRUCT(
    LumoWorkbenchSignInTimeJSONModel, (foundation::Object), (flag, code, msg, errorCode, errorDetail, result))

class LumoWorkbenchSignInJSONModel : public foundation::Object {
    LUMO_OBJECT(LumoWorkbenchSignInJSONModel)
public:
    foundation::Number flag;
    foundation::Number code;
    foundation::Text msg;
    foundation::Text errorCode;
    foundation::Text errorDetail;
    std::vector<std::shared_ptr<LumoTaskSignHistory>> result;

    LumoWorkbenchSignInJSONModel();
    // Null when the answer does not map.
    static std::shared_ptr<LumoWorkbenchSignInJSONModel> fromAnswer(const foundation::Json& answer);
    bool getTheFlags() const { return flag.boolValue(); }
};
BOOST_DESCRIBE_STRUCT(
    LumoWorkbenchSignInJSONModel, (foundation::Object), (flag, code, msg, errorCode, errorDetail, result))

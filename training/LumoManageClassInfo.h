#pragma once

// One training class as the class lists (my classes, all classes, search) and the class
// introduction receive it. Filled once from the service's dictionary; JSON nulls then read as
// "" (texts), 0 (numbers) and empty lists. The four date texts are made when the record is
// made, in Asia/Shanghai, with the calendar year ("yyyy"), so late-December dates keep their
// year. `status` is 0 until updateStatus runs; the lists run it before each card is built.
//
// `joinStatus` decides what a tap on the class opens: 2 (joined) the class detail, anything
// else the introduction with its join bar (1: applied, waiting for review).
#include "training/LumoManageClassCourseInfo.h"

#include "foundations/themes/LumoFamousTeacherInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoManageClassInfo : public foundation::Object {
    LUMO_OBJECT(LumoManageClassInfo)
public:
    static constexpr unsigned long kStatusNotStarted = 0;
    static constexpr unsigned long kStatusRunning = 1;
    static constexpr unsigned long kStatusEnded = 2;
    static constexpr unsigned long kJoinStatusWaiting = 1;
    static constexpr unsigned long kJoinStatusJoined = 2;
    static constexpr const char* kTimeFormat = "yyyy/MM/dd HH:mm";
    static constexpr const char* kInClassTimeFormat = "MM月dd日HH:mm";

    foundation::Number id;
    foundation::Text name;   // `className`
    foundation::Text desc;   // `description`
    foundation::JsonList titles;
    foundation::Text crowd;  // `usergroup`
    foundation::Text teacher;
    foundation::Text time;
    foundation::Text address;
    foundation::Number maxJoinNumber; // `userCounts`
    foundation::Number joinedNumber;  // `joinedUserCount`
    foundation::Number startTimestamp; // `startTime`, milliseconds since 1970
    foundation::Text startTimeString;
    foundation::Number endTimestamp;   // `endTime`
    foundation::Text endTimeString;
    std::vector<std::shared_ptr<LumoManageClassCourseInfo>> courses;
    foundation::Text classTeacher;
    foundation::Number inClassStartTimestamp;
    foundation::Text inClassStartTimeString;
    foundation::Number inClassEndTimestamp;
    foundation::Text inClassEndTimeString;
    foundation::Text currentStageName;
    std::vector<std::shared_ptr<LumoFamousTeacherInfo>> teacherInfos; // `teacherList`
    // 0 not started, 1 running, 2 ended; set by updateStatus.
    unsigned long status = kStatusNotStarted;
    unsigned long joinStatus = 0;
    foundation::Text imageUrl;
    foundation::Text qrCodeImageUrl; // `qcodeUrl`

    LumoManageClassInfo() = default;
    explicit LumoManageClassInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoManageClassInfo> initWithDictionary(const foundation::Json& dictionary);

    // The status at the current time: before the start 0, after the end 2, else (the bounds
    // included) 1. Absent times count as 0, so a class without times has ended.
    void updateStatus();
};
BOOST_DESCRIBE_STRUCT(LumoManageClassInfo, (foundation::Object),
    (id, name, desc, titles, crowd, teacher, time, address, maxJoinNumber, joinedNumber, startTimestamp,
        startTimeString, endTimestamp, endTimeString, courses, classTeacher, inClassStartTimestamp,
        inClassStartTimeString, inClassEndTimestamp, inClassEndTimeString, currentStageName, teacherInfos, status,
        joinStatus, imageUrl, qrCodeImageUrl))

#pragma once

// One learning item of a training-class stage, from an element of a stage's "courseItems": the
// course, paper or level it stands for, its type code for the item launcher, its type tag text,
// whether the user has learned it ("state" 2) and whether it is compulsory ("isCompulsory" the
// text "Y"). Absent keys leave fields absent; JSON nulls end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoManageClassDetailInfo : public foundation::Object {
    LUMO_OBJECT(LumoManageClassDetailInfo)
public:
    static constexpr long long kLearnedState = 2;
    static constexpr const char* kCompulsoryMark = "Y";

    // From "id": the class item.
    foundation::Number courseItemId;
    foundation::Number resourceId;
    // From "resourceName".
    foundation::Text title;
    // From "resourceType": 1 course, 2 to 5 papers, 8 level.
    unsigned long examinationType = 0;
    // From "resourceTypeName".
    foundation::Text typeName;
    // From "userCount".
    foundation::Number viewCount;
    bool isLearned = false;
    bool isCompulsory = false;
    foundation::Number courseId;

    LumoManageClassDetailInfo() = default;
    explicit LumoManageClassDetailInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoManageClassDetailInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoManageClassDetailInfo, (foundation::Object),
    (courseItemId, resourceId, title, examinationType, typeName, viewCount, isLearned, isCompulsory, courseId))

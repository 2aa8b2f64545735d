#pragma once

// The summary of one course as every course list of the service sends it (course page, lists
// and rankings, theme stages, related courses, courses attached to posts, learned courses): the
// client's shared course type. Filled once from a course dictionary, each field from its key as
// sent; JSON nulls among the record's fields end as "" or 0. The competencies are always a list
// (empty without `compyVoLs`). `resourceType` is read as a 32-bit integer from a number or a
// digit text, `price` from `price2Str` in single precision and then widened.
#include "foundations/course/records/LumoCompetencyInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <string>

class LumoCourseInfo : public foundation::Object {
    LUMO_OBJECT(LumoCourseInfo)
public:
    // From `curUserId` and `curOrgId`: who the list was fetched for.
    foundation::Number currentUserId;
    foundation::Number currentOrgId;
    // The key of every course screen and of the read state.
    foundation::Number courseId;
    foundation::Text title;
    // From `resTypeName`.
    foundation::Text resourceTypeName;
    // The resource type code, from `resTypeId`.
    unsigned long long resourceType = 0;
    foundation::Text smallIcon;
    foundation::Text downLoadUrl;
    // From `commentNum`, `appraiseNum` and `favoriteNum`.
    foundation::Number commentNumber;
    foundation::Number appraiseNumber;
    foundation::Number favoriteNumber;
    foundation::Text tags;
    foundation::Text columnId;
    foundation::Text columnName;
    // From `description`.
    foundation::Text desc;
    // From `compyVoLs`, in answer order.
    LumoCompetencyInfo::List competencyInfos;
    // From `modTime` and `pubTime`, milliseconds since 1970.
    foundation::Number modifyTimeStamp;
    foundation::Number publishTimeStamp;
    // In the organisation's coins; 0 is free.
    double price = 0;
    foundation::Text minDescription;
    // The mark of the multi-select course lists; NO after parsing.
    bool isSelected = false;

    LumoCourseInfo() = default;
    explicit LumoCourseInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCourseInfo> initWithDictionary(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCourseInfo> courseInfoWithDictionary(const foundation::Json& dictionary);

    // The first competency's name, "" when it has none or there is no competency.
    std::string firstCompetencyName() const;
    // The course can be downloaded for offline study (resource types 1 to 5 and 9).
    bool isCanDownload() const;
    // The publication time when it is at least 1, else the last change: the time a course cell
    // shows.
    foundation::Number displayTimeStamp() const;

    // A price text read the way the service's price texts are read: its leading decimal number
    // in single precision, 0 when it has none.
    static double priceWithValue(const foundation::Json& value);
};
BOOST_DESCRIBE_STRUCT(LumoCourseInfo, (foundation::Object),
    (currentUserId, currentOrgId, courseId, title, resourceTypeName, resourceType, smallIcon, downLoadUrl,
        commentNumber, appraiseNumber, favoriteNumber, tags, columnId, columnName, desc, competencyInfos,
        modifyTimeStamp, publishTimeStamp, price, minDescription, isSelected))

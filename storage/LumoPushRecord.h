#pragma once

// A stored remote notification that raised a red point: the page code of the red point (`objType`)
// and the announced object. `objId` is a text as stored and a number as read back from the table.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"

#include <string>

struct LumoPushRecord : foundation::Object {
    LUMO_OBJECT(LumoPushRecord)
    foundation::Text lumoAppURI;
    foundation::Text trainingClassId;
    foundation::Text lessonId;
    foundation::Text topicalId;
    foundation::Text objType;
    foundation::Json objId; // null when absent

    // From a notification payload or a row dictionary: the values under "LumoAppURI",
    // "TrainingClassId", "LessonId", "TopicalId" and "objId" ("NONE" when absent), and the kind
    // under "objType" mapped to its page code by checkFunctionCode.
    static LumoPushRecord initWithDictionary(const foundation::Json& dictionary);
    // The page code of a red-point kind (each page code maps to itself); "NONE" for any other.
    static std::string checkFunctionCode(const foundation::Text& kind);
    // The value itself, or "NONE" when absent.
    static foundation::Text checkFields(const foundation::Text& value);

    // `objId` in its text form ("" when absent).
    std::string objIdText() const;
};
BOOST_DESCRIBE_STRUCT(LumoPushRecord, (foundation::Object), (lumoAppURI, trainingClassId, lessonId, topicalId, objType, objId))

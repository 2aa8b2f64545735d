#pragma once

// A class question as the class's question answers send it, in the longer form of the
// question-and-answer records: values as sent, the category untouched, the asker only when the
// answer has one. JSON nulls among the fields end as "", 0 or an empty list. The board itself
// reads questions as LumoCirclesTopicInfo; this record is for readers of the full answer.
#include "foundations/circles/LumoCirclesPublisherInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoManageClassInterlocutionInfo : public foundation::Object {
    LUMO_OBJECT(LumoManageClassInterlocutionInfo)
public:
    // The class's circle.
    foundation::Number groupId;
    // The question's id.
    foundation::Number subjectId;
    foundation::Text title;
    foundation::JsonList imgURLs;
    // Milliseconds since 1970.
    foundation::Number createDate;
    // As the answer sent it.
    foundation::Json category;
    // The asker.
    std::shared_ptr<LumoCirclesPublisherInfo> user;
    // The number of answers.
    foundation::Number countOfComments;
    foundation::Number lastPostDate;
    foundation::Number awesomeCount;

    LumoManageClassInterlocutionInfo() = default;
    explicit LumoManageClassInterlocutionInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoManageClassInterlocutionInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoManageClassInterlocutionInfo, (foundation::Object),
    (groupId, subjectId, title, imgURLs, createDate, category, user, countOfComments, lastPostDate, awesomeCount))

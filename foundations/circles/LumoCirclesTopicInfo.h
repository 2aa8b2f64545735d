#pragma once

// A question of a training class, as the class's question lists send it: the smaller topic
// record. Filled once from a question dictionary, values as sent (the category untouched); the
// author is always there (empty fields when the answer has none). JSON nulls among the fields
// end as "", 0 or an empty list.
#include "foundations/circles/LumoCirclesPublisherInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoCirclesTopicInfo : public foundation::Object {
    LUMO_OBJECT(LumoCirclesTopicInfo)
public:
    // The question's id; opens the topic detail.
    foundation::Number subjectId;
    // The class's circle.
    foundation::Number groupId;
    foundation::Text title;
    foundation::Text content;
    foundation::Text imgURL;
    foundation::JsonList imgURLs;
    // Milliseconds since 1970.
    foundation::Number createDate;
    foundation::Number lastPostDate;
    // As the answer sent it.
    foundation::Json category;
    // From `user`.
    std::shared_ptr<LumoCirclesPublisherInfo> pblisher;
    // The number of answers.
    foundation::Number countOfComments;
    // From `awasomCount`: the praise count.
    foundation::Number awesomeCount;
    bool favorited = false;

    static std::vector<foundation::JsonKey> jsonKeys()
    {
        return {{"pblisher", "user"}, {"awesomeCount", "awasomCount"}};
    }

    LumoCirclesTopicInfo() = default;
    explicit LumoCirclesTopicInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCirclesTopicInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoCirclesTopicInfo, (foundation::Object),
    (subjectId, groupId, title, content, imgURL, imgURLs, createDate, lastPostDate, category, pblisher,
        countOfComments, awesomeCount, favorited))

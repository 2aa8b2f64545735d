#pragma once

// One content of a level attempt (an element of `roundMinContentLs`): where it sits in the
// level, its kind and the id of the course, paper or package itself. The play screen loads the
// content by these ids. A kind sent as digit text reads as its integer; after filling, nulls in
// the record's fields become zeros.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"

#include <memory>

class LumoAdvantureStartContentInfo : public foundation::Object {
    LUMO_OBJECT(LumoAdvantureStartContentInfo)
public:
    // From `questContentId`: sent as `questContentId` when the content is loaded.
    foundation::Number stageContentId;
    // 1 course, 2 to 4 questions, 5 package.
    unsigned long contentType = 0;
    foundation::Number weight;
    // From `required`.
    bool isRequired = false;
    foundation::Number contentId;

    LumoAdvantureStartContentInfo() = default;
    explicit LumoAdvantureStartContentInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAdvantureStartContentInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoAdvantureStartContentInfo, (foundation::Object),
    (stageContentId, contentType, weight, isRequired, contentId))

#pragma once

// An entry of the user's participation list: the user's comment, the comment it answers and
// the topic it belongs to, each always built (empty fields when the answer has none).
#include "foundations/circles/LumoCirclesCommentInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"

#include <memory>

class LumoCirclesMyJoinInfo : public foundation::Object {
    LUMO_OBJECT(LumoCirclesMyJoinInfo)
public:
    std::shared_ptr<LumoCirclesCommentInfo> comment;
    std::shared_ptr<LumoCirclesCommentInfo> relComment;
    std::shared_ptr<LumoCirclesCommentInfo> relSubject;

    LumoCirclesMyJoinInfo() = default;
    explicit LumoCirclesMyJoinInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCirclesMyJoinInfo> initWithDictionary(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCirclesMyJoinInfo> myJoinInfoWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoCirclesMyJoinInfo, (foundation::Object), (comment, relComment, relSubject))

#pragma once

// One winner of a discussion case, with the winning comment when the answer has it. Filled once
// from a winner dictionary; JSON nulls end as "" or 0.
#include "foundations/circles/LumoDiscussCommentInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoDiscussCaseWinnerInfo : public foundation::Object {
    LUMO_OBJECT(LumoDiscussCaseWinnerInfo)
public:
    foundation::Number userId;
    foundation::Text nickName;
    // The avatar's address.
    foundation::Text avasterURL;
    foundation::Text note;
    foundation::Number Id;
    long long level = 0;
    // Place among the winners.
    long long ranking = 0;
    std::shared_ptr<LumoDiscussCommentInfo> comment;

    static std::vector<foundation::JsonKey> jsonKeys() { return {{"Id", "id"}}; }

    LumoDiscussCaseWinnerInfo() = default;
    explicit LumoDiscussCaseWinnerInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoDiscussCaseWinnerInfo> initWithDictionary(const foundation::Json& dictionary);
    static std::shared_ptr<LumoDiscussCaseWinnerInfo> caseWinnerInfoWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoDiscussCaseWinnerInfo, (foundation::Object),
    (userId, nickName, avasterURL, note, Id, level, ranking, comment))

#pragma once

// One discussion case of a circle, as the case lists and the case detail receive it. Filled
// once from a case dictionary: values as sent, counts and marks by their integer reading, the
// pinned and closed marks by their truth; the category and the publisher only when the answer
// has them. JSON nulls end as "", 0 or an empty list (a null `imgURL` is "": no picture).
#include "foundations/circles/LumoCategoryInfo.h"

#include "app/session/LumoCreatorInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LumoDiscussCaseInfo : public foundation::Object {
    LUMO_OBJECT(LumoDiscussCaseInfo)
public:
    // The circle that runs the case.
    foundation::Number groupId;
    // The case's id in every case request.
    foundation::Number subjectId;
    foundation::Text title;
    foundation::Text content;
    // Milliseconds since 1970.
    foundation::Number publishDate;
    foundation::Number createDate;
    // Non-zero: among the user's favourites.
    long long favorited = 0;
    long long hot = 0;
    foundation::Number Id;
    long long recommended = 0;
    foundation::Text winnersInfo;
    std::shared_ptr<LumoCategoryInfo> category;
    // The publisher.
    std::shared_ptr<LumoCreatorInfo> user;
    long long countOfComments = 0;
    foundation::Number lastPostDate;
    long long awesomeCount = 0;
    bool isTop = false;
    // The case's issue number.
    long long caseNo = 0;
    bool isClosed = false;
    foundation::Number endTime;
    foundation::JsonList imgURLs;
    // The cover; "" means no picture.
    foundation::Text imgURL;
    // Empty: the case cannot be shared.
    foundation::Text shareURL;

    LumoDiscussCaseInfo() = default;
    explicit LumoDiscussCaseInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoDiscussCaseInfo> initWithDictionary(const foundation::Json& dictionary);
    static std::shared_ptr<LumoDiscussCaseInfo> caseInfoWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoDiscussCaseInfo, (foundation::Object),
    (groupId, subjectId, title, content, publishDate, createDate, favorited, hot, Id, recommended, winnersInfo,
        category, user, countOfComments, lastPostDate, awesomeCount, isTop, caseNo, isClosed, endTime, imgURLs,
        imgURL, shareURL))

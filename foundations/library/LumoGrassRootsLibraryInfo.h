#pragma once

// One material as the materials lists show it: one entry of the `result` list of the library
// list request. Read once from the entry: the id from `libraryId`, the resource type's name from
// `resTypeName`, the cover from `smallIcon`, the three counts by their integer reading (texts
// such as "12" included, 0 when missing), the contributor, and the tags only when the entry has
// at least one. The two relative time texts are made from the timestamps ("" for 0). JSON nulls
// end as "", 0 or nothing. The lists write `state` after a share or a withdraw.
#include "foundations/library/LumoMySpaceUploadFileTagInfo.h"

#include "app/session/LumoCreatorInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoGrassRootsLibraryInfo : public foundation::Object {
    LUMO_OBJECT(LumoGrassRootsLibraryInfo)
public:
    // Sharing states the client relies on.
    static constexpr long long kStateNotShared = 1;
    static constexpr long long kStateInReview = 2;
    static constexpr long long kStateShared = 5;

    // The material id (`libraryId`).
    foundation::Number Id;
    foundation::Text title;
    // The resource type's name (`resTypeName`).
    foundation::Text columnName;
    // The cover picture (`smallIcon`).
    foundation::Text imageUrl;
    long long likeCount = 0;
    long long browseCount = 0;
    long long rewardCount = 0;
    // Milliseconds since 1970, and how long ago as text.
    foundation::Number pubTime;
    foundation::Text pubTimeSting;
    foundation::Number createTime;
    foundation::Text createTimeString;
    std::shared_ptr<LumoCreatorInfo> creator;
    long long state = 0;
    // Unset (empty) when the entry sends no tags.
    std::vector<std::shared_ptr<LumoMySpaceUploadFileTagInfo>> classifyList;

    LumoGrassRootsLibraryInfo();
    static std::shared_ptr<LumoGrassRootsLibraryInfo> initWithDictionary(const foundation::Json& dictionary);
    // The materials of a list page's answer into the rows: in place of them for a first page,
    // after them for a later one. Returns the answer's result.
    static const foundation::Json& fillRows(
        std::vector<std::shared_ptr<foundation::Object>>& rows, const foundation::Json& answer, bool isLoadMore);

    // States 2 and 5: the material is shared, so its first action withdraws it.
    bool isShared() const { return state == kStateInReview || state == kStateShared; }
};
BOOST_DESCRIBE_STRUCT(LumoGrassRootsLibraryInfo, (foundation::Object),
    (Id, title, columnName, imageUrl, likeCount, browseCount, rewardCount, pubTime, pubTimeSting, createTime,
        createTimeString, creator, state, classifyList))

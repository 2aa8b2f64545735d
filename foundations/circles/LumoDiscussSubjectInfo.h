#pragma once

// One topic or vote of a circle, as the topic lists, the circle's topic lists, the topic search
// and the topic detail receive it. Filled once from a topic dictionary: numbers and texts as
// sent, counts and marks by their integer or truth reading, the scope and kind codes through
// fixed tables (0 for any other code). The category and the author are always there (empty
// fields when the answer has none), the invited users and attached courses always lists. The
// three time texts are made from the times as they arrive, in China's time zone. JSON nulls
// among the fields end as "", 0 or an empty list.
#include "foundations/circles/LumoCategoryInfo.h"

#include "app/session/LumoCreatorInfo.h"
#include "foundations/course/records/LumoCourseInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoDiscussSubjectInfo : public foundation::Object {
    LUMO_OBJECT(LumoDiscussSubjectInfo)
public:
    // `circlesType`.
    static constexpr long long kTypeTopic = 1;
    static constexpr long long kTypeVote = 2;
    // The time texts' patterns, read in China's zone.
    static constexpr const char* kCreateTimeFormat = "yyyy MM/dd HH:mm";
    static constexpr const char* kEndTimeFormat = "MM/dd HH:mm";

    // The key of the topic's anonymous name.
    foundation::Number Id;
    // The topic's id in every topic request.
    foundation::Number subjectId;
    foundation::Number groupId;
    foundation::Text groupName;
    foundation::Text title;
    foundation::Text content;
    // The picture of a vote.
    foundation::Text imgURL;
    // The pictures of a topic.
    foundation::JsonList imgURLs;
    // Milliseconds since 1970.
    foundation::Number createDate;
    // `createDate` in "yyyy MM/dd HH:mm".
    foundation::Text createTimeString;
    // How long ago `createDate` was ("5分钟前"); "" without one.
    foundation::Text passedTimeString;
    // The end of a vote, milliseconds since 1970.
    foundation::Number endDate;
    // `endDate` in "MM/dd HH:mm".
    foundation::Text endTimeString;
    foundation::Number lastPostDate;
    std::shared_ptr<LumoCategoryInfo> category;
    // The author; empty fields when the topic came without one (the cards then show the
    // anonymous name).
    std::shared_ptr<LumoCreatorInfo> user;
    // Posted anonymously unless 0.
    foundation::Number anonymousFlag;
    // The praise count the cards and the detail show; raised after a praise.
    long long awasomCount = 0;
    foundation::Number awesomeCount;
    long long countOfComments = 0;
    long long favorited = 0;
    long long hot = 0;
    foundation::Number recommended;
    foundation::Text shareURL;
    bool isTop = false;
    // Pinned when greater than 0.
    long long topFlag = 0;
    bool doYouAwesomed = false;
    bool doYouFavorite = false;
    // The current user has already rewarded the topic with coins.
    bool doYouOffered = false;
    foundation::Text offeredCoinNums;
    // From `invitee`: the author mentioned the current user.
    bool isInvitee = false;
    std::vector<std::shared_ptr<LumoCreatorInfo>> inviteeUsers;
    std::vector<std::shared_ptr<LumoCourseInfo>> attachCourses;
    // The scope of the topic's circle: "OPB01" 1, "OPV02" 2, "APB00" 3.
    long long publishType = 0;
    // From `type`: "UR01" a topic, "VT03" a vote.
    long long circlesType = 0;
    // The object linked to a vote (its answer sheet), its kind and stage.
    foundation::Number objId;
    unsigned long long objType = 0;
    unsigned long long objStage = 0;
    long long finishFlag = 0;
    // The users who praised the topic, filled by the topic detail with its own praise records;
    // empty after building. Not reflected: the records' class stands above this library.
    std::vector<std::shared_ptr<foundation::Object>> praiseInfos;

    static std::vector<foundation::JsonKey> jsonKeys()
    {
        return {{"Id", "id"}, {"isInvitee", "invitee"}, {"circlesType", "type"}};
    }

    LumoDiscussSubjectInfo() = default;
    explicit LumoDiscussSubjectInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoDiscussSubjectInfo> initWithDictionary(const foundation::Json& dictionary);
    static std::shared_ptr<LumoDiscussSubjectInfo> subjectInfoWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoDiscussSubjectInfo, (foundation::Object),
    (Id, subjectId, groupId, groupName, title, content, imgURL, imgURLs, createDate, createTimeString,
        passedTimeString, endDate, endTimeString, lastPostDate, category, user, anonymousFlag, awasomCount,
        awesomeCount, countOfComments, favorited, hot, recommended, shareURL, isTop, topFlag, doYouAwesomed,
        doYouFavorite, doYouOffered, offeredCoinNums, isInvitee, inviteeUsers, attachCourses, publishType,
        circlesType, objId, objType, objStage, finishFlag))

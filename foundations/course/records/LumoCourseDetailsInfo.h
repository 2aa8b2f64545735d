#pragma once

// One course as the details screen shows it: texts and counters, the resource type and the
// addresses the viewers play it from, the user's own marks, the coin price, the competencies and
// the attached activities. Built from a course details dictionary (also the materials library's
// details and a level's course), and archived whole for offline study.
//
// Building fills every field from its key, sets the page height to 0.1, derives the relative
// time texts, the author, the page picture addresses ("<resUrl>/<i>.jpg" for pages 1..n, at
// most kMaxResourcePages, always a list), the address of HTML packages (type 5, "<resUrl>/<resName>.html") and of HTML5
// course pages (type 8, the service's htmlCourseShow address with the user, organisation and
// course ids as percent-encoded query values), the competencies, and last turns JSON nulls of
// its fields into empty values. The archive holds exactly 28 keys in a fixed order; decoding
// derives and replaces nothing, so everything else comes back empty.
#include "foundations/course/records/LumoCompetencyInfo.h"

#include "app/session/LumoCreatorInfo.h"
#include "foundations/activity/LumoActivityManagerItemInfo.h"

#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LumoCourseDetailsInfo : public foundation::Object, public foundation::Coding {
    LUMO_OBJECT(LumoCourseDetailsInfo)
public:
    // Resource type codes of `originResourceType`.
    static constexpr unsigned long long kTypeVideo = 1;
    static constexpr unsigned long long kTypeImage = 2;
    static constexpr unsigned long long kTypeSlides = 3;
    static constexpr unsigned long long kTypePdf = 4;
    static constexpr unsigned long long kTypeHtmlPackage = 5;
    static constexpr unsigned long long kTypeWebLink = 6;
    static constexpr unsigned long long kTypeText = 7;
    static constexpr unsigned long long kTypeHtml5Page = 8;
    static constexpr unsigned long long kTypeAudio = 9;
    // The most page addresses derived; an answer claiming more pages gets this many, so a
    // damaged count cannot make the record build billions of texts.
    static constexpr long long kMaxResourcePages = 10000;
    // The archive's keys, in order.
    static constexpr std::array<std::string_view, 28> kArchiveKeys{"courseId", "title", "content", "middleImageUrl",
        "commentNumber", "tags", "columnName", "originResourceTypeName", "originResourceType", "targetResourceType",
        "resourceUrl", "targetResourcePages", "targetResourceUrls", "targetResourceName", "targetResourceUrl",
        "publishTimestamp", "appraiseNumber", "competencyInfos", "isCollected", "isAppraised", "isReaded",
        "isCanShare", "shareUrl", "desc", "remark", "downloadUrl", "isDownloadedCourse", "audioTime"};

    foundation::Number courseId;
    foundation::Text title;
    // The body of a text course, from `contents`.
    foundation::Text content;
    // From `middleIcon`.
    foundation::Text middleImageUrl;
    foundation::Number commentNumber;
    foundation::Text tags;
    foundation::Text columnName;
    // From `resTypeName` and `resTypeId`.
    foundation::Text originResourceTypeName;
    unsigned long long originResourceType = 0;
    // From `targetResTypeId`.
    unsigned long long targetResourceType = 0;
    // From `resUrl`.
    foundation::Text resourceUrl;
    // From `pages`.
    long long targetResourcePages = 0;
    std::vector<std::string> targetResourceUrls;
    // From `resName`.
    foundation::Text targetResourceName;
    foundation::Text targetResourceUrl;
    // From `pubTime` and `modTime`, milliseconds since 1970.
    foundation::Number publishTimestamp;
    foundation::Number modifyTimestamp;
    foundation::Number appraiseNumber;
    LumoCompetencyInfo::List competencyInfos;
    // From `hasFavrited`, `hasAppraised` and `hasReaded`.
    bool isCollected = false;
    bool isAppraised = false;
    bool isReaded = false;
    // `shareFlag` is 1 or 3.
    bool isCanShare = false;
    foundation::Text shareUrl;
    // From `description`, `minDescription` and `courseComment`.
    foundation::Text desc;
    foundation::Text minDesc;
    foundation::Text remark;
    foundation::Text downloadUrl;
    // Set by the download store, never by the service.
    bool isDownloadedCourse = false;
    // The measured height of the inline text page.
    double html5WebViewHeight = 0;
    foundation::Number audioTime;
    // "PNCR" marks a course that costs coins.
    foundation::Text courseShowFlag;
    double price = 0;
    // Filled by the details screen.
    std::vector<std::shared_ptr<LumoActivityManagerItemInfo>> activityInfos;
    // Materials library fields.
    foundation::Number libraryId;
    foundation::Number resId;
    foundation::Text resName;
    foundation::Text resPackageUrl;
    long long ossState = 0;
    foundation::Text smallIcon;
    // From `rewardFlag`, `appraiseFlag`, `collectFlag` and `readFlag`.
    bool hasReward = false;
    bool appraiseFlag = false;
    bool collectFlag = false;
    bool readFalg = false;
    // From `collectNumber`.
    foundation::Number collectNum;
    // Relative texts of the publication and creation times.
    foundation::Text pubTimeStr;
    foundation::Text createTiemStr;
    foundation::JsonList classifyIds;
    // From `creator`.
    std::shared_ptr<LumoCreatorInfo> user;
    // From `obtainCoin`.
    foundation::Number rewardNumber;
    // From `createDate`.
    foundation::Number createTimeStamp;

    LumoCourseDetailsInfo() = default;
    explicit LumoCourseDetailsInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCourseDetailsInfo> initWithDictionary(const foundation::Json& dictionary);

    bool isCanDownload() const;
    std::string firstCompetencyName() const;
    foundation::Number displayTimeStamp() const;

    void encodeWithCoder(foundation::KeyedArchiver& coder) const override;
    bool initWithCoder(const foundation::KeyedUnarchiver& coder) override;
};
BOOST_DESCRIBE_STRUCT(LumoCourseDetailsInfo, (foundation::Object),
    (courseId, title, content, middleImageUrl, commentNumber, tags, columnName, originResourceTypeName,
        originResourceType, targetResourceType, resourceUrl, targetResourcePages, targetResourceUrls,
        targetResourceName, targetResourceUrl, publishTimestamp, modifyTimestamp, appraiseNumber, competencyInfos,
        isCollected, isAppraised, isReaded, isCanShare, shareUrl, desc, minDesc, remark, downloadUrl,
        isDownloadedCourse, html5WebViewHeight, audioTime, courseShowFlag, price, activityInfos, libraryId, resId,
        resName, resPackageUrl, ossState, smallIcon, hasReward, appraiseFlag, collectFlag, readFalg, collectNum,
        pubTimeStr, createTiemStr, classifyIds, user, rewardNumber, createTimeStamp))

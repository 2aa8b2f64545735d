/*
 * Turns the service's course dictionary into the record behind the details screen. The constructor
 * first copies the plain keys and then derives further fields from them: relative times, page
 * image addresses, the target address and the competency list. That order matters, because the
 * derived fields read members set earlier. Addresses also draw on shared configuration and the
 * login, so these must be ready before a record is made. Archiving takes a separate path through
 * one key table and does not run the dictionary constructor.
 */
#include "foundations/course/records/LumoCourseDetailsInfo.h"

#include "foundations/course/records/LumoCourseInfo.h"

#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/helpers/NSObjectReplaceNullProperty.h"
#include "app/helpers/NSStringURLEncode.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalServerConfig.h"
#include "app/session/LoginResultInfo.h"
#include "ui/data/LumoSandglass.h"

#include "platform/foundation/values/JsonReader.h"

#include <algorithm>

namespace {

const bool lumoCourseDetailsInfoRegistered = (foundation::registerClasses<LumoCourseDetailsInfo>(), true);

// Widens through a signed type, so a negative number is sign-extended: -1 becomes
// 18446744073709551615, while 5 stays 5.
unsigned long long unsignedOf32(const foundation::JsonReader& value)
{
    return static_cast<unsigned long long>(static_cast<long long>(value.intValue()));
}

// Returns an empty string while the local or server configuration is missing; an address built
// from it then has no host part.
std::string serverAddress()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    if (!local || !local->localServerConfig)
        return {};
    return local->localServerConfig->serverAddress.str();
}

// The organisation of the first-page configuration.
foundation::Number organisationId()
{
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    if (!firstPage || !firstPage->orgConfig)
        return {};
    return firstPage->orgConfig->id;
}

// The HTML5 course page of the service for the signed-in user; each id is one encoded value, so
// an id can never add query parts of its own.
std::string htmlCourseShowAddress(const foundation::Number& courseId)
{
    // The user is read at the moment of the call, so the finished address stays tied to whoever
    // was signed in then.
    const auto userId = LoginResultInfo::sharedLoginResult()->userId;
    return serverAddress() + "basicCourse/htmlCourseShow?userId=" + NSStringURLEncode::URLEncode(userId.stringValue())
        + "&orgId=" + NSStringURLEncode::URLEncode(organisationId().stringValue())
        + "&courseId=" + NSStringURLEncode::URLEncode(courseId.stringValue());
}

} // namespace

LumoCourseDetailsInfo::LumoCourseDetailsInfo(const foundation::Json& dictionary)
{
    (void)lumoCourseDetailsInfoRegistered;
    const foundation::JsonReader course(dictionary);
    courseId = course["courseId"].number();
    title = course["title"].text();
    content = course["contents"].text();
    middleImageUrl = course["middleIcon"].text();
    commentNumber = course["commentNum"].number();
    tags = course["tags"].text();
    columnName = course["columnName"].text();
    originResourceTypeName = course["resTypeName"].text();
    originResourceType = unsignedOf32(course["resTypeId"]);
    targetResourceType = unsignedOf32(course["targetResTypeId"]);
    resourceUrl = course["resUrl"].text();
    targetResourcePages = course["pages"].intValue();
    targetResourceName = course["resName"].text();
    publishTimestamp = course["pubTime"].number();
    modifyTimestamp = course["modTime"].number();
    appraiseNumber = course["appraiseNum"].number();
    isCollected = course["hasFavrited"].boolValue();
    isAppraised = course["hasAppraised"].boolValue();
    isReaded = course["hasReaded"].boolValue();
    const int shareFlag = course["shareFlag"].intValue();
    // Sharing is allowed for the flags 1 and 3 and refused for other values, 0 and 2 included.
    isCanShare = shareFlag == 1 || shareFlag == 3;
    shareUrl = course["shareUrl"].text();
    desc = course["description"].text();
    minDesc = course["minDescription"].text();
    remark = course["courseComment"].text();
    downloadUrl = course["downloadUrl"].text();
    // A starting value, not taken from the dictionary.
    html5WebViewHeight = 0.1;
    audioTime = course["audioTime"].number();
    courseShowFlag = course["courseShowFlag"].text();
    // The raw JSON value is handed over, so the conversion of prices is kept in one place, in
    // LumoCourseInfo.
    price = LumoCourseInfo::priceWithValue(course["price2Str"].json());
    libraryId = course["libraryId"].number();
    resId = course["resId"].number();
    resName = course["resName"].text();
    resPackageUrl = course["resPackageUrl"].text();
    ossState = course["ossState"].intValue();
    smallIcon = course["smallIcon"].text();
    hasReward = course["rewardFlag"].boolValue();
    appraiseFlag = course["appraiseFlag"].boolValue();
    collectFlag = course["collectFlag"].boolValue();
    readFalg = course["readFlag"].boolValue();
    collectNum = course["collectNumber"].number();
    rewardNumber = course["obtainCoin"].number();
    createTimeStamp = course["createDate"].number();

    // Worked out once, so these texts do not age with the record; the timestamps remain for a
    // fresh calculation.
    pubTimeStr = LumoSandglass::passedTimeWithTimestamp(foundation::Value(publishTimestamp));
    createTiemStr = LumoSandglass::passedTimeWithTimestamp(foundation::Value(createTimeStamp));
    user = LumoCreatorInfo::creatorInfoWithDictionary(course["creator"].json());
    // Pages count from 1: with 3 pages and the address "a", the list is a/1.jpg, a/2.jpg, a/3.jpg.
    // A count of 0 or less gives an empty list. The cap limits only the list, so
    // targetResourcePages can be larger than the number of addresses; index the list by its own
    // size.
    for (long long page = 1; page <= std::min(targetResourcePages, kMaxResourcePages); ++page)
        targetResourceUrls.push_back(resourceUrl.str() + "/" + std::to_string(page) + ".jpg");
    // Depends on the original type, not the target type. Types other than these two get no
    // targetResourceUrl here.
    if (originResourceType == kTypeHtmlPackage)
        targetResourceUrl = resourceUrl.str() + "/" + targetResourceName.str() + ".html";
    else if (originResourceType == kTypeHtml5Page)
        targetResourceUrl = htmlCourseShowAddress(courseId);
    competencyInfos = LumoCompetencyInfo::listWithArray(course["compyVoLs"].json());
    // Comes last so that it covers the derived fields as well as the copied ones.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoCourseDetailsInfo> LumoCourseDetailsInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoCourseDetailsInfo>(dictionary);
}

// Asks the shared rule about the original resource type; whether downloadUrl holds anything is not
// considered.
bool LumoCourseDetailsInfo::isCanDownload() const
{
    return LumoCommonMethod::isCanDownload(foundation::Number(originResourceType));
}

// Gives an empty string for an empty list and also for a null first entry; later entries are not
// tried.
std::string LumoCourseDetailsInfo::firstCompetencyName() const
{
    if (competencyInfos.empty() || !competencyInfos.front())
        return {};
    return competencyInfos.front()->competencyName.str();
}

// A publish time below 1 counts as unset: publish 0 and modify 1500 give 1500. The fallback is
// returned as it is, even if it is 0 too.
foundation::Number LumoCourseDetailsInfo::displayTimeStamp() const
{
    return publishTimestamp.integerValue() >= 1 ? publishTimestamp : modifyTimestamp;
}

void LumoCourseDetailsInfo::encodeWithCoder(foundation::KeyedArchiver& coder) const
{
    // Writing and reading share kArchiveKeys, so a field added to the record is archived only once
    // it is listed there.
    encodeProperties(coder, kArchiveKeys);
}

bool LumoCourseDetailsInfo::initWithCoder(const foundation::KeyedUnarchiver& coder)
{
    // The result of the decoding is passed on, so the caller has to check it before using the
    // record.
    return decodeProperties(coder, kArchiveKeys);
}

/*
 * Builds the requests of the personal pages: profile, study history, integral, favourites, news,
 * rankings, help and feedback, plus two page addresses that are returned as text with nothing
 * sent. A request method fills Params, chooses a path and passes both callbacks to the network
 * core. The profile changes and the feedback post need a session user and call failure when there
 * is none. The reads differ: some send the id the caller passes, some the session's and some no
 * user id, so look at a method's parameters before swapping it for a similar one.
 */
#include "api/LumoSharedRequestForPersonal.h"

#include "app/config/LumoConfig.h"

#include <string_view>

namespace {

// Shared by the three profile changes, which differ only in the field they add beside userId.
constexpr const char* kUpdateMyInfoPath = "personalCenter/updateMyInfo";
// Each of the four integral paths is used twice: once by GetIntegralWithUserId, which chooses by
// type, and once by a method of its own. The constants keep both routes on the same operation.
constexpr const char* kIntegralDetailPath = "personalCenter/myIntegralAccountingDetail";
constexpr const char* kIntegralRanksPath = "personalCenter/integralRanks";
constexpr const char* kIntegralRewardsPath = "personalCenter/integralRewards";
constexpr const char* kIntegralRulesPath = "personalCenter/integralRules";

// The server address and a path joined as the network core joins them: one "/" between.
std::string serverAddressWithPath(std::string_view path)
{
    // base below is only a view and owns no text. local stays in scope until the address has been
    // copied into its own string, so the configuration it holds is not let go too early.
    const auto local = LumoConfig::sharedConfig().localConfig();
    std::string_view base;
    if (local && local->localServerConfig)
        base = local->localServerConfig->serverAddress.str();
    // Both sides are stripped of every slash at the seam, not just one: "host//" and "/a/b" become
    // "host" and "a/b", joined as "host/a/b". Slashes inside the path are left alone.
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    // Without a configured server address base is empty and no slash is added, so the result is
    // the bare path, as in "mobile/index.html". Callers get no other sign that the address was
    // missing.
    std::string address(base);
    if (!address.empty())
        address += '/';
    return address.append(path);
}

} // namespace

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetUserInfomationWithUserId(
    const foundation::Value& /*userId*/, Success success, Failure failure)
{
    // The id passed in is ignored and no user id is sent as a parameter, so this method cannot be
    // used to read another person's profile; GetOtherPersonInfomationWithOtherUserId takes an id
    // for that.
    return networkManager().getDataWithPath(
        "personalCenter/myInfo", Params(), std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::requestMyCommentDataWithParam(
    const foundation::Value& /*param*/, Success success, Failure failure)
{
    Params params;
    // Whatever the caller passes as param is dropped; the session's user is the only parameter.
    // GetMyCourseCommentsListWithUserId uses a path without ".action" and does take an id and a
    // page.
    params.add("userId", sessionUserId());
    return networkManager().getDataWithPath(
        "personalCenter/myCourseComments.action", params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::SavePersonalInfoWithUserId(
    const foundation::Value& /*userId*/, const foundation::Text& nickName, const foundation::Text& remark,
    Success success, Failure failure)
{
    // Profile changes act on the signed-in user only: the session's id, never the one passed in.
    const auto userId = sessionUserId();
    // The check comes before anything is built, because a profile change without a user id would
    // not say whose profile it is. Returning here also means failure is moved only once.
    if (userId.isNothing())
        return failWithMissingArgument(std::move(failure));
    // One field per call: the remark screen passes an empty nickname.
    Params params;
    params.add("userId", userId);
    // The nickname decides. "Ann" with remark "hello" sends nickName only, and the remark is
    // dropped; an empty nickname with "hello" sends remark only. To change both, call twice. An
    // empty nickname can therefore not be saved through this method.
    if (nickName == "")
        params.add("remark", remark);
    else
        params.add("nickName", nickName);
    return networkManager().postDataWithPath(kUpdateMyInfoPath, params, std::move(success), std::move(failure));
}

// Told apart from the overload above by its argument count, four against five.
LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::SavePersonalInfoWithUserId(
    const foundation::Value& /*userId*/, const foundation::Value& sex, Success success, Failure failure)
{
    // Profile changes act on the signed-in user only: the session's id, never the one passed in.
    const auto userId = sessionUserId();
    if (userId.isNothing())
        return failWithMissingArgument(std::move(failure));
    Params params;
    // The value is sent as gender exactly as given; no range or kind is checked.
    params.add("userId", userId).add("gender", sex);
    return networkManager().postDataWithPath(kUpdateMyInfoPath, params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::SaveHeadImageoWithUserId(
    const foundation::Value& /*userId*/, const foundation::Text& imagePath, Success success, Failure failure)
{
    // Profile changes act on the signed-in user only: the session's id, never the one passed in.
    const auto userId = sessionUserId();
    if (userId.isNothing())
        return failWithMissingArgument(std::move(failure));
    Params params;
    // Only the text of imagePath is sent, as avatarURL. No file is opened and no picture data
    // travels here; sending the picture itself is the separate request of
    // UploadHeadImageWithImage.
    params.add("userId", userId).add("avatarURL", imagePath);
    return networkManager().postDataWithPath(kUpdateMyInfoPath, params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::UploadHeadImageWithImage(
    const graphics::Image& image, Success success, Failure failure)
{
    // This overload of postDataWithPath takes the picture itself. Params is empty, and the profile
    // is not touched by this call: SaveHeadImageoWithUserId is what sends an avatarURL.
    return networkManager().postDataWithPath(
        "sys/uploadAvatar", Params(), image, "discussSubject", true, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetLearnedCourseWithUserId(
    const foundation::Value& userId, long long page, Success success, Failure failure)
{
    Params params;
    // The caller's id is used here, not the session's, and it is not checked, in contrast to the
    // profile changes above.
    params.add("userId", userId).add("page", page).add("pageSize", kPageSize);
    return networkManager().getDataWithPath(
        "personalCenter/myStudyHistoryByDay", params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetIntergralWithUserId(
    const foundation::Value& userId, long long page, Success success, Failure failure)
{
    Params params;
    // Sends the same path and parameters as GetIntegralWithUserId does with type AccountingDetail.
    params.add("userId", userId).add("page", page).add("pageSize", kPageSize);
    return networkManager().getDataWithPath(kIntegralDetailPath, params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetIntegralWithUserId(
    const foundation::Value& userId, long long page, long long type, Success success, Failure failure)
{
    // Stays null only until the switch: every case sets it and the default returns, so the request
    // at the end always has a path. A new case must set it too.
    const char* path = nullptr;
    Params params;
    switch (type) {
    case AccountingDetail:
        path = kIntegralDetailPath;
        // Only the accounting detail is paged. For the other three types the page argument is
        // accepted and ignored, so asking for Ranks with page 3 sends the same request as with
        // page 1.
        params.add("pageSize", kPageSize).add("page", page);
        break;
    case Ranks:
        path = kIntegralRanksPath;
        break;
    case Rewards:
        path = kIntegralRewardsPath;
        break;
    case Rules:
        path = kIntegralRulesPath;
        break;
    default:
        // No operation answers another type; asking the bare server address helps nobody.
        return failWithMissingArgument(std::move(failure));
    }
    // Added after the switch because all four types need it.
    params.add("userId", userId);
    return networkManager().getDataWithPath(path, params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetScoreRewardUserID(
    const foundation::Value& userId, Success success, Failure failure)
{
    Params params;
    // The same request as type Rewards of GetIntegralWithUserId, without the unused page.
    params.add("userId", userId);
    return networkManager().getDataWithPath(kIntegralRewardsPath, params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetScoreRuleUserId(
    const foundation::Value& userId, Success success, Failure failure)
{
    Params params;
    params.add("userId", userId);
    return networkManager().getDataWithPath(kIntegralRulesPath, params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetLevelDescUserId(
    const foundation::Value& userId, Success success, Failure failure)
{
    Params params;
    // The level description is read from the ranks path, so it matches type Ranks; the people
    // rankings further down use other paths.
    params.add("userId", userId);
    return networkManager().getDataWithPath(kIntegralRanksPath, params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetFavoritedCoursesWithPageNumber(
    long long page, Success success, Failure failure)
{
    Params params;
    // Shares its path with GetMyFavoritedCourseWithPage but adds neither the organisation nor a
    // search text.
    params.add("userId", sessionUserId()).add("page", page).add("pageSize", kPageSize);
    return networkManager().getDataWithPath(
        "personalCenter/myFavoritedCourses", params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetMyFavoritedCourseWithPage(
    long long page, const foundation::Text& searchText, Success success, Failure failure)
{
    Params params;
    // searchText is added without a test, so an empty one does not turn this into the request of
    // the shorter method above.
    params.add("orgId", organisationId())
        .add("userId", sessionUserId())
        .add("page", page)
        .add("pageSize", kPageSize)
        .add("search", searchText);
    return networkManager().getDataWithPath(
        "personalCenter/myFavoritedCourses", params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetMyFavoritedSubjectWithPage(
    long long page, Success success, Failure failure)
{
    Params params;
    // Callers without a search text get this overload, which adds no search parameter at all.
    params.add("orgId", organisationId()).add("userId", sessionUserId()).add("page", page).add("pageSize", kPageSize);
    return networkManager().getDataWithPath(
        "personalCenter/myFavoritedSubject", params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetMyFavoritedSubjectWithPage(
    long long page, const foundation::Text& searchText, Success success, Failure failure)
{
    Params params;
    params.add("orgId", organisationId())
        .add("userId", sessionUserId())
        .add("page", page)
        .add("pageSize", kPageSize)
        .add("search", searchText);
    return networkManager().getDataWithPath(
        "personalCenter/myFavoritedSubject", params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetMyCourseCommentsListWithUserId(
    const foundation::Value& userId, long long page, Success success, Failure failure)
{
    Params params;
    params.add("userId", userId).add("pageSize", kPageSize).add("page", page);
    return networkManager().getDataWithPath(
        "personalCenter/myCourseComments", params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetActivityAnnoucementWithPage(
    long long page, Success success, Failure failure)
{
    Params params;
    // This request, the system notifications and the friends list send paging alone. None of them
    // names a user in its parameters.
    params.add("pageSize", kPageSize).add("page", page);
    return networkManager().getDataWithPath(
        "personalCenter/myActNews", params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetSystemNotificationWithPage(
    long long page, Success success, Failure failure)
{
    Params params;
    params.add("pageSize", kPageSize).add("page", page);
    return networkManager().getDataWithPath(
        "personalCenter/mySysNews", params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetMyFriendsWithPage(
    long long page, Success success, Failure failure)
{
    Params params;
    params.add("pageSize", kPageSize).add("page", page);
    return networkManager().getDataWithPath(
        "personalCenter/myFriends", params, std::move(success), std::move(failure));
}

// Turns the ranking type into the code that both ranking requests send as range: 0 gives "001", 1
// gives "002" and 2 gives "003". The codes run one ahead of the type. A larger type yields an
// empty text, and the callers still send their request with it.
std::string LumoSharedRequestForPersonal::rangeCode(unsigned long long rankingType)
{
    switch (rankingType) {
    case 0:
        return "001";
    case 1:
        return "002";
    case 2:
        return "003";
    default:
        return "";
    }
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetRankWithRankingType(
    unsigned long long rankingType, const foundation::Value& departmentId, long long page, Success success,
    Failure failure)
{
    Params params;
    // Type 1 and page 2 send range "002" and page 2 with the usual page size. departmentId goes
    // out as deptId, unchecked.
    params.add("range", rangeCode(rankingType))
        .add("pageSize", kPageSize)
        .add("page", page)
        .add("deptId", departmentId);
    return networkManager().getDataWithPath(
        "personalCenter/rankingChart", params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetMyRankWithRankingType(
    unsigned long long rankingType, const foundation::Value& departmentId, Success success, Failure failure)
{
    Params params;
    // One person's own rank needs no paging, but range and department must match those given to
    // GetRankWithRankingType for the two answers to belong together.
    params.add("range", rangeCode(rankingType)).add("deptId", departmentId);
    return networkManager().getDataWithPath(
        "personalCenter/myRanking", params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetDepartmentHierarchyListWithSuccess(
    Success success, Failure failure)
{
    return networkManager().getDataWithPath(
        "personalCenter/deptHierarchyLs", Params(), std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetMyStudyStatisticsWithPage(
    long long page, Success success, Failure failure)
{
    Params params;
    params.add("pageSize", kPageSize).add("page", page);
    return networkManager().getDataWithPath(
        "personalCenter/myStudyStatistics", params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetMyCompetencyStudyInfoWithSuccess(
    Success success, Failure failure)
{
    return networkManager().getDataWithPath(
        "personalCenter/myCompetencyStudyInfo", Params(), std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetMyRecentStudyInfoWithSuccess(
    Success success, Failure failure)
{
    return networkManager().getDataWithPath(
        "personalCenter/myDayStudyInfo", Params(), std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetOtherPersonInfomationWithOtherUserId(
    const foundation::Value& otherUserId, Success success, Failure failure)
{
    Params params;
    // The caller's id is the only parameter, and the session's user is not sent beside it.
    params.add("userId", otherUserId);
    return networkManager().getDataWithPath(
        "personalCenter/myUser3rdInfo", params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetClassifyAbilityInfoWithOrgId(
    const foundation::Value& orgId, Success success, Failure failure)
{
    Params params;
    // The two ids have different sources: the user is the session's, the organisation the
    // caller's, not organisationId().
    params.add("userId", sessionUserId()).add("orgId", orgId);
    return networkManager().getDataWithPath(
        "personalCenter/getMyPersonGrp", params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::GetHelpCenterInfoWithOrgId(
    const foundation::Value& orgId, Success success, Failure failure)
{
    Params params;
    params.add("orgId", orgId);
    return networkManager().getDataWithPath("helpAndSupport/helpQna", params, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::UploadFeedbackImageWithImage(
    const graphics::Image& image, Success success, Failure failure)
{
    // The name travels in the address, encoded like every value put there.
    const auto path = fillPath("sys/uploadImage?name=%@", {"feedback"});
    // "feedback" is given twice, in the address and as an argument beside the picture. The body
    // has no fields, and no session is asked for, unlike the feedback post below.
    return networkManager().postDataWithPath(
        path, Params(), image, "feedback", true, std::move(success), std::move(failure));
}

LumoSharedRequestForPersonal::Transfer LumoSharedRequestForPersonal::PostFeedBackInfoWithContent(
    const foundation::Text& content, const foundation::Text& imageURL, Success success, Failure failure)
{
    // The user id travels only in the address (encoded); without a session there is nobody to
    // send feedback for.
    const auto userId = sessionUserId();
    if (userId.isNothing())
        return failWithMissingArgument(std::move(failure));
    const auto path = fillPath("helpAndSupport/feedback?userId=%@", {userId.stringValue()});
    Params params;
    params.add("content", content);
    // One picture is sent as a list of one: "p.png" becomes ["p.png"]. Without a picture the key
    // is left out altogether, whereas a class question sends an empty list.
    if (imageURL.hasValue())
        params.add("imgUrls", foundation::Value::Array{foundation::Value(imageURL)});
    return networkManager().postDataWithPath(path, params, std::move(success), std::move(failure));
}

std::string LumoSharedRequestForPersonal::GetFunctionIntroduceURL()
{
    // The edition changes only the page; the server part is the same for both. The address is put
    // together on each call, so it follows the configuration as it stands then.
    return serverAddressWithPath(isKestrumEdition() ? "kxgnjs/index.html" : "mobile/index.html");
}

std::string LumoSharedRequestForPersonal::GetAboutUsURL()
{
    // The application code is encoded as a query value; an absent one is sent empty.
    const auto appCode = LumoConfig::sharedConfig().appCode();
    // The values are encoded before the server address is put in front. Encoding the joined text
    // instead would also change the slashes that separate its parts.
    return serverAddressWithPath(fillPath("personalCenter/aboutUsV2?discriminationStr=%@&deviceType=%@",
        {appCode.str(), std::to_string(kDeviceType)}));
}
